#include "VexmarTool.h"
#include "QuorvelDebug.h"
#include "ui_VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "ExportWidget.h"
#include "ExportProgress.h"
#include "FileDialog.h"
#include "FileOperateWidget.h"
#include "InputRefusal.h"
#include "InstallViewWidget.h"
#include "MapDrawingKeeper.h"
#include "MapWidget.h"
#include "MonitorMainWindow.h"
#include "MorvaneFunctions.h"
#include "PanelPlacement.h"
#include "PixelPictureTypes.h"
#include "ProductSelectWidget.h"
#include "ShareTools.h"
#include "StandardWidget.h"
#include "TestedConnect.h"
#include "TitleBar.h"
#include "VexmarWidget.h"
#include "WarningDlg.h"
#include "CameraReport.h"
#include "ProjectFile.h"
#include "ProjectLoader.h"
#include "ProjectSaver.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {
// Where the preview panel sits, measured from the window's right and bottom
// (the camera list: PanelPlacement).
constexpr int panelWidth = PanelPlacement::PanelWidth;
constexpr int panelShownInset = PanelPlacement::ShownInset;
constexpr int monitorShownInset = 185;
constexpr int monitorHiddenInset = 40;
constexpr int slideDuration = 500;

// The widgets inside container that Tab stops at, in the window's focus order.
QList<QWidget *> tabStopsIn(QWidget *container)
{
    QList<QWidget *> stops;
    for (QWidget *widget = container->nextInFocusChain(); widget != container; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && container->isAncestorOf(widget))
            stops << widget;
    }
    return stops;
}
} // namespace

VexmarTool::VexmarTool(QWidget *parent)
    : korrin::Widget(parent)
    , ui(new Ui::VexmarTool)
{
    ui->setupUi(this);
    initUi();
    initConnection();
    m_vexmarWidget->emitInitialParameters();
}

VexmarTool::~VexmarTool()
{
    delete ui;
    ui = nullptr;
    // The map's web views go before the rest of the window.
    delete m_mapWidget;
    m_mapWidget = nullptr;
}

void VexmarTool::initUi()
{
    setWindowFlags(Qt::FramelessWindowHint);

    m_titleBar = new TitleBar(this);
    ui->titleLayout->addWidget(m_titleBar);
    // Its click asks to close also while a file is written or read.
    if (auto *closeButton = m_titleBar->findChild<QWidget *>(QStringLiteral("m_btnClose")))
        InputRefusal::markCloseControl(closeButton);

    m_productSelWidget = new ProductSelectWidget(this);
    ui->productSelLayout->addWidget(m_productSelWidget);

    m_mapWidget = new MapWidget(this);
    placeWidget(3, m_mapWidget);

    m_cameraListWidget = new CameraListWidget(this);
    m_cameraListWidget->setFixedWidth(panelWidth);
    m_cameraListWidget->setMeasureSystem(m_measureSystem);

    m_monitorWindow = new MonitorMainWindow(this);
    m_monitorWindow->setFixedWidth(panelWidth);
    m_monitorWindow->setMeasureSystem(m_measureSystem);

    m_vexmarWidget = new VexmarWidget(this);
    placeWidget(0, m_vexmarWidget);
    m_vexmarWidget->setMeasureSystem(m_measureSystem);

    m_installViewWidget = new InstallViewWidget();
    placeWidget(1, m_installViewWidget);

    m_fileOperateWidget = new FileOperateWidget(this);
    placeWidget(6, m_fileOperateWidget);

    createQuestionDialogs();

    m_exportWidget = new ExportWidget(this);
    placeWidget(7, m_exportWidget);

    m_standardWidget = new StandardWidget(this);
    placeWidget(8, m_standardWidget);

    ui->outStackedWidget->setCurrentIndex(0);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("LocalPlayback__m_statusBar"));
    m_statusBar->setFixedSize(12, 12);

    m_rightBorder = new QWidget(this);
    m_rightBorder->setObjectName(QStringLiteral("RightBorder"));
    m_rightBorder->setFixedSize(1, height());
    m_rightBorder->move(width() - 1, 0);

    m_bottomBorder = new QWidget(this);
    m_bottomBorder->setObjectName(QStringLiteral("BottomBorder"));
    m_bottomBorder->setFixedSize(width(), 1);
    m_bottomBorder->move(0, height() - 1);

    m_attachBtn = new QToolButton(this);
    m_attachBtn->setObjectName(QStringLiteral("AttachBtn_Right"));
    m_attachBtn->setFixedSize(18, 50);
    m_attachBtn->move(attachButtonPosition(m_cameraListWidget->pos()));

    setTabOrders();

    setMaximumSize(10000, 10000);
    const QRect available = QApplication::desktop()->availableGeometry(-1);
    if (available.height() >= 800 && available.width() >= 800)
        setMinimumSize(1280, 800);
    else
        setMinimumSize(available.width() - 10, available.height() - 10);
}

