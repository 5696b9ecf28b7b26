/*
 * Tests the title bar, its about panel, the build date and the files placed in the program folder,
 * with the desktop replaced by recorders. Window tests build a small main window and send it mouse
 * and key events. For the help and licence tests, a stub xdg-mime on PATH answers which default
 * program exists, a handler for file URLs collects what would be opened, and a warning handler
 * collects messages. These are shared members, so init resets them and cleanup unhooks them around
 * each test run.
 */
#include "AboutDialog.h"
#include "BuildDate.h"
#include "MorvaneFunctions.h"
#include "PlaneMenu.h"
#include "SignalRecorder.h"
#include "TitleBar.h"
#include "WarningDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Stands for the desktop's file opener: records what it was handed.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs in the order they were opened, repeats included, so a test can count the openings.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name "open" given to setUrlHandler, so it has to stay a
    // slot with that name and a single QUrl argument.
    void open(const QUrl &url) { urls << url; }
};

// A frameless main window with the title bar at its top left.
struct MainWindow
{
    // The window owns the title bar through the Qt parent link and deletes it when this struct
    // goes out of scope; the pointer below is just a shortcut.
    QWidget window;
    TitleBar *titleBar = nullptr;

    MainWindow()
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        titleBar = new TitleBar(&window);
        layout->addWidget(titleBar);
        layout->addStretch();
        // A width of 600 leaves room for a click at x = 200 that is clear of the buttons, and
        // being smaller than the screen lets the window visibly maximise.
        window.setGeometry(20, 30, 600, 300);
    }

    QToolButton *button(const char *name) const
    {
        // Gives null for an unknown name; layoutAndCaption checks for that before it uses a
        // button.
        return titleBar->findChild<QToolButton *>(QLatin1String(name));
    }
    QToolButton *maximizeButton() const
    {
        // The button's object name follows the window state, so both names are tried. Callers ask
        // again after each toggle instead of keeping a name.
        QToolButton *button = this->button("m_btnMaximize");
        return button ? button : this->button("m_btnResore");
    }
    // Null until the native window exists, so the tests call this after show. Events sent to it
    // pass through Qt's own dispatch to the widget under the point.
    QWindow *handle() const { return window.windowHandle(); }
    // A point of the title bar away from its buttons, in window coordinates.
    QPoint titlePoint() const { return titleBar->mapTo(&window, QPoint(200, 15)); }
};
} // namespace

class TstTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row as well, not just once for each test
    // function.
    void init();
    void cleanup();

    void layoutAndCaption();
    void maximizeButtonTogglesAndRenames();
    void doubleClickTogglesWithLeftButtonOnly();
    void dragMovesNormalWindowOnly();
    void altF4AsksToClose();
    void minimizeButton();
    void aboutMenuOpensUnderMenuButton();
    void aboutPanelGoesWithTitleBar();

    void buildDate_data();
    void buildDate();
    void buildStampFollowsTheBuild();
    void aboutPanelTexts();
    void userHelpMessages_data();
    void userHelpMessages();
    void userHelpOpensLocalFileUrl();
    void licenceFolder_data();
    void licenceFolder();
    void programFolderHasManualAndLicences();

private:
    // Lies in the temporary folder that init sets as the target path.
    QString licenceFolderPath() const { return m_dir.filePath(QStringLiteral("Open Source Software Licenses")); }
    QString mimeQueries() const;

    QTemporaryDir m_dir;
    QTemporaryDir m_stub; // an xdg-mime of the test's own, first on PATH
    QByteArray m_path;
    // Warnings as "title|text", filled by the handler that init installs.
    QStringList m_messages;
    UrlRecorder m_opener;
};

