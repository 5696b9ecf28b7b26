#include "VexmarTool.h"

#include "AdaptiveSBox.h"
#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "ChooseCamera.h"
#include "FileDialog.h"
#include "GenericDS.h"
#include "MonitorMainWindow.h"
#include "ProgramFolder.h"
#include "ProjectFile.h"
#include "StandardWidget.h"
#include "ThermalRatioSimulate.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "VexmoTool.h"
#include "ProjectLoader.h"
#include "ProjectSaver.h"
#include "WarningDlg.h"

#include <QLabel>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

// The main window without a map page: how its save questions are answered,
// how they show names, what Enter does to its number boxes, and the thermal
// preview of a camera taken from the list.
class TstVexmarToolAnswers : public QObject
{
    Q_OBJECT

public:
    enum Answer { Save, DontSave, Escape, CloseButton, Return };
    Q_ENUM(Answer)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void questionOutcomes_data();
    void questionOutcomes();
    void questionShownAgain_data();
    void questionShownAgain();
    void questionGoneBeforeFailedOpen();
    void namesShownAsText();
    void enterKeepsEveryValue();
    void thermalPreviewFromTheList();
    void closeDuringFileWorkIsKept_data();
    void closeDuringFileWorkIsKept();
    void closeAgainDuringTheSaveBeforeClosing();

private:
    std::unique_ptr<VexmarTool> newTool();
    // A new window whose project of that many cameras was saved as path.
    std::unique_ptr<VexmarTool> toolSavedAs(const QString &path, int cameras);
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    int rows(VexmarTool *tool) const { return list(tool)->cameraAndLensGroups().size(); }
    static int groupsInFile(const QString &path);
    void answerQuestionsWith(Answer answer);
    void answerQuestionsByHand(const QStringList &showings);
    bool runCommand(VexmarTool *tool, const QString &command);

    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_questions;
    QStringList m_messages;
    QStringList m_fileDialogs;
    QStringList m_fileAnswers;
    QList<Qt::TextFormat> m_questionFormats;
    QStringList m_buttonTexts;
    bool m_questionStayedOpen = false;
    bool m_questionBehind = false;
    QList<bool> m_startsOnFirstAnswer;
};

namespace {

// QCoreApplication::quit() ends every event loop started after it, until
// the application's own loop has run: a probe loop tells, and a short run of
// the application's loop clears it for the next case.
// A question still shown while something else is.
bool questionShown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<korrin::BaseDialog *>(window) && window->isVisible())
            return true;
    }
    return false;
}

bool quitRequested()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    return probe.exec() == -1;
}

void clearQuit()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace

void TstVexmarToolAnswers::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        m_questionBehind = m_questionBehind || questionShown();
        return 0;
    });
    korrin::FileDialog::setHandler([this](korrin::FileDialog::Mode, const QString &caption, const QString &) {
        m_fileDialogs << caption;
        m_questionBehind = m_questionBehind || questionShown();
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });
}

void TstVexmarToolAnswers::init()
{
    m_folder.reset();
    m_folder.reset(new ProgramFolder(QStringLiteral("2")));
    m_questions.clear();
    m_messages.clear();
    m_fileDialogs.clear();
    m_fileAnswers.clear();
    m_questionFormats.clear();
    m_buttonTexts.clear();
    m_questionStayedOpen = false;
    m_questionBehind = false;
    m_startsOnFirstAnswer.clear();
    answerQuestionsWith(DontSave);
}

void TstVexmarToolAnswers::cleanup()
{
    korrin::BaseDialog::setExecHandler(nullptr);
    m_folder.reset();
}

std::unique_ptr<VexmarTool> TstVexmarToolAnswers::newTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QTest::qWait(20);
    return tool;
}

std::unique_ptr<VexmarTool> TstVexmarToolAnswers::toolSavedAs(const QString &path, int cameras)
{
    auto tool = newTool();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    for (int i = 0; i < cameras; ++i)
        panel->onAddCamera();
    m_fileAnswers << path;
    tool->onSaveAs();
    return tool;
}

int TstVexmarToolAnswers::groupsInFile(const QString &path)
{
    korrin::GenericDS document;
    if (!document.loadXML(path))
        return -1;
    return ProjectFile::read(document).groups.size();
}