void VexmarTool::setTabOrders()
{
    // Tab runs from the input panel's last box through the tool bars, the
    // page buttons and the camera list (its button that slides it last),
    // left to right and top to bottom.
    const QList<QWidget *> panelStops = tabStopsIn(m_vexmarWidget);
    if (panelStops.isEmpty())
        return;
    const QList<QWidget *> chain = QList<QWidget *>{panelStops.last()} + tabStopsIn(m_fileOperateWidget)
                                   + tabStopsIn(m_exportWidget) + tabStopsIn(m_standardWidget)
                                   + m_productSelWidget->pageButtons() + tabStopsIn(m_cameraListWidget)
                                   + QList<QWidget *>{m_attachBtn};
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void VexmarTool::createQuestionDialogs()
{
    m_saveHintInImport = createQuestionDialog(tr("Hint"), &m_saveHintInImportLabel);
    m_saveHintInNew = createQuestionDialog(tr("Hint"), &m_saveHintInNewLabel);
    m_saveHintInClose = createQuestionDialog(tr("Hint"), &m_saveHintInCloseLabel);
    m_exitDialog = createQuestionDialog(tr("Exit"), &m_exitDialogLabel);
    for (korrin::BaseDialog *question : {m_saveHintInImport, m_saveHintInNew, m_saveHintInClose})
        setSaveAnswers(question);
}

void VexmarTool::setSaveAnswers(korrin::BaseDialog *question)
{
    // The buttons name the two answers; closing the question any other way
    // (its close button, Escape) sends neither and so cancels the command.
    question->okButton()->setText(tr("Save"));
    question->cancelButton()->setText(tr("Don't Save"));
}

korrin::BaseDialog *VexmarTool::createQuestionDialog(const QString &title, QLabel **label)
{
    auto *dialog = new korrin::BaseDialog(false, true, false, false, true, true, true, this);
    dialog->SetFixedSize(350, 220);
    dialog->setTitle(title);
    *label = new QLabel(dialog);
    (*label)->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The questions name files: a name is shown as it is, never as markup.
    (*label)->setTextFormat(Qt::PlainText);
    (*label)->setWordWrap(true);
    // A question naming a long path wraps before the dialog's edges.
    (*label)->setMargin(12);
    dialog->setCenterWidget(*label);
    return dialog;
}

void VexmarTool::placeWidget(int area, QWidget *widget)
{
    if (!widget)
        return;
    switch (area) {
    case 0:
        m_productSelWidget->addToLeftArea(widget);
        break;
    case 1:
        m_productSelWidget->addToInstallViewPage(widget);
        break;
    case 3:
        m_productSelWidget->addToMapPage(widget);
        break;
    case 6:
        ui->fileOperateLayout->addWidget(widget);
        break;
    case 7:
        ui->exportLayout->addWidget(widget);
        break;
    case 8:
        ui->rightLayout->addWidget(widget);
        break;
    default:
        break;
    }
}

void VexmarTool::initConnection()
{
    VX_CONNECT(m_fileOperateWidget, SIGNAL(signalSaveFile()), this, SLOT(onSaveFile()));
    VX_CONNECT(m_fileOperateWidget, SIGNAL(signalImportFile()), this, SLOT(onImportFile()));
    VX_CONNECT(m_saveHintInImport, SIGNAL(accepted()), this, SLOT(onImportFileAfterSaveFile()));
    VX_CONNECT(m_saveHintInImport, SIGNAL(signalCancelButtonClicked()), this,
               SLOT(onImportFileWithoutSaveFile()));
    VX_CONNECT(m_fileOperateWidget, SIGNAL(signalNewCameraList()), this, SLOT(onCreateNewCameraList()));
    VX_CONNECT(m_saveHintInNew, SIGNAL(accepted()), this, SLOT(onCreateNewCameraListAfterSaveFile()));
    VX_CONNECT(m_saveHintInNew, SIGNAL(signalCancelButtonClicked()), this,
               SLOT(onCreateNewCameraListWithoutSaveFile()));
    VX_CONNECT(m_fileOperateWidget, SIGNAL(signalSaveAs()), this, SLOT(onSaveAs()));
    VX_CONNECT(m_exportWidget, SIGNAL(signalExportCameraList()), this, SLOT(onExportCameraList()));
    VX_CONNECT(m_exportWidget, SIGNAL(signalExportPic()), this, SLOT(onExportPic()));
    VX_CONNECT(m_titleBar, SIGNAL(signalCloseApp1()), this, SLOT(onCloseApp()));
    VX_CONNECT(m_exitDialog, SIGNAL(accepted()), this, SLOT(onExit()));
    VX_CONNECT(m_saveHintInClose, SIGNAL(accepted()), this, SLOT(onCloseAppAfterSaveFile()));
    VX_CONNECT(m_saveHintInClose, SIGNAL(signalCancelButtonClicked()), this,
               SLOT(onCloseAppWithoutSaveFile()));

    // The unit switch reaches its receivers in this order.
    VX_CONNECT(m_standardWidget, SIGNAL(signalUnitSystem(MeasureSystem)), m_vexmarWidget,
               SLOT(onChangeUnitSystem(MeasureSystem)));
    VX_CONNECT(m_standardWidget, SIGNAL(signalUnitSystem(MeasureSystem)), this,
               SLOT(onChangeUnitSystem(MeasureSystem)));
    VX_CONNECT(m_standardWidget, SIGNAL(signalUnitSystem(MeasureSystem)), m_cameraListWidget,
               SLOT(onChangeUnitSystem(MeasureSystem)));
    VX_CONNECT(m_standardWidget, SIGNAL(signalUnitSystem(MeasureSystem)), m_installViewWidget,
               SLOT(onMeasureSystemChanged(MeasureSystem)));
    VX_CONNECT(m_standardWidget, SIGNAL(signalUnitSystem(MeasureSystem)), m_monitorWindow,
               SLOT(onChangeUnitSystem(MeasureSystem)));

    // Input panel and camera list.
    m_vexmarWidget->setAddCheck([this] { return mayAddCamera(); });
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalAddCamera(CameraAndLensGroup)), m_cameraListWidget,
               SLOT(onAddCamera(CameraAndLensGroup)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSaveChanges(CameraAndLensGroup)), m_cameraListWidget,
               SLOT(onSaveChanges(CameraAndLensGroup)));
    VX_CONNECT(m_cameraListWidget, SIGNAL(signalShowCameraListItemPara(CameraAndLensGroup)),
               m_vexmarWidget, SLOT(onShowCameraListItemPara(CameraAndLensGroup)));
    VX_CONNECT(m_cameraListWidget, SIGNAL(signalSetDefaultCameraAndLensGroupNum()), m_vexmarWidget,
               SLOT(onSetDefaultCameraAndLensGroupNum()));
    VX_CONNECT(m_cameraListWidget, SIGNAL(signalSetCameraAndLensGroupNum(int)), m_vexmarWidget,
               SLOT(onSetCameraAndLensGroupNum(int)));

    // Input panel and preview panel.
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSetClosePixelDensityVisible(bool)), m_monitorWindow,
               SLOT(onSetClosePixelDensityVisible(bool)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSetPixelDensity(CameraAndLensGroup)), m_monitorWindow,
               SLOT(onSetPixelDensity(CameraAndLensGroup)));
    qRegisterMetaType<RationType>("RationType");
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalShowRatioImage(RationType)), m_monitorWindow,
               SLOT(onShowRatioImage(RationType)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalHideRatioImage()), m_monitorWindow, SLOT(onHideRatioImage()));
    qRegisterMetaType<Fraction>("Fraction");
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSetSensorRatio(Fraction)), m_monitorWindow,
               SLOT(onSetRatioImageSizeBySensorRatio(Fraction)));
    qRegisterMetaType<ObjectType>("ObjectType");
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalObjectTypeChanged(ObjectType)), m_monitorWindow,
               SLOT(onObjectTypeChanged(ObjectType)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalProPortionChanged(float, float, float, float)),
               m_monitorWindow, SLOT(onProPortionChanged(float, float, float, float)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalProPortionChanged(float, float, float)), m_monitorWindow,
               SLOT(onProPortionChanged(float, float, float)));
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSendCameraAndLensGroupInfo(CameraAndLensGroup)),
               m_monitorWindow, SLOT(onGetCameraAndLensGroupInfo(CameraAndLensGroup)));

    // Input panel and side view: every recomputation redraws the scene.
    static const char *const recordSignals[] = {
        SIGNAL(signalCameraModelChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalLensModeChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalFocalLengthChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalInstallationHeightChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalHFovChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalDistanceChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalObjectHeightChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalObjectWidthChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
        SIGNAL(signalShowCameraListItemPara(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)),
    };
    for (const char *signal : recordSignals) {
        VX_CONNECT(m_vexmarWidget, signal, m_installViewWidget,
                   SLOT(onVexmarChanged(CameraItem, InstallationParameter, CustomizedLensItem, FieldOfViewParameter)));
    }

    // Drags in the side view come back as typed input.
    VX_CONNECT(m_installViewWidget, SIGNAL(signalCameraHeightChanged(double)), m_vexmarWidget,
               SLOT(onCameraHeightChangedInView(double)));
    VX_CONNECT(m_installViewWidget, SIGNAL(signalObjectDistanceChanged(double)), m_vexmarWidget,
               SLOT(onDistanceChangedInView(double)));
    VX_CONNECT(m_installViewWidget, SIGNAL(signalObjectHeightChanged(double)), m_vexmarWidget,
               SLOT(onObjectHeightChangedInView(double)));
    VX_CONNECT(m_installViewWidget, SIGNAL(signalObjectWidthChanged(double)), m_vexmarWidget,
               SLOT(onObjectWidthChangedInView(double)));
    VX_CONNECT(m_installViewWidget, SIGNAL(signalCameraAngleChanged(double)), m_vexmarWidget,
               SLOT(onCameraAngleChangedInView(double)));

    VX_CONNECT(m_attachBtn, SIGNAL(clicked()), this, SLOT(onAttachBtnClicked()));
    VX_CONNECT(m_monitorWindow, SIGNAL(hideMonitorMainWindow(bool)), this,
               SLOT(onHideMonitorMainWindow(bool)));

    // The map. The keeper comes first: a camera the panel leaves is drawn
    // from its record again before the map draws the next one.
    m_mapDrawing = new MapDrawingKeeper(m_vexmarWidget, m_cameraListWidget, m_mapWidget, this);
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalAddToMap(CameraAndLensGroup)), m_mapWidget,
               SLOT(onAddCamera(CameraAndLensGroup)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalSaveParasToMap(CameraAndLensGroup)), m_mapWidget,
               SLOT(onCamerasChanged(CameraAndLensGroup)));
    VX_CONNECT(m_vexmarWidget, SIGNAL(signalParaChangedToMap(CameraAndLensGroup)), m_mapWidget,
               SLOT(onCamerasChanged(CameraAndLensGroup)));
    VX_CONNECT(m_mapWidget, SIGNAL(signalSelectedCameraChanged(QString)), m_cameraListWidget,
               SLOT(onSelectedCameraChangedInMap(QString)));
    VX_CONNECT(m_cameraListWidget, SIGNAL(signalDeleteCamera(QString)), m_mapWidget,
               SLOT(onDeleteCamera(QString)));
    VX_CONNECT(m_fileOperateWidget, SIGNAL(signalSaveFile()), m_mapWidget, SLOT(onGetMapAndCameraInfo()));
    VX_CONNECT(m_productSelWidget, SIGNAL(signalMapTypeChanged(MapTypeSwitch)), m_mapWidget,
               SLOT(onMapTypeChanged(MapTypeSwitch)));
    VX_CONNECT(m_productSelWidget, SIGNAL(signalSearchBtnClicked(QString)), m_mapWidget,
               SLOT(onSearchAdress(QString)));
    VX_CONNECT(m_cameraListWidget, SIGNAL(signalShowCameraListItemPara(CameraAndLensGroup)), m_mapWidget,
               SLOT(onFindCamera(CameraAndLensGroup)));
}