// The stub answers "query default TYPE" with $STUB_DEFAULT_APP (nothing when
// it is empty) and logs every call.
void TstTitleBar::initTestCase()
{
    QVERIFY(m_stub.isValid());
    QFile stub(m_stub.filePath(QStringLiteral("xdg-mime")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Each call's arguments are logged as one line, so "query default application/pdf" can be
    // compared literally. The final exit 0 makes an empty answer a successful query without a
    // default program, not a failed command.
    stub.write("#!/bin/sh\n"
               "echo \"$*\" >> \"$STUB_LOG\"\n"
               "[ \"$1\" = query ] && [ -n \"$STUB_DEFAULT_APP\" ] && echo \"$STUB_DEFAULT_APP\"\n"
               "exit 0\n");
    // The script must be flushed and closed before it runs: Linux refuses to execute a file that
    // is still open for writing.
    stub.close();
    // Without the execute bit the PATH search would pass over the stub and find the system's
    // xdg-mime.
    QVERIFY(stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner));
    m_path = qgetenv("PATH");
    // The stub's folder goes in front of the old PATH instead of replacing it, because later tests
    // still look up cmake and pdftotext there.
    qputenv("PATH", QFile::encodeName(m_stub.path()) + ':' + m_path);
    qputenv("STUB_LOG", QFile::encodeName(m_stub.filePath(QStringLiteral("log"))));
}

QString TstTitleBar::mimeQueries() const
{
    QFile log(m_stub.filePath(QStringLiteral("log")));
    // With no call since init the log does not exist, and the result is an empty string.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void TstTitleBar::init()
{
    QVERIFY(m_dir.isValid());
    // The stub appends to its log, so queries from the previous test would be counted again
    // without this.
    QFile::remove(m_stub.filePath(QStringLiteral("log")));
    // A default program exists unless a test overrides this with an empty value.
    qputenv("STUB_DEFAULT_APP", "viewer.desktop");
    // One licenceFolder row deletes this folder, so it is made anew each time; mkpath also
    // succeeds when it is already there.
    QVERIFY(QDir().mkpath(licenceFolderPath()));
    korrin::SetTargetPath(m_dir.path());
    m_messages.clear();
    m_opener.urls.clear();
    // Warnings are recorded here, so a test can go on without anyone answering a message.
    korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return 0;
    });
}

void TstTitleBar::cleanup()
{
    // cleanup also runs after a failed check has left the test early, so the tests need no
    // unhooking of their own. It also drops the handler of userHelpMessages, which refers to that
    // function's local variables.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    korrin::WarningDlg::setHandler(nullptr);
    korrin::SetTargetPath(QString());
}