// The question is really shown and answered with the mouse or a key.
void TstVexmarToolAnswers::answerQuestionsWith(Answer answer)
{
    korrin::BaseDialog::setExecHandler([this, answer](korrin::BaseDialog *dialog) {
        const auto *label = qobject_cast<QLabel *>(dialog->findChildren<QLabel *>().constLast());
        m_questions << dialog->title() + QLatin1Char('|') + label->text();
        m_questionFormats << label->textFormat();
        m_buttonTexts << dialog->okButton()->text() + QLatin1Char('|') + dialog->cancelButton()->text();
        dialog->show();
        QApplication::setActiveWindow(dialog);
        QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        switch (answer) {
        case Save:
            dialog->okButton()->click();
            break;
        case DontSave:
            dialog->cancelButton()->click();
            break;
        case Escape:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case CloseButton:
            dialog->closeButton()->click();
            break;
        case Return:
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        }
        m_questionStayedOpen = m_questionStayedOpen || dialog->isVisible();
        dialog->hide();
        return dialog->result();
    });
}

void TstVexmarToolAnswers::questionOutcomes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("goesOn");

    for (const QString &command : {QStringLiteral("close"), QStringLiteral("new"), QStringLiteral("open")}) {
        const QByteArray name = command.toLatin1() + ", ";
        QTest::newRow(name + "Save") << command << Save << true << true;
        QTest::newRow(name + "Return") << command << Return << true << true;
        QTest::newRow(name + "Don't Save") << command << DontSave << false << true;
        QTest::newRow(name + "Escape") << command << Escape << false << false;
        QTest::newRow(name + "close button") << command << CloseButton << false << false;
    }
}

// A project with a file and one unsaved camera; the command asks, and only
// its two answers go on: any other way of closing the question leaves the
// program and the project as they were.
void TstVexmarToolAnswers::questionOutcomes()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(bool, saves);
    QFETCH(bool, goesOn);

    const QString path = m_folder->filePath(QStringLiteral("site.vxp"));
    const QString other = m_folder->filePath(QStringLiteral("other.vxp"));
    auto tool = toolSavedAs(other, 3);
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    tool->onCreateNewCameraList();
    panel->onAddCamera();
    m_fileAnswers << path;
    tool->onSaveFile();
    panel->onAddCamera();
    QCOMPARE(rows(tool.get()), 2);
    QCOMPARE(groupsInFile(path), 1);
    m_messages.clear();
    m_fileDialogs.clear();

    answerQuestionsWith(answer);
    m_fileAnswers << other; // the open dialog's answer
    bool quit = false;
    if (command == QLatin1String("close")) {
        tool->onCloseApp();
        quit = quitRequested();
        if (quit)
            clearQuit();
    } else if (command == QLatin1String("new")) {
        tool->onCreateNewCameraList();
    } else {
        tool->onImportFile();
    }

    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the change to %1?").arg(path)});
    QCOMPARE(m_buttonTexts, QStringList{QStringLiteral("Save|Don't Save")});
    QVERIFY(!m_questionStayedOpen);
    QVERIFY(!m_questionBehind);
    QCOMPARE(groupsInFile(path), saves ? 2 : 1);
    QVERIFY(tool->isVisible());
    if (command == QLatin1String("close"))
        QCOMPARE(quit, goesOn);
    else if (command == QLatin1String("new"))
        QCOMPARE(rows(tool.get()), goesOn ? 0 : 2);
    else
        QCOMPARE(rows(tool.get()), goesOn ? 3 : 2);
    if (!goesOn) {
        QVERIFY(m_fileDialogs.isEmpty());
        QVERIFY(!list(tool.get())->isSaved());
        QCOMPARE(list(tool.get())->filePath(), path);
        QVERIFY(list(tool.get())->hasFile());
    }

    // The exit question of a clean project keeps its buttons.
    if (command == QLatin1String("close") && !goesOn) {
        answerQuestionsWith(DontSave);
        tool->onCreateNewCameraList();
        answerQuestionsWith(CloseButton);
        tool->onCloseApp();
        QCOMPARE(m_questions.constLast(), QStringLiteral("Exit|Exit the Quorvel software?"));
        QCOMPARE(m_buttonTexts.constLast(), QStringLiteral("OK|Cancel"));
        QVERIFY(tool->isVisible());
    }
}