QRect VexmarTool::cameraListPlace(bool shown) const
{
    const QRect buttons = m_productSelWidget->pageButtonsGeometry();
    const QRect buttonsInWindow(m_productSelWidget->mapTo(this, buttons.topLeft()), buttons.size());
    return PanelPlacement::cameraList(size(), shown, buttonsInWindow,
                                      m_cameraListWidget->minimumSizeHint().height());
}

QPoint VexmarTool::attachButtonPosition(const QPoint &cameraListPosition) const
{
    const int listHeight = m_cameraListWidget ? m_cameraListWidget->height() : 0;
    return cameraListPosition + QPoint(-m_attachBtn->width(), (listHeight - m_attachBtn->height()) / 2);
}

void VexmarTool::resizeEvent(QResizeEvent *event)
{
    const int w = width();
    const int h = height();
    const int right = rect().right();
    m_statusBar->move(right - m_statusBar->width() - 2, h - m_statusBar->height() - 2);
    m_statusBar->raise();

    const QRect list = cameraListPlace(m_isCameraListShown);
    m_cameraListWidget->move(list.topLeft());
    m_cameraListWidget->setFixedHeight(list.height());
    m_attachBtn->move(attachButtonPosition(m_cameraListWidget->pos()));

    m_monitorWindow->move(w - panelShownInset, h - (m_isMonitorShown ? monitorShownInset : monitorHiddenInset));
    m_monitorWindow->setFixedHeight(180);

    m_rightBorder->setFixedSize(1, h);
    m_rightBorder->move(w - 1, 0);
    m_bottomBorder->setFixedSize(w, 1);
    m_bottomBorder->move(0, h - 1);

    qCDebug(quorvelDebug) << "ZQ: VexmarWidget height = " << m_vexmarWidget->height();
    QWidget::resizeEvent(event);
}