void TstTitleBar::layoutAndCaption()
{
    MainWindow main;
    QCOMPARE(main.titleBar->height(), 36);
    // className includes the namespace, and the base class name is compared exactly as it is
    // spelled in the code.
    QCOMPARE(main.titleBar->metaObject()->superClass()->className(), "korrin::MainWindowTitile");
    for (const char *name : {"m_btnIcon", "m_btnMinimize", "m_btnMaximize", "m_btnClose",
                             "m_btnSystemMenu"}) {
        QToolButton *button = main.button(name);
        QVERIFY2(button, name);
        QCOMPARE(button->size(), QSize(24, 24));
    }
    QCOMPARE(main.button("m_btnIcon")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(main.button("m_btnClose")->focusPolicy(), Qt::ClickFocus);
    auto *caption = main.titleBar->findChild<QLabel *>(QStringLiteral("m_labelTitle"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Quorvel"));
    // The caption and icon go to the window that holds the title bar.
    QCOMPARE(main.window.windowTitle(), QStringLiteral("Quorvel"));
    QVERIFY(!main.window.windowIcon().isNull());
    QVERIFY(!main.button("m_btnIcon")->icon().isNull());

    // The layout assigns the final positions once the window is shown, so the checks on order and
    // distance come after this.
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    // Buttons at the right end, in the order menu, minimise, maximise, close.
    const int right = main.titleBar->width();
    // The point (24, 0) is the right edge of the 24 pixel wide button. It has to end 4 pixels
    // before the bar does, at 596 for a bar 600 wide.
    QCOMPARE(main.button("m_btnClose")->mapTo(main.titleBar, QPoint(24, 0)).x(), right - 4);
    QVERIFY(main.button("m_btnSystemMenu")->x() < main.button("m_btnMinimize")->x());
    QVERIFY(main.button("m_btnMinimize")->x() < main.button("m_btnMaximize")->x());
    QVERIFY(main.button("m_btnMaximize")->x() < main.button("m_btnClose")->x());
}

void TstTitleBar::maximizeButtonTogglesAndRenames()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    // The SIGNAL form finds the signal by its text at run time, so a renamed signal shows up here
    // as a failing test, not as a build error.
    QSignalSpy maxClicked(main.titleBar, SIGNAL(signalMaxBtnClicked()));

    QTest::mouseClick(main.maximizeButton(), Qt::LeftButton);
    // The window changes only after the click has been handled.
    QVERIFY(!main.window.isMaximized());
    // QTRY_VERIFY keeps the event loop running until the state changes or the time is up, which
    // lets the postponed toggle happen.
    QTRY_VERIFY(main.window.isMaximized());
    QCOMPARE(main.maximizeButton()->objectName(), QStringLiteral("m_btnResore"));
    QCOMPARE(maxClicked.count(), 1);

    QTest::mouseClick(main.maximizeButton(), Qt::LeftButton);
    QTRY_VERIFY(!main.window.isMaximized());
    QCOMPARE(main.maximizeButton()->objectName(), QStringLiteral("m_btnMaximize"));
    QCOMPARE(maxClicked.count(), 2);
}

void TstTitleBar::doubleClickTogglesWithLeftButtonOnly()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QSignalSpy sizeChanged(main.titleBar, SIGNAL(SignalWndSizeStatusChanged()));
    QSignalSpy maxClicked(main.titleBar, SIGNAL(signalMaxBtnClicked()));

    // A right double-click comes first, while the window is normal, so any reaction would show as
    // a maximised window or a counted signal.
    QTest::mouseDClick(main.handle(), Qt::RightButton, Qt::NoModifier, main.titlePoint());
    QVERIFY(!main.window.isMaximized());
    QCOMPARE(sizeChanged.count(), 0);

    QTest::mouseDClick(main.handle(), Qt::LeftButton, Qt::NoModifier, main.titlePoint());
    // Unlike the button, a double-click takes effect at once, so the state is checked without
    // waiting.
    QVERIFY(main.window.isMaximized());
    QCOMPARE(main.maximizeButton()->objectName(), QStringLiteral("m_btnResore"));
    QCOMPARE(sizeChanged.count(), 1);
    // The double-click also sends the signal of the maximise button, so listeners hear of both
    // ways.
    QCOMPARE(maxClicked.count(), 1);

    QTest::mouseDClick(main.handle(), Qt::LeftButton, Qt::NoModifier, main.titlePoint());
    QVERIFY(!main.window.isMaximized());
    QCOMPARE(main.maximizeButton()->objectName(), QStringLiteral("m_btnMaximize"));
    QCOMPARE(sizeChanged.count(), 2);
}

void TstTitleBar::dragMovesNormalWindowOnly()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    // Read back instead of assuming (20, 30), since a window manager may place the window
    // elsewhere. From (20, 30) the drag would end at (60, 55).
    const QPoint start = main.window.pos();
    const QPoint press = main.titlePoint();

    QTest::mousePress(main.handle(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(main.handle(), press + QPoint(40, 25));
    // The window moved with the pointer, so the pointer is back over the
    // point it was pressed at.
    QTest::mouseRelease(main.handle(), Qt::LeftButton, Qt::NoModifier, press);
    QTRY_COMPARE(main.window.pos(), start + QPoint(40, 25));

    // A press on the title bar of a maximised window does not drag it.
    QTest::mouseClick(main.maximizeButton(), Qt::LeftButton);
    QTRY_VERIFY(main.window.isMaximized());
    const QPoint maximized = main.window.pos();
    const QPoint pressMax = main.titlePoint();
    QTest::mousePress(main.handle(), Qt::LeftButton, Qt::NoModifier, pressMax);
    QTest::mouseMove(main.handle(), pressMax + QPoint(40, 25));
    // This window must stay where it is, so the release is at the moved point, not back at the
    // pressed one as above.
    QTest::mouseRelease(main.handle(), Qt::LeftButton, Qt::NoModifier, pressMax + QPoint(40, 25));
    // A move that was merely queued would take effect here, before the position is compared.
    QCoreApplication::processEvents();
    QCOMPARE(main.window.pos(), maximized);
}

void TstTitleBar::altF4AsksToClose()
{
    MainWindow main;
    main.window.show();
    // The key press is meant for the active window, so the test makes it active and waits for that
    // before pressing Alt+F4.
    QApplication::setActiveWindow(&main.window);
    QVERIFY(QTest::qWaitForWindowActive(&main.window));
    QSignalSpy closeAsked(main.titleBar, SIGNAL(signalCloseApp1()));

    QTest::keyClick(&main.window, Qt::Key_F4, Qt::AltModifier);
    QTRY_COMPARE(closeAsked.count(), 1);
    // Closing is the main window's decision, never the title bar's.
    QVERIFY(main.window.isVisible());

    QTest::mouseClick(main.button("m_btnClose"), Qt::LeftButton);
    // The close button sends the same signal as Alt+F4, which brings the count from 1 to 2.
    QCOMPARE(closeAsked.count(), 2);
    QVERIFY(main.window.isVisible());
}

void TstTitleBar::minimizeButton()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QSignalSpy minClicked(main.titleBar, SIGNAL(signalMinBtnClicked()));
    QTest::mouseClick(main.button("m_btnMinimize"), Qt::LeftButton);
    // Checked without waiting: minimising happens within the click, while the maximise button
    // postpones its change.
    QVERIFY(main.window.isMinimized());
    QCOMPARE(minClicked.count(), 1);
}

void TstTitleBar::aboutMenuOpensUnderMenuButton()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    korrin::PlaneMenu *menu = main.titleBar->aboutMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("aboutMenu"));
    // The about panel is itself the menu's single action, not a widget opened by one.
    QCOMPARE(menu->actions(), QList<QAction *>{main.titleBar->aboutDialog()});

    QTest::mouseClick(main.button("m_btnSystemMenu"), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // The menu's corner is 288 pixels left of the bar's right end and 20 below its top: (312, 20)
    // within a bar 600 wide.
    QCOMPARE(menu->pos(),
             main.titleBar->mapToGlobal(QPoint(main.titleBar->width() - 288, 20)));

    // What a panel button opens is not covered by the menu.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    // button2 opens the licence folder. The file handler has to be set before this click, or the
    // request would go to the real desktop.
    QTest::mouseClick(main.titleBar->aboutDialog()->button2(), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QCOMPARE(m_opener.urls.size(), 1);
}

void TstTitleBar::aboutPanelGoesWithTitleBar()
{
    auto *titleBar = new TitleBar;
    // QPointer turns null when its object is deleted, which makes the deletion visible below.
    QPointer<AboutDialog> about = titleBar->aboutDialog();
    QVERIFY(about);
    // Without a parent, Qt's object tree does not delete the panel, so the title bar has to do it
    // itself.
    QVERIFY(!about->parent());
    delete titleBar;
    QVERIFY(!about);
}

void TstTitleBar::buildDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<uint>("number");
    // The number is year * 10000 + month * 100 + day, here 20170000 + 1100 + 21. The u suffix
    // matters because the value's type must match the uint column.
    QTest::newRow("two-digit day") << "Nov 21 2017" << 20171121u;
    // The compiler pads a one-digit day with a blank, so the text keeps its 11 characters.
    QTest::newRow("blank before day") << "Mar  5 2018" << 20180305u;
    QTest::newRow("December") << "Dec 31 1999" << 19991231u;
    // Zero stands for a date that could not be read; no real date gives it.
    QTest::newRow("unknown month") << "Foo 21 2017" << 0u;
    QTest::newRow("too short") << "Nov 21 17" << 0u;
    QTest::newRow("day 0") << "Nov  0 2017" << 0u;
}

