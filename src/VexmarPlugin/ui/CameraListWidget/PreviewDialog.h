#pragma once

#include "BaseDialog.h"
#include "VexmarStruct.h"

class CameraAndLensGroupModel;
class CameraPicDelegate;

namespace korrin {
class NoCheckDelegate;
}

namespace Ui {
class PreviewDialog;
}

// The table of every camera of the project, opened modally from the camera
// list. It only shows the groups; sorting by a header changes only the table.
class PreviewDialog : public korrin::BaseDialog
{
    Q_OBJECT

public:
    // Items carry this role as their sort key: numbers for the numeric
    // columns, so that 9 sorts before 10, and the text for the others.
    static const int SortKeyRole = Qt::UserRole + 10;

    explicit PreviewDialog(QWidget *parent = nullptr);
    ~PreviewDialog() override;

    void setMeasureSystem(MeasureSystem measureSystem);
    void addCameraAndLensGroup(CameraAndLensGroup cameraAndLensGroup);

private:
    void initUi();
    void setSortKeys(int row);

    Ui::PreviewDialog *ui = nullptr;
    MeasureSystem m_measureSystem = Metric;
    CameraAndLensGroupModel *m_model = nullptr;
    korrin::NoCheckDelegate *m_noCheckDelegate = nullptr;
    CameraPicDelegate *m_picDelegate = nullptr;
};