void VexmarTool::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_titleBar)
        m_titleBar->showUserHelp();
    event->accept();
}

void VexmarTool::slideWidget(QPoint start, QPoint end, QWidget *target, int duration)
{
    if (!target || duration < 0)
        return;
    // A new slide of the same widget replaces the running one: Qt stops the
    // animation that drives the same property of the same object when another
    // one starts, so two slides never fight over a position.
    auto *animation = new QPropertyAnimation(target, "pos", this);
    animation->setDuration(duration);
    animation->setStartValue(start);
    animation->setEndValue(end);
    auto *group = new QParallelAnimationGroup;
    group->addAnimation(animation);
    // The group owns the animation now and frees both once it stops.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void VexmarTool::onAttachBtnClicked()
{
    const QPoint shown = cameraListPlace(true).topLeft();
    const QPoint hidden = cameraListPlace(false).topLeft();
    m_attachBtn->setStyleSheet(QString());
    if (m_isAttachBtnRight) {
        m_attachBtn->setObjectName(QStringLiteral("AttachBtn_Left"));
        slideWidget(shown, hidden, m_cameraListWidget, slideDuration);
        // The button follows the list to where it ends, wherever a slide
        // still running had left it.
        slideWidget(m_attachBtn->pos(), attachButtonPosition(hidden), m_attachBtn, slideDuration);
        m_isCameraListShown = false;
        m_rightBorder->raise();
    } else {
        m_attachBtn->setObjectName(QStringLiteral("AttachBtn_Right"));
        slideWidget(hidden, shown, m_cameraListWidget, slideDuration);
        slideWidget(m_attachBtn->pos(), attachButtonPosition(shown), m_attachBtn, slideDuration);
        m_isCameraListShown = true;
    }
    m_attachBtn->style()->unpolish(m_attachBtn);
    m_attachBtn->style()->polish(m_attachBtn);
    m_isAttachBtnRight = !m_isAttachBtnRight;
}

void VexmarTool::onHideMonitorMainWindow(bool isHide)
{
    const int w = width();
    const int h = height();
    const QPoint shown(w - panelShownInset, h - monitorShownInset);
    const QPoint hidden(w - panelShownInset, h - monitorHiddenInset);
    if (isHide) {
        slideWidget(shown, hidden, m_monitorWindow, slideDuration);
        m_bottomBorder->raise();
        m_isMonitorShown = false;
    } else {
        slideWidget(hidden, shown, m_monitorWindow, slideDuration);
        m_isMonitorShown = true;
    }
}

void VexmarTool::onChangeUnitSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
}