void TstTitleBar::buildDate()
{
    QFETCH(QString, date);
    QFETCH(uint, number);
    QCOMPARE(BuildDate::fromCompilerDate(date), number);
}

// The stamp that every build refreshes: the build's date in the compiler's
// form (here a reproducible one), rewritten only when the date changes.
void TstTitleBar::buildStampFollowsTheBuild()
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    // The stamp is written by a CMake script, so without cmake there is nothing to run and the
    // test is skipped, not failed.
    if (cmake.isEmpty())
        QSKIP("cmake is not installed");
    QTemporaryDir folder;
    const QString header = folder.filePath(QStringLiteral("BuildDateStamp.h"));
    // Runs the stamp script for one moment in time and returns the quoted date from the header. A
    // timeout, an error exit or an unreadable header gives an empty string, which then fails the
    // comparison.
    const auto stamp = [&](const QByteArray &epoch) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Added to the inherited environment, so that cmake still finds what it needs there. The
        // script takes its date from this value instead of the clock.
        environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(epoch));
        run.setProcessEnvironment(environment);
        run.start(cmake, {QStringLiteral("-DOUTPUT=") + header, QStringLiteral("-P"),
                          QStringLiteral(QUORVEL_SOURCE_DIR "/src/VexmarPlugin/BuildDateStamp.cmake")});
        QFile file(header);
        if (!run.waitForFinished(30000) || run.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromUtf8(file.readAll());
        const int start = text.indexOf(QLatin1Char('"'));
        // Takes the text between the first two quotes: the closing quote's index minus start minus
        // 1 is 11 for "Mar  5 2018".
        return text.mid(start + 1, text.indexOf(QLatin1Char('"'), start + 1) - start - 1);
    };

    QCOMPARE(stamp("1520208000"), QStringLiteral("Mar  5 2018")); // 2018-03-05 00:00 UTC
    QCOMPARE(BuildDate::fromCompilerDate(stamp("1520208000")), 20180305u);
    // A time far in the past makes a rewrite obvious, even on file systems with coarse time
    // stamps.
    const QDateTime before(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    {
        QFile file(header);
        // setFileTime needs an open file, and ReadWrite leaves the content in place where
        // WriteOnly would empty it. The block closes the file before the script runs again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
    }
    QCOMPARE(stamp("1520250000"), QStringLiteral("Mar  5 2018")); // later the same day
    // 42000 seconds later it is still the same day in UTC, so the header must be untouched. A
    // rewrite would make whatever includes it compile again.
    QCOMPARE(QFileInfo(header).lastModified().toUTC(), before);
    // 1520294400 is exactly 86400 seconds after the first stamp, the first second of the next day.
    QCOMPARE(stamp("1520294400"), QStringLiteral("Mar  6 2018"));
    QVERIFY(QFileInfo(header).lastModified().toUTC() > before);
}