// Each showing of a question runs the dialog's own exec() and gets its
// answer as the user gives it: keys to the window that has the focus, a
// mouse click on a button. A showing's steps are separated by blanks:
// "Tab", "Other" (a click on the second button), "Escape", "Close" (the
// close button), "Return".
void TstVexmarToolAnswers::answerQuestionsByHand(const QStringList &showings)
{
    auto remaining = std::make_shared<QStringList>(showings);
    korrin::BaseDialog::setExecHandler([this, remaining](korrin::BaseDialog *dialog) {
        const QStringList steps = remaining->isEmpty() ? QStringList{QStringLiteral("Escape")}
                                                       : remaining->takeFirst().split(QLatin1Char(' '));
        const auto *label = dialog->findChildren<QLabel *>().constLast();
        m_questions << dialog->title() + QLatin1Char('|') + label->text();
        QTimer::singleShot(0, dialog, [this, dialog, steps] {
            // As a window manager activates a dialog it shows.
            QApplication::setActiveWindow(dialog);
            m_startsOnFirstAnswer << (dialog->focusWidget() == dialog->okButton()
                                      && dialog->okButton()->isDefault() && !dialog->cancelButton()->isDefault());
            QWindow *window = dialog->windowHandle();
            const auto click = [window, dialog](QWidget *button) {
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                  button->mapTo(dialog, button->rect().center()));
            };
            for (const QString &step : steps) {
                if (step == QLatin1String("Tab"))
                    QTest::keyClick(window, Qt::Key_Tab);
                else if (step == QLatin1String("Other"))
                    click(dialog->cancelButton());
                else if (step == QLatin1String("Escape"))
                    QTest::keyClick(window, Qt::Key_Escape);
                else if (step == QLatin1String("Close"))
                    click(dialog->closeButton());
                else if (step == QLatin1String("Return"))
                    QTest::keyClick(window, Qt::Key_Return);
            }
            // A step that left the question open would block the test.
            m_questionStayedOpen = m_questionStayedOpen || dialog->isVisible();
            if (dialog->isVisible())
                dialog->reject();
        });
        return dialog->QDialog::exec();
    });
}

// Starts a command; true when it ended the program (a quit or a closed
// window), which the test then takes back.
bool TstVexmarToolAnswers::runCommand(VexmarTool *tool, const QString &command)
{
    if (command == QLatin1String("new")) {
        tool->onCreateNewCameraList();
    } else if (command == QLatin1String("open")) {
        tool->onImportFile();
    } else {
        tool->onCloseApp();
        const bool closed = !tool->isVisible();
        if (closed)
            tool->show();
        const bool quit = quitRequested();
        if (quit)
            clearQuit();
        return closed || quit;
    }
    return false;
}

void TstVexmarToolAnswers::questionShownAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first");

    for (const char *command : {"close", "new", "open", "exit"}) {
        for (const char *first : {"Tab Escape", "Tab Close", "Other", "Escape", "Tab Tab Close"})
            QTest::newRow(QByteArray(command) + ": " + first + ", then Return") << command << first;
    }
}

