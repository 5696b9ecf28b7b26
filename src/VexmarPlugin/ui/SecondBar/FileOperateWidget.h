#pragma once

#include <QWidget>

namespace Ui {
class FileOperateWidget;
}

// The file tool group: "New", "Open", "Save" and "Save As". Built once per
// program start, it also registers the project file type "*.vxp".
class FileOperateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FileOperateWidget(QWidget *parent = nullptr);
    ~FileOperateWidget() override;

signals:
    void signalSaveFile();
    void signalImportFile();
    void signalNewCameraList();
    void signalSaveAs();

private:
    bool isFileTypeRegistrationNeeded() const;
    void registerFileType() const;

    Ui::FileOperateWidget *ui = nullptr;
};