void TstTitleBar::aboutPanelTexts()
{
    AboutDialog about;
    QCOMPARE(about.nameValue(), QStringLiteral("Quorvel"));
    QCOMPARE(AboutDialog::versionText(QStringLiteral("v2.0.0.1"), 20180305u),
             QStringLiteral("v2.0.0.1build20180305"));
    const QString today = QString::number(BuildDate::current());
    // Eight digits show that the build's own date was read; a failure would give "0".
    QCOMPARE(today.size(), 8);
    QCOMPARE(about.versionValue(), QStringLiteral("v2.0.0.1build") + today);
    // The panel is not shown in this test, so isVisible would be false for all its buttons.
    // isHidden tells which of them was hidden on purpose.
    QVERIFY(about.button1()->isHidden());
    QVERIFY(!about.button2()->isHidden());
    QVERIFY(!about.conerButton()->isHidden());
    QCOMPARE(about.conerButton()->text(), QStringLiteral("User Help"));
    QCOMPARE(about.button2()->text(), QStringLiteral("Open Source Software License"));
    // pixmap returns a pointer that is null when the label has no picture, so it is tested before
    // it is used.
    QVERIFY(about.getIconLabel()->pixmap() && !about.getIconLabel()->pixmap()->isNull());
}

void TstTitleBar::userHelpMessages_data()
{
    QTest::addColumn<QString>("manual"); // "", "file", "folder"
    QTest::addColumn<bool>("pdfViewer"); // the desktop has a default program for PDF files
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "" << true << true << "Hint|No user manual found.";
    // Something named help.pdf exists here, but a folder must count as no manual.
    QTest::newRow("folder named help.pdf") << "folder" << true << true << "Hint|No user manual found.";
    // The manual exists and the desktop would open it, yet without a default PDF program the
    // attempt must end in the message.
    QTest::newRow("no PDF viewer") << "file" << false << true << "Hint|Open User's Manual fail.";
    QTest::newRow("desktop refuses") << "file" << true << false << "Hint|Open User's Manual fail.";
    QTest::newRow("opened") << "file" << true << true << "";
}