void VexmarTool::openFile(QString path)
{
    importOrTell(path);
}

// ---- Project commands ----------------------------------------------------

namespace {

// The file dialogs here add no suffix of their own; a project file always
// carries ".vxp", a report ".pdf".
QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

} // namespace

// Marks a project command as running; the file and export tool bars stay
// disabled meanwhile, since the map's waits let other input in.
class VexmarTool::CommandScope
{
public:
    explicit CommandScope(VexmarTool *tool)
        : m_tool(tool)
    {
        if (m_tool->m_commandDepth++ == 0)
            m_tool->setCommandsEnabled(false);
    }
    ~CommandScope()
    {
        if (--m_tool->m_commandDepth == 0) {
            m_tool->setCommandsEnabled(true);
            m_tool->answerKeptClose();
        }
    }

private:
    VexmarTool *m_tool;
};

// Marks a file being written or read, within a command: a close asked for
// meanwhile is kept and answered when the command ends.
class VexmarTool::FileWorkScope
{
public:
    explicit FileWorkScope(VexmarTool *tool)
        : m_tool(tool)
        , m_command(tool)
    {
        ++m_tool->m_fileWorkDepth;
    }
    ~FileWorkScope() { --m_tool->m_fileWorkDepth; }

private:
    VexmarTool *m_tool;
    CommandScope m_command;
};

void VexmarTool::answerKeptClose()
{
    if (!m_closeKept)
        return;
    m_closeKept = false;
    // After the command has returned: its own messages come first.
    if (!m_quitting)
        QTimer::singleShot(0, this, &VexmarTool::onCloseApp);
}

bool VexmarTool::isCommandRunning() const
{
    return m_commandDepth > 0;
}

void VexmarTool::setCommandsEnabled(bool enabled)
{
    m_fileOperateWidget->setEnabled(enabled);
    m_exportWidget->setEnabled(enabled);
}

bool VexmarTool::isProjectClean() const
{
    return m_cameraListWidget->isSaved() && m_mapWidget->isSaved();
}

void VexmarTool::markSaved()
{
    m_cameraListWidget->setIsSaved(true);
    m_mapWidget->setIsSaved(true);
}

void VexmarTool::markWritten()
{
    // A camera added, changed or deleted while the map was read is not in
    // the file: the list stays unsaved, so closing still asks.
    m_cameraListWidget->setIsSaved(!m_listEditedDuringSave);
    // A map that did not answer in time may have moved a camera since its
    // last complete read: the file may lack it, so the map stays unsaved.
    m_mapWidget->setIsSaved(m_mapAnsweredSave);
}

