#pragma once

#include "BaseDialog.h"
#include "VexmarStruct.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Ui {
class CameraSelectWidget;
}

namespace korrin {
class NoCheckDelegate;
}

class CameraColumnWidths;
class CameraInfoModel;
class MutilColumnFilterProxyModel;
class LensItemDelegate;
class QTimer;
class CameraPicDelegate;

// The modal camera chooser of the input panel: every catalogue camera as one
// row, narrowed by kind, focal length, resolution and keyword. A double-click
// on a row picks that camera and accepts the dialog. The panel keeps one
// chooser for its whole life, so filters and sort order carry over.
class CameraSelectWidget : public korrin::BaseDialog
{
    Q_OBJECT
public:
    explicit CameraSelectWidget(QWidget *parent = nullptr);
    ~CameraSelectWidget() override;

    void setCameraAndLensItems(const QVector<CameraItem> &cameraItems,
                               const QVector<LensItem> &lensItems);
    void setFocalTolerance(float tolerance);
    void setMeasureSystem(MeasureSystem measureSystem);
    void changeMeasureSystem(MeasureSystem measureSystem);

    CameraItem selectedCamera() const;

    // A catalogue text as a box entry of bounded width: a long one is cut and
    // elided, whatever the catalogue holds.
    static QString elidedEntry(const QString &text, const QFontMetrics &metrics);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onCameraTypeFilter(int index);
    void onResolutionFilter(int index);
    void onFocusLengthFilter(const QString &number);
    void onKeywordFilter(const QString &keyword);
    void onDoubleClickedToSelected(const QModelIndex &index);
    void onRowOrderChanged();
    void readRowTextsAhead();

private:
    void initUi();
    void initConnection();
    void connection();
    void disconnection();
    void initCameraTypeCombo();
    void updateResolutionCombo();
    QStringList listedResolutions() const;
    bool resolutionEntriesAre(const QVector<QPair<QString, QString>> &entries) const;
    void setColumnVisibility(int kind);
    void refreshAfterFilterChange();
    void startReadingRowTexts();
    void requestColumnFit();
    void fitPendingColumns();
    void fitColumns();
    void widenColumnsToShownRows();
    float focalLengthFilterValue() const;
    void mapSourceRowsToCameras();
    QString catalogueModelOfSourceRow(int sourceRow) const;
    QString lensIdsOfSourceRow(int sourceRow) const;
    int cameraIndexOfSourceRow(int sourceRow) const;

    MeasureSystem m_measureSystem = Metric;
    Ui::CameraSelectWidget *ui = nullptr;
    QVector<CameraItem> m_cameraItems;
    QVector<LensItem> m_lensItems;
    CameraItem m_selectedCamera;
    CameraInfoModel *m_cameraInfoModel = nullptr;
    MutilColumnFilterProxyModel *m_filterProxyModel = nullptr;
    korrin::NoCheckDelegate *m_noCheckDelegate = nullptr;
    LensItemDelegate *m_lensItemDelegate = nullptr;
    CameraPicDelegate *m_cameraPicDelegate = nullptr;
    // Source row -> index into m_cameraItems; -1 for a row of no camera.
    QVector<int> m_cameraIndexBySourceRow;
    // Fitting the columns waits until the dialog is shown.
    bool m_columnFitPending = false;
    // Rows listed when the columns were last fitted.
    int m_fittedRowCount = 0;
    // Reads the rows' texts for the keyword search while the program idles.
    QTimer *m_rowTextReader = nullptr;
    int m_rowTextsRead = 0;
    // The texts' widths, measured once per catalogue and unit system.
    std::unique_ptr<CameraColumnWidths> m_columnWidths;
};
