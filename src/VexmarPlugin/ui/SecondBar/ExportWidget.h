#pragma once

#include <QWidget>

namespace Ui {
class ExportWidget;
}

// The export tool group: "Export Camera Info" (and the hidden "Export Picture").
class ExportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ExportWidget(QWidget *parent = nullptr);
    ~ExportWidget() override;

signals:
    void signalExportCameraList();
    void signalExportPic();

private:
    Ui::ExportWidget *ui = nullptr;
};