QString VexmarTool::saveQuestion() const
{
    if (m_cameraListWidget->hasFile())
        return tr("Do you want to save the change to %1?").arg(m_cameraListWidget->filePath());
    return tr("Do you want to save the file?");
}

void VexmarTool::askQuestion(korrin::BaseDialog *dialog, QLabel *label, const QString &text)
{
    label->setText(text);
    dialog->exec();
}

VexmarTool::SaveOutcome VexmarTool::saveProject(const QString &failureMessage)
{
    if (m_cameraListWidget->hasFile()) {
        if (!saveFile(m_cameraListWidget->filePath())) {
            korrin::WarningDlg::ShowMessageInfo(tr("Hint"), saveFailureText(failureMessage), nullptr);
            return SaveOutcome::Failed;
        }
        markWritten();
        return SaveOutcome::SavedToProjectFile;
    }
    return saveProjectAs(tr("Save file"), failureMessage);
}

VexmarTool::SaveOutcome VexmarTool::saveProjectAs(const QString &caption, const QString &failureMessage)
{
    const QString path = withSuffix(
        korrin::FileDialog::getSaveFileName(this, caption, QString(), tr("Files (*.vxp)")),
        QStringLiteral(".vxp"));
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    if (!saveFile(path)) {
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), saveFailureText(failureMessage), nullptr);
        return SaveOutcome::Failed;
    }
    markWritten();
    m_cameraListWidget->setFilePath(path);
    m_cameraListWidget->setIsSaved(!m_listEditedDuringSave);
    korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Save the file successfully!"), nullptr);
    return SaveOutcome::SavedToChosenFile;
}

QString VexmarTool::saveFailureText(const QString &failureMessage) const
{
    const QLocale english(QLocale::English);
    switch (m_saveRefusal.reason) {
    case ProjectFile::SaveRefusal::TooManyCameras:
        return tr("A project holds at most %1 cameras: the file was not saved.")
            .arg(english.toString(ProjectFile::MaxCameras));
    case ProjectFile::SaveRefusal::TextTooLong: {
        const QString limit = english.toString(ProjectFile::MaxTextLength);
        if (m_saveRefusal.camera < 0)
            return tr("The text of \"%1\" is longer than %2 characters: the file was not saved.")
                .arg(m_saveRefusal.element, limit);
        return tr("The text of \"%1\" of camera %2 is longer than %3 characters: the file was not saved.")
            .arg(m_saveRefusal.element)
            .arg(m_saveRefusal.groupNo)
            .arg(limit);
    }
    case ProjectFile::SaveRefusal::FileTooLarge:
        return tr("The project is too large to save: its file would hold more than %1 MB besides line breaks "
                  "and indentation. The file was not saved.")
            .arg(ProjectFile::MaxContentBytes / (1024 * 1024));
    case ProjectFile::SaveRefusal::None:
        break;
    }
    return failureMessage;
}

bool VexmarTool::isSaveWritten(SaveOutcome outcome)
{
    return outcome == SaveOutcome::SavedToProjectFile || outcome == SaveOutcome::SavedToChosenFile;
}

bool VexmarTool::isEverythingSaved(SaveOutcome outcome) const
{
    // An edit made while the save waited for the map is not in the file, nor
    // a position the map did not report in time.
    return isSaveWritten(outcome) && !m_listEditedDuringSave && m_mapAnsweredSave;
}

void VexmarTool::onSaveFile()
{
    if (isCommandRunning())
        return;
    CommandScope scope(this);
    saveProject(tr("Save file failed!"));
}

void VexmarTool::onSaveAs()
{
    if (isCommandRunning())
        return;
    CommandScope scope(this);
    saveProjectAs(tr("Save As"), tr("Save the file failed!"));
}

void VexmarTool::runOrAskToSave(korrin::BaseDialog *question, QLabel *label, void (VexmarTool::*steps)())
{
    if (isCommandRunning())
        return;
    CommandScope scope(this);
    if (isProjectClean())
        (this->*steps)();
    else
        askQuestion(question, label, saveQuestion());
}

void VexmarTool::runAfterSaving(void (VexmarTool::*steps)())
{
    CommandScope scope(this);
    // Going on over changes whose save failed or was cancelled would lose them.
    if (isEverythingSaved(saveProject(tr("Save file failed!"))))
        (this->*steps)();
}

void VexmarTool::onImportFile()
{
    runOrAskToSave(m_saveHintInImport, m_saveHintInImportLabel, &VexmarTool::openSteps);
}

void VexmarTool::onImportFileAfterSaveFile()
{
    runAfterSaving(&VexmarTool::openSteps);
}

void VexmarTool::onImportFileWithoutSaveFile()
{
    CommandScope scope(this);
    openSteps();
}