// Whatever was done with a question the time before, it is shown again with
// its first button focused and default, and Return answers with that button:
// "Save" (the file is written and the command goes on) or, on the exit
// question of a clean project, "OK" (the window closes).
void TstVexmarToolAnswers::questionShownAgain()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    const bool exit = command == QLatin1String("exit");
    const bool answered = first == QLatin1String("Other");

    const QString path = m_folder->filePath(QStringLiteral("site.vxp"));
    const QString other = m_folder->filePath(QStringLiteral("other.vxp"));
    auto tool = toolSavedAs(other, 3);
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    panel->onAddCamera();
    m_fileAnswers << path;
    tool->onSaveAs();
    if (!exit)
        panel->onAddCamera();
    QCOMPARE(rows(tool.get()), exit ? 4 : 5);
    m_fileDialogs.clear();
    const QString expectedCommand = exit ? QStringLiteral("close") : command;

    answerQuestionsByHand({first, QStringLiteral("Return")});
    m_fileAnswers << other;
    const bool endedFirst = runCommand(tool.get(), expectedCommand);
    QCOMPARE(endedFirst, answered && command == QLatin1String("close"));
    QCOMPARE(groupsInFile(path), 4);
    if (answered && command == QLatin1String("new"))
        QCOMPARE(rows(tool.get()), 0);
    else if (answered && command == QLatin1String("open"))
        QCOMPARE(rows(tool.get()), 3);
    else
        QCOMPARE(rows(tool.get()), exit ? 4 : 5);

    // Asked again: over a new unsaved camera unless the project is to stay clean.
    if (!exit && list(tool.get())->isSaved())
        panel->onAddCamera();
    const bool hasFile = list(tool.get())->hasFile();
    const QString saveTo = hasFile ? list(tool.get())->filePath() : path;
    const int rowsBefore = rows(tool.get());
    m_fileAnswers.clear();
    if (!hasFile)
        m_fileAnswers << saveTo;
    m_fileAnswers << other;
    const bool ended = runCommand(tool.get(), expectedCommand);

    QCOMPARE(m_questions.size(), 2);
    QVERIFY(!m_questionStayedOpen);
    QVERIFY(!m_questionBehind);
    if (exit) {
        QCOMPARE(m_questions.constLast(), QStringLiteral("Exit|Exit the Quorvel software?"));
        QVERIFY(ended);
    } else {
        QCOMPARE(groupsInFile(saveTo), rowsBefore);
        if (command == QLatin1String("close"))
            QVERIFY(ended);
        else if (command == QLatin1String("new"))
            QCOMPARE(rows(tool.get()), 0);
        else
            QCOMPARE(rows(tool.get()), groupsInFile(other));
        QCOMPARE(list(tool.get())->filePath(), command == QLatin1String("open") ? other : saveTo);
    }
    QCOMPARE(m_startsOnFirstAnswer, (QList<bool>{true, true}));
}

