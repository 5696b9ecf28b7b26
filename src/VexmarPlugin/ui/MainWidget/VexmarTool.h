#pragma once

#include "CameraReport.h"
#include "GenericDS.h"
#include "MapInformationStruct.h"
#include "ProjectFile.h"
#include "VexmarStruct.h"
#include "Widget.h"

#include <QImage>
#include <QPoint>
#include <QVector>

class CameraListWidget;
class ExportWidget;
class FileOperateWidget;
class InstallViewWidget;
class MapDrawingKeeper;
class MapWidget;
class MonitorMainWindow;
class ProductSelectWidget;
class QLabel;
class QStatusBar;
class QToolButton;
class StandardWidget;
class TitleBar;
class VexmarWidget;

namespace korrin {
class BaseDialog;
}

namespace Ui {
class VexmarTool;
}

// The plug-in's main window: title bar, tool bars, the product page with the
// input panel, side view and map, and the floating camera list and preview.
class VexmarTool : public korrin::Widget
{
    Q_OBJECT
public:
    explicit VexmarTool(QWidget *parent = nullptr);
    ~VexmarTool() override;

    // Opens a project file named by the host; a failure is shown to the user.
    void openFile(QString path);

    // Project file (see ProjectFile): write, check and read.
    bool saveFile(QString filePath);
    void saveCameraList();
    bool isProjectFile(QString filePath);
    bool importFile(QString filePath);

    // The report; Cancelled only when progress answered false.
    CameraReport::Outcome exportCameraList(const QString &filePath,
                                           const CameraReport::Progress &progress = CameraReport::Progress());
    // The one-page picture PDF; true when the file was written.
    bool exportPicture(const QString &filePath);

    // True while a project command runs (its map waits run nested event loops).
    bool isCommandRunning() const;

public slots:
    void onSaveFile();
    void onImportFile();
    void onImportFileAfterSaveFile();
    void onImportFileWithoutSaveFile();
    void onCreateNewCameraList();
    void onCreateNewCameraListAfterSaveFile();
    void onCreateNewCameraListWithoutSaveFile();
    void onSaveAs();
    void onCloseApp();
    void onExit();
    void onCloseAppAfterSaveFile();
    void onCloseAppWithoutSaveFile();
    void onExportCameraList();
    void onExportPic();
    void onAttachBtnClicked();
    void onHideMonitorMainWindow(bool isHide);
    void onChangeUnitSystem(MeasureSystem measureSystem);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initUi();
    void initConnection();
    void setTabOrders();
    void createQuestionDialogs();
    korrin::BaseDialog *createQuestionDialog(const QString &title, QLabel **label);
    void setSaveAnswers(korrin::BaseDialog *question);
    void placeWidget(int area, QWidget *widget);
    void slideWidget(QPoint start, QPoint end, QWidget *target, int duration);
    // The camera list's place, shown or slid out, clear of the page buttons.
    QRect cameraListPlace(bool shown) const;
    QPoint attachButtonPosition(const QPoint &cameraListPosition) const;

    // Project commands.
    class CommandScope;
    class FileWorkScope;
    void answerKeptClose();
    enum class SaveOutcome { Cancelled, Failed, SavedToProjectFile, SavedToChosenFile };
    static bool isSaveWritten(SaveOutcome outcome);
    bool isEverythingSaved(SaveOutcome outcome) const;
    void setCommandsEnabled(bool enabled);
    bool isProjectClean() const;
    void markSaved();
    void markWritten();
    QString saveQuestion() const;
    SaveOutcome saveProject(const QString &failureMessage);
    // What a failed save tells: why a bound refused it, or failureMessage.
    QString saveFailureText(const QString &failureMessage) const;
    SaveOutcome saveProjectAs(const QString &caption, const QString &failureMessage);
    void runOrAskToSave(korrin::BaseDialog *question, QLabel *label, void (VexmarTool::*steps)());
    void runAfterSaving(void (VexmarTool::*steps)());
    QString askExportPath();
    void openSteps();
    void importOrTell(const QString &path);
    void newSteps();
    void askQuestion(korrin::BaseDialog *dialog, QLabel *label, const QString &text);
    MapInformationStruct readMapState();
    bool mayAddCamera();
    QImage reportPicture() const;
    void drawStoredCamerasForPicture();

    Ui::VexmarTool *ui = nullptr;
    TitleBar *m_titleBar = nullptr;
    ProductSelectWidget *m_productSelWidget = nullptr;
    MapWidget *m_mapWidget = nullptr;
    MapDrawingKeeper *m_mapDrawing = nullptr;
    InstallViewWidget *m_installViewWidget = nullptr;
    VexmarWidget *m_vexmarWidget = nullptr;
    CameraListWidget *m_cameraListWidget = nullptr;
    MonitorMainWindow *m_monitorWindow = nullptr;
    QStatusBar *m_statusBar = nullptr;
    ExportWidget *m_exportWidget = nullptr;
    FileOperateWidget *m_fileOperateWidget = nullptr;
    StandardWidget *m_standardWidget = nullptr;
    bool m_isCameraListShown = true;
    bool m_isMonitorShown = true;
    bool m_isAttachBtnRight = true;
    MeasureSystem m_measureSystem = Metric;
    // What the save running now writes; empty otherwise.
    ProjectFile::Content m_contentBeingSaved;
    korrin::GenericDS m_projectDocument;
    // The last open was cancelled by the user: nothing failed, nothing to say.
    bool m_importCancelled = false;
    korrin::BaseDialog *m_saveHintInImport = nullptr;
    QLabel *m_saveHintInImportLabel = nullptr;
    korrin::BaseDialog *m_saveHintInNew = nullptr;
    QLabel *m_saveHintInNewLabel = nullptr;
    korrin::BaseDialog *m_saveHintInClose = nullptr;
    QLabel *m_saveHintInCloseLabel = nullptr;
    korrin::BaseDialog *m_exitDialog = nullptr;
    QLabel *m_exitDialogLabel = nullptr;
    QWidget *m_rightBorder = nullptr;
    QWidget *m_bottomBorder = nullptr;
    QToolButton *m_attachBtn = nullptr;
    int m_commandDepth = 0;
    // Files are being written or read: input is refused meanwhile.
    int m_fileWorkDepth = 0;
    // A close asked for during file work, answered once the command ends.
    bool m_closeKept = false;
    // The program is ending: a kept close has nothing left to ask.
    bool m_quitting = false;
    QVector<CameraAndLensGroup> m_groupsBeingSaved;
    bool m_mapAnsweredSave = true;
    // The map page was away (lost, not loaded again yet) when the save read it.
    bool m_mapAwayDuringSave = false;
    ProjectFile::SaveRefusal m_saveRefusal;
    bool m_listEditedDuringSave = false;
};