void VexmarTool::openSteps()
{
    const QString path = korrin::FileDialog::getOpenFileName(this, tr("Open file"), QString(),
                                                             QStringLiteral("*.vxp"));
    if (path.isEmpty())
        return;
    importOrTell(path);
}

void VexmarTool::importOrTell(const QString &path)
{
    if (!importFile(path) && !m_importCancelled)
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Import failed!"), nullptr);
}

void VexmarTool::onCreateNewCameraList()
{
    runOrAskToSave(m_saveHintInNew, m_saveHintInNewLabel, &VexmarTool::newSteps);
}

void VexmarTool::onCreateNewCameraListAfterSaveFile()
{
    runAfterSaving(&VexmarTool::newSteps);
}

void VexmarTool::onCreateNewCameraListWithoutSaveFile()
{
    CommandScope scope(this);
    newSteps();
    markSaved();
}

void VexmarTool::newSteps()
{
    m_cameraListWidget->clearCameras();
    m_mapWidget->clearCameras();
    m_cameraListWidget->setHasFile(false);
    // A new project numbers its cameras from 1 again, as an emptied list does.
    m_vexmarWidget->onSetDefaultCameraAndLensGroupNum();
}

void VexmarTool::onCloseApp()
{
    if (isCommandRunning()) {
        // Alt+F4 or the close button while a file is written or read: the
        // user asked once, so the question comes when the file work is done.
        if (m_fileWorkDepth > 0)
            m_closeKept = true;
        return;
    }
    CommandScope scope(this);
    if (isProjectClean())
        askQuestion(m_exitDialog, m_exitDialogLabel, tr("Exit the Quorvel software?"));
    else
        askQuestion(m_saveHintInClose, m_saveHintInCloseLabel, saveQuestion());
}

void VexmarTool::onExit()
{
    if (QWidget *window = korrin::GetIndependentWindow(this, nullptr))
        window->close();
}

void VexmarTool::onCloseAppAfterSaveFile()
{
    CommandScope scope(this);
    SaveOutcome outcome = saveProject(tr("Save file failed!"));
    if (outcome == SaveOutcome::SavedToProjectFile)
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Save the file successfully!"), nullptr);
    if (isEverythingSaved(outcome)) {
        m_quitting = true;
        QCoreApplication::quit();
    }
}

void VexmarTool::onCloseAppWithoutSaveFile()
{
    m_quitting = true;
    QCoreApplication::quit();
}

// ---- Project file ----------------------------------------------------------

bool VexmarTool::saveFile(QString filePath)
{
    m_saveRefusal = ProjectFile::SaveRefusal();
    bool written = false;
    {
        const FileWorkScope fileWork(this);
        // The user changes nothing from here until the file is written: the
        // map's waits and the write let events in, but no input.
        const InputRefusal refusal;
        // The groups are taken once, first, so the file holds one consistent
        // list whatever the map's waits let happen.
        m_groupsBeingSaved = m_cameraListWidget->cameraAndLensGroups();
        m_mapAnsweredSave = true;
        m_mapAwayDuringSave = false;
        // The map's state is saved with the cameras as stored, not as edited.
        m_mapDrawing->drawStoredCameras();
        // The list's flag is raised while the map is read; a change meanwhile
        // lowers it again, and afterwards it is lowered for that change.
        const bool listWasSaved = m_cameraListWidget->isSaved();
        m_cameraListWidget->setIsSaved(true);
        // The time of saving is taken before the map is asked for its state.
        m_contentBeingSaved = ProjectFile::createContent();
        m_contentBeingSaved.mapState = readMapState();
        saveCameraList();
        m_groupsBeingSaved.clear();
        m_listEditedDuringSave = !m_cameraListWidget->isSaved();
        m_cameraListWidget->setIsSaved(listWasSaved && !m_listEditedDuringSave);
        written = ProjectSaver::save(m_contentBeingSaved, filePath, this, &m_saveRefusal,
                                     [this] { onCloseApp(); });
        // The cameras written are not held beyond the save.
        m_contentBeingSaved = ProjectFile::Content();
    }
    if (written && m_mapAwayDuringSave) {
        korrin::WarningDlg::ShowMessageInfo(
            tr("Hint"),
            tr("The map is not loaded: the camera positions last known were saved, and the "
               "project stays marked unsaved until the map is back and the project is saved again."),
            nullptr);
    } else if (written && !m_mapAnsweredSave) {
        korrin::WarningDlg::ShowMessageInfo(
            tr("Hint"), tr("The map did not answer in time: the camera positions last known were saved."),
            nullptr);
    }
    return written;
}

void VexmarTool::saveCameraList()
{
    ProjectFile::appendCameraList(m_contentBeingSaved, m_groupsBeingSaved, readMapState());
}