// "Don't Save" before an open that fails: the question is gone before the
// file dialog and before "Import failed!".
void TstVexmarToolAnswers::questionGoneBeforeFailedOpen()
{
    auto tool = newTool();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString broken = m_folder->filePath(QStringLiteral("broken.vxp"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<DrovVexmarTool>");
    file.close();
    answerQuestionsByHand({QStringLiteral("Other")});
    m_fileAnswers << broken;
    tool->onImportFile();
    QCOMPARE(m_fileDialogs, QStringList{QStringLiteral("Open file")});
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Import failed!")});
    QVERIFY(!m_questionBehind);
    QCOMPARE(rows(tool.get()), 1);
}

// A file named like markup is asked about by its name, and the question
// shows it as written.
void TstVexmarToolAnswers::namesShownAsText()
{
    auto tool = newTool();
    const QString path = m_folder->filePath(QStringLiteral("<b>bold plan.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    QCOMPARE(list(tool.get())->filePath(), path);
    tool->findChild<VexmarWidget *>()->onAddCamera();
    answerQuestionsWith(Escape);
    tool->onCreateNewCameraList();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the change to %1?").arg(path)});
    QCOMPARE(m_questionFormats, QList<Qt::TextFormat>{Qt::PlainText});

    auto *question = tool->findChildren<korrin::BaseDialog *>().constFirst();
    auto *label = question->findChildren<QLabel *>().constLast();
    label->setText(QStringLiteral("<b>bold plan.vxp"));
    QVERIFY(label->sizeHint().width() > QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("bold plan.vxp")));
}

// Enter in a box, or leaving it, without a change keeps its exact value, in
// both unit systems; switching the units back and forth moves none.
void TstVexmarToolAnswers::enterKeepsEveryValue()
{
    auto tool = newTool();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    QVERIFY(chooseCamera(panel, QStringLiteral("VX-T19"), ThermalCamera));
    const QList<AdaptiveSBox *> boxes = tool->findChildren<AdaptiveSBox *>();
    QVERIFY(boxes.size() >= 16);
    const auto values = [&boxes] {
        QVector<double> all;
        for (const AdaptiveSBox *box : boxes)
            all << box->metricValue();
        return all;
    };
    const auto units = tool->findChild<StandardWidget *>()->findChildren<QAbstractButton *>();

    for (int system : {int(British), int(Metric)}) {
        (system == Metric ? units.first() : units.last())->click();
        const QVector<double> before = values();
        for (AdaptiveSBox *box : boxes) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            QFocusEvent leave(QEvent::FocusOut);
            QApplication::sendEvent(box, &leave);
            QCOMPARE(values(), before);
        }
        units.first()->click();
        units.last()->click();
        units.first()->click();
        QCOMPARE(values(), before);
    }
}

// A thermal camera taken from the list shows the thermal picture just as it
// does when it is chosen in the chooser, also after the project is reopened.
void TstVexmarToolAnswers::thermalPreviewFromTheList()
{
    auto tool = newTool();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    auto *preview = tool->findChild<MonitorMainWindow *>();
    auto *thermal = preview->findChild<ThermalRatioSimulate *>();
    auto *thermalButton = preview->findChild<QPushButton *>(QStringLiteral("thermalRatioBtn"));
    QVERIFY(chooseCamera(panel, QStringLiteral("VX-T19"), ThermalCamera));
    thermalButton->click();
    QTest::qWait(20);
    const QSize chosenSize = thermal->size();
    const QImage chosen = thermal->grab().toImage();
    QVERIFY(!chosenSize.isEmpty());
    panel->onAddCamera();
    QVERIFY(chooseCamera(panel, QStringLiteral("VX-C2124"), CommonCamera));
    panel->onAddCamera();

    const auto showRow = [&](VexmarTool *window, int row) {
        auto *view = list(window)->findChild<QListView *>();
        view->setCurrentIndex(view->model()->index(row, 0));
        list(window)->onSelectCamera(view->model()->index(row, 0));
        QTest::qWait(20);
    };
    showRow(tool.get(), 0);
    QVERIFY(thermalButton->isVisible() && thermalButton->isChecked());
    QCOMPARE(thermal->size(), chosenSize);
    QCOMPARE(thermal->grab().toImage(), chosen);

    const QString path = m_folder->filePath(QStringLiteral("thermal.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    tool.reset();
    auto reopened = newTool();
    QVERIFY(reopened->importFile(path));
    auto *reopenedThermal = reopened->findChild<ThermalRatioSimulate *>();
    reopened->findChild<QPushButton *>(QStringLiteral("thermalRatioBtn"))->click();
    showRow(reopened.get(), 1);
    showRow(reopened.get(), 0);
    QCOMPARE(reopenedThermal->size(), chosenSize);
    QCOMPARE(reopenedThermal->grab().toImage(), chosen);
}

namespace {

// The program's window around the main window, as the launcher shows it: a
// close from the window system reaches the main window's close question.
struct ProgramWindow
{
    ProgramWindow()
        : tool(new VexmarTool)
    {
        window.addWidget(tool);
        window.resize(1280, 840);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    VexmoTool window;
    VexmarTool *tool;
};

QProgressDialog *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<QProgressDialog *>(widget);
        if (progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

bool busyCursorShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// Holds the file thread's next write or read until released.
class HeldFileWork
{
public:
    explicit HeldFileWork(bool open)
        : m_open(open)
    {
        const auto hold = [this] {
            m_held.release();
            m_goOn.acquire();
        };
        if (m_open)
            ProjectLoader::setBeforeReadHook([hold](const std::function<bool()> &) { hold(); });
        else
            ProjectSaver::setBeforeWriteHook(hold);
    }
    ~HeldFileWork()
    {
        if (m_open)
            ProjectLoader::setBeforeReadHook(nullptr);
        else
            ProjectSaver::setBeforeWriteHook(nullptr);
    }
    // Runs while the work is held, then lets it go on.
    void whileHeld(const std::function<void()> &action)
    {
        QTimer::singleShot(0, [this, action] {
            if (m_held.tryAcquire(1, 30000))
                action();
            m_goOn.release();
        });
    }

private:
    bool m_open;
    QSemaphore m_held;
    QSemaphore m_goOn;
};

} // namespace

void TstVexmarToolAnswers::closeDuringFileWorkIsKept_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("progressShown");
    QTest::newRow("save, Alt+F4 by the window manager") << false << "window close" << false;
    QTest::newRow("save, window close over its progress") << false << "window close" << true;
    QTest::newRow("save, close button") << false << "close button" << false;
    QTest::newRow("save, Alt+F4 keys") << false << "Alt+F4" << false;
    QTest::newRow("save, Alt+F4 on its progress") << false << "progress close" << true;
    QTest::newRow("open, Alt+F4 by the window manager") << true << "window close" << false;
    QTest::newRow("open, window close over its progress") << true << "window close" << true;
    QTest::newRow("open, close button over its progress") << true << "close button" << true;
}

// A close asked for while a project file is written or read is not lost:
// the question comes once the file work is done (here the exit question of
// the clean project, answered Cancel). Meanwhile input is refused under a
// busy cursor, and the question does not show.
void TstVexmarToolAnswers::closeDuringFileWorkIsKept()
{
    QFETCH(bool, open);
    QFETCH(QString, request);
    QFETCH(bool, progressShown);
    ProgramWindow program;
    VexmarTool *tool = program.tool;
    QVERIFY(QTest::qWaitForWindowExposed(&program.window));
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString path = m_folder->filePath(QStringLiteral("held.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    QVERIFY(list(tool)->isSaved());
    m_questions.clear();
    m_messages.clear();

    QWindow *window = program.window.windowHandle();
    auto *closeButton = tool->findChild<QWidget *>(QStringLiteral("m_btnClose"));
    QVERIFY(closeButton);
    bool busy = false;
    bool progressFound = !progressShown;
    int questionsWhileHeld = -1;
    HeldFileWork held(open);
    held.whileHeld([&] {
        if (progressShown) {
            QElapsedTimer waited;
            waited.start();
            while (!shownProgress() && waited.elapsed() < 30000)
                QTest::qWait(20);
            progressFound = shownProgress() != nullptr;
        }
        busy = busyCursorShown();
        if (request == QLatin1String("window close")) {
            window->close();
        } else if (request == QLatin1String("close button")) {
            const QPoint centre = closeButton->mapTo(&program.window, closeButton->rect().center());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        } else if (request == QLatin1String("Alt+F4")) {
            QTest::keyClick(window, Qt::Key_F4, Qt::AltModifier);
        } else if (QProgressDialog *progress = shownProgress()) {
            progress->windowHandle()->close();
        }
        // A click's animation and any queued call run out while the file
        // work still waits.
        QTest::qWait(300);
        questionsWhileHeld = m_questions.size();
    });
    if (open) {
        m_fileAnswers << path;
        tool->onImportFile();
    } else {
        tool->onSaveFile();
    }

    QVERIFY(progressFound);
    QVERIFY(busy);
    QCOMPARE(questionsWhileHeld, 0);
    QVERIFY(!QApplication::overrideCursor());
    QTRY_COMPARE(m_questions, QStringList{QStringLiteral("Exit|Exit the Quorvel software?")});
    QTest::qWait(50);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(program.window.isVisible());
    QCOMPARE(rows(tool), 1);
    QVERIFY(!quitRequested());
}

// Closing, the user accepts to save and presses Alt+F4 again while the save
// runs: the save ends the program, with no second question.
void TstVexmarToolAnswers::closeAgainDuringTheSaveBeforeClosing()
{
    ProgramWindow program;
    VexmarTool *tool = program.tool;
    QVERIFY(QTest::qWaitForWindowExposed(&program.window));
    const QString path = m_folder->filePath(QStringLiteral("closing.vxp"));
    tool->findChild<VexmarWidget *>()->onAddCamera();
    m_fileAnswers << path;
    tool->onSaveFile();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    m_messages.clear();

    answerQuestionsWith(Save);
    HeldFileWork held(false);
    held.whileHeld([&] {
        program.window.windowHandle()->close();
        QTest::qWait(100);
    });
    tool->onCloseApp();
    QTest::qWait(50);
    const bool quit = quitRequested();
    if (quit)
        clearQuit();
    QVERIFY(quit);
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the change to %1?").arg(path)});
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Save the file successfully!")});
    QCOMPARE(groupsInFile(path), 2);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstVexmarToolAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexmartool_answers.moc"