void TstTitleBar::userHelpMessages()
{
    QFETCH(QString, manual);
    QFETCH(bool, pdfViewer);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("help.pdf"));
    if (manual == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    } else if (manual == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("help.pdf")));
    }
    if (!pdfViewer)
        qputenv("STUB_DEFAULT_APP", "");
    // The offscreen platform opens no documents: a refusing desktop.
    if (!desktopOpens && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("a refusing desktop needs the offscreen platform");
    if (desktopOpens)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");

    MainWindow main;
    AboutDialog *about = main.titleBar->aboutDialog();
    // Signals and warnings go into one list, because their order matters: "cover" before the
    // message and "discover" after it.
    QStringList events;
    connect(about, &AboutDialog::signalCover, this, [&] { events << "cover"; });
    connect(about, &AboutDialog::signalDiscover, this, [&] { events << "discover"; });
    // Takes the place of init's handler, so this test's warnings land among the events and
    // m_messages stays empty.
    korrin::WarningDlg::setHandler([&](const QString &title, const QString &text) {
        events << title + QLatin1Char('|') + text;
        return 0;
    });

    // F1 in the main window and "User Help" in the panel take the same way.
    main.titleBar->showUserHelp();
    const QStringList expected =
        message.isEmpty() ? QStringList() : QStringList{"cover", message, "discover"};
    QCOMPARE(events, expected);
    events.clear();
    QTest::mouseClick(about->conerButton(), Qt::LeftButton);
    QCOMPARE(events, expected);
    // Two openings on success, one for each way; on failure nothing may reach the opener.
    QCOMPARE(m_opener.urls.size(), message.isEmpty() ? 2 : 0);
    // The desktop is asked for a PDF program on each attempt, also when it then refuses to open
    // the file.
    if (manual == QLatin1String("file"))
        QCOMPARE(mimeQueries(), QStringLiteral("query default application/pdf\n").repeated(2));

    // The rows share the temporary folder, so a leftover file or folder named help.pdf would
    // change the next row.
    if (manual == QLatin1String("folder"))
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void TstTitleBar::userHelpOpensLocalFileUrl()
{
    // A program folder with blanks in its name.
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Quorvel program"));
    QVERIFY(QDir().mkpath(folder));
    // Points the program at this folder in place of the one from init; cleanup resets the path.
    korrin::SetTargetPath(folder);
    QFile file(folder + QStringLiteral("/help.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty file will do, since opening the manual depends on its being there, not on its
    // content.
    file.close();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");

    AboutDialog about;
    QVERIFY(about.onGetHelp());
    QCOMPARE(m_opener.urls.size(), 1);
    const QUrl url = m_opener.urls.first();
    QVERIFY(url.isLocalFile());
    // toLocalFile has to give back the plain path, blanks included, which shows that the path
    // survives being turned into a URL.
    QCOMPARE(url.toLocalFile(), folder + QStringLiteral("/help.pdf"));
    QVERIFY2(url.toString().startsWith(QLatin1String("file:///")), qPrintable(url.toString()));
    QVERIFY2(!url.toString().startsWith(QLatin1String("file:////")), qPrintable(url.toString()));
    QVERIFY(m_messages.isEmpty());
}

void TstTitleBar::licenceFolder_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("folderHandler"); // the desktop has a default program for folders
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<bool>("opened");
    // The result is true when all three conditions hold; each row below switches off one of them.
    QTest::newRow("opened") << true << true << true << true;
    QTest::newRow("folder missing") << false << true << true << false;
    QTest::newRow("no file manager") << true << false << true << false;
    QTest::newRow("desktop refuses") << true << true << false << false;
}

// Every failure shows the one message; the result is true all the same, and
// the manual's signals are not sent.
void TstTitleBar::licenceFolder()
{
    QFETCH(bool, folderExists);
    QFETCH(bool, folderHandler);
    QFETCH(bool, desktopOpens);
    QFETCH(bool, opened);
    if (!folderExists)
        QVERIFY(QDir(licenceFolderPath()).removeRecursively());
    if (!folderHandler)
        qputenv("STUB_DEFAULT_APP", "");
    // The offscreen platform opens nothing: a refusing desktop.
    if (!desktopOpens && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("a refusing desktop needs the offscreen platform");
    if (desktopOpens)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");

    AboutDialog about;
    QSignalSpy cover(&about, SIGNAL(signalCover()));
    QTest::mouseClick(about.button2(), Qt::LeftButton);
    // The click above and this direct call are two attempts, so messages, URLs and queries are all
    // expected twice.
    QVERIFY(about.onGetSoftwareLicense());
    const QStringList failure{"Hint|Open Open Source Software Licenses file directory failed."};
    QCOMPARE(m_messages, opened ? QStringList() : failure + failure);
    const QList<QUrl> folderTwice{QUrl::fromLocalFile(licenceFolderPath()), QUrl::fromLocalFile(licenceFolderPath())};
    // A folder URL arrives just when all conditions hold, and it must name the licence folder
    // itself.
    QCOMPARE(m_opener.urls, opened ? folderTwice : QList<QUrl>());
    // Folders have the MIME type inode/directory. The query is not checked for a missing folder.
    if (folderExists)
        QCOMPARE(mimeQueries(), QStringLiteral("query default inode/directory\n").repeated(2));
    QCOMPARE(cover.count(), 0);
}

void TstTitleBar::programFolderHasManualAndLicences()
{
    const QDir bin(QStringLiteral(QUORVEL_BIN_DIR));
    QFile manual(bin.filePath(QStringLiteral("help.pdf")));
    QVERIFY2(manual.open(QIODevice::ReadOnly), "the build prints help.pdf");
    const QByteArray pdf = manual.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.size() > 10000);
    // The line break after "/Page" keeps "/Type /Pages", the entry for the page tree, out of the
    // count.
    QVERIFY(pdf.count("/Type /Page\n") >= 2);
    // The guide's own text, when poppler's text extractor is at hand.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text checks depend on an optional tool. Without it they are passed over, while the
    // checks above and the licence check below still count.
    if (!pdftotext.isEmpty()) {
        QProcess extract;
        // The "-" sends the extracted text to standard output instead of a file next to the
        // manual.
        extract.start(pdftotext, {manual.fileName(), QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(30000));
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        for (const char *heading : {"Quorvel User Guide", "Adding a camera", "Pixel density zones",
                                    "The planning map", "Bringing the map to your site", "Units",
                                    "The report", "Keys"})
            QVERIFY2(text.contains(QLatin1String(heading)), heading);
        // What the program does: the chooser picks by double-click, the list
        // has Delete and Preview, the save question its own buttons.
        const QString flat = text.simplified();
        // Phrases are looked up in the simplified text, where line breaks and runs of blanks are
        // single blanks. Otherwise a phrase wrapped over two lines would not be found.
        for (const char *phrase : {"double-click a camera's row", "Delete", "Preview",
                                   "Don't Save", "Closes Quorvel. It always asks"})
            QVERIFY2(flat.contains(QLatin1String(phrase)), phrase);
        QVERIFY(!flat.contains(QLatin1String("click OK")));
        // How a user anywhere brings the map to the site, offline too.
        for (const char *phrase : {"51.5074, -0.1278", "Latitude, longitude only", "metres and feet"})
            QVERIFY2(flat.contains(QLatin1String(phrase)), phrase);
        // Distances as numbers come from the chooser for thermal cameras only;
        // the input panel shows the zones as bands.
        QVERIFY(flat.contains(QLatin1String("Thermal cameras are the exception")));
        QVERIFY(!flat.contains(QLatin1String("The input panel gives the largest distances")));
        // No page holds only a line or two left over from the one before.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // pdftotext puts a form feed after each page. A page with any text needs at least 6 lines
        // that are not empty; blank pages are passed over.
        for (const QString &page : pages) {
            if (!page.trimmed().isEmpty())
                QVERIFY2(page.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() > 5, qPrintable(page));
        }
    }

    const QDir licences(bin.filePath(QStringLiteral("Open Source Software Licenses")));
    for (const char *name : {"Qt Base.txt", "SQLite.txt", "Leaflet.txt"}) {
        QFile text(licences.filePath(QLatin1String(name)));
        QVERIFY2(text.open(QIODevice::ReadOnly), name);
        QVERIFY2(text.readAll().contains("Copyright"), name);
    }
}

// Supplies main with a QApplication, which widgets need. The moc file included after it holds the
// meta-object code for both Q_OBJECT classes defined here, so it has to follow their definitions.
QTEST_MAIN(TstTitleBar)
#include "tst_titlebar.moc"