MapInformationStruct VexmarTool::readMapState()
{
    // A map that did not answer gives its last known state rather than the
    // defaults, so no saved position is lost; the user is told afterwards.
    bool complete = true;
    const bool away = m_mapWidget->hasMap() && !m_mapWidget->isPageLoaded();
    const MapInformationStruct state = m_mapWidget->mapInfoStruct(&complete);
    m_mapAnsweredSave = m_mapAnsweredSave && complete;
    m_mapAwayDuringSave = m_mapAwayDuringSave || (away && !complete);
    return state;
}

bool VexmarTool::mayAddCamera()
{
    // Opening refuses a file with more cameras, so none is saved with more.
    if (m_cameraListWidget->cameraCount() < ProjectFile::MaxCameras)
        return true;
    korrin::WarningDlg::ShowMessageInfo(
        tr("Hint"),
        tr("A project holds at most %1 cameras: the camera was not added.")
            .arg(QLocale(QLocale::English).toString(ProjectFile::MaxCameras)),
        nullptr);
    return false;
}

bool VexmarTool::isProjectFile(QString filePath)
{
    return ProjectFile::loadDocument(m_projectDocument, filePath);
}

bool VexmarTool::importFile(QString filePath)
{
    // The document a check loaded is not held while a file is read; the
    // read lets its own go once the cameras are out.
    m_projectDocument = korrin::GenericDS();
    ProjectLoader::Result loaded;
    {
        const FileWorkScope fileWork(this);
        loaded = ProjectLoader::load(filePath, this);
    }
    m_importCancelled = loaded.outcome == ProjectLoader::Cancelled;
    if (loaded.outcome != ProjectLoader::Loaded)
        return false;
    const ProjectFile::Project &project = loaded.project;
    m_cameraListWidget->setCameraAndLensGroups(project.groups);
    m_cameraListWidget->setFilePath(filePath);
    m_mapWidget->importCameraAndGroups(project.groups, project.mapState);
    return true;
}

// ---- Report ------------------------------------------------------------------

QImage VexmarTool::reportPicture() const
{
    if (!m_productSelWidget)
        return QImage();
    // Without a map page the map area is blank: the side view stands in.
    if (m_productSelWidget->currentPageType() == 1 || !m_mapWidget->hasMap())
        return m_installViewWidget->viewPicture(CameraReport::printPictureSize());
    return m_mapWidget->mapScreenshot().toImage();
}

void VexmarTool::drawStoredCamerasForPicture()
{
    if (!m_mapDrawing->needsRedraw())
        return;
    const bool mapPictured = m_productSelWidget->currentPageType() != 1 && m_mapWidget->hasMap();
    const QImage before = mapPictured ? m_mapWidget->grab().toImage() : QImage();
    m_mapDrawing->drawStoredCameras();
    if (!mapPictured)
        return;
    // The page paints on its own time: a waited read makes sure it has run
    // the redraw, then the new picture is awaited, a second at most.
    m_mapWidget->mapInfoStruct();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000 && m_mapWidget->grab().toImage() == before) {
        QEventLoop painted;
        QTimer::singleShot(20, &painted, &QEventLoop::quit);
        painted.exec();
    }
}

CameraReport::Outcome VexmarTool::exportCameraList(const QString &filePath,
                                                   const CameraReport::Progress &progress)
{
    // The report pictures the cameras as stored, not as edited.
    drawStoredCamerasForPicture();
    return CameraReport::write(filePath, m_cameraListWidget->cameraAndLensGroups(), m_measureSystem,
                               reportPicture(), progress);
}

bool VexmarTool::exportPicture(const QString &filePath)
{
    return CameraReport::writePicture(filePath, m_installViewWidget->viewScreenshot());
}

QString VexmarTool::askExportPath()
{
    return withSuffix(korrin::FileDialog::getSaveFileName(this, tr("Export"), QString(), tr("Files (*.pdf)")),
                      QStringLiteral(".pdf"));
}

void VexmarTool::onExportCameraList()
{
    if (isCommandRunning())
        return;
    CommandScope scope(this);
    const QString path = askExportPath();
    if (path.isEmpty())
        return;
    CameraReport::Outcome outcome = CameraReport::Outcome::Failed;
    {
        // Gone before the message shows.
        ExportProgress progress(this, tr("Exporting the report..."));
        outcome = exportCameraList(path, [&progress](int done, int total) { return progress.step(done, total); });
    }
    if (outcome == CameraReport::Outcome::Written)
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Export report successfully!"), nullptr);
    else if (outcome == CameraReport::Outcome::Failed)
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Export report failed!"), nullptr);
}

void VexmarTool::onExportPic()
{
    if (isCommandRunning())
        return;
    CommandScope scope(this);
    const QString path = askExportPath();
    if (path.isEmpty())
        return;
    if (!exportPicture(path))
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Export picture failed!"), nullptr);
}
