#include "VexmarTool.h"

#include "BaseDialog.h"
#include "BusyMonitor.h"
#include "CameraListWidget.h"
#include "CatalogueFixture.h"
#include "FileDialog.h"
#include "OwnTime.h"
#include "ProgramFolder.h"
#include "RecordedDialogs.h"
#include "ProjectFile.h"
#include "ProjectLoader.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"

#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QtTest>

#include <functional>
#include <memory>

// Texts of a megabyte and more, from the catalogue or a project file, in the
// real main window: the window keeps answering (the main thread's longest
// stretch without events stays short), the report prints them whole and
// cancels inside them, and a project file holding one is refused.
class TstLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void catalogueTexts_data();
    void catalogueTexts();
    void projectFileTexts_data();
    void projectFileTexts();
    void openProgressShowsNameAsText();
    void cancelledOpenThenSave_data();
    void cancelledOpenThenSave();

private:
    std::unique_ptr<VexmarTool> newTool();
    // Runs step and what the event loop does after it; false when the main
    // thread was busy longer than kBusyLimitMs at a time meanwhile.
    bool staysResponsive(const char *what, const std::function<void()> &step);
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    int rows(VexmarTool *tool) const { return list(tool)->cameraAndLensGroups().size(); }

    RecordedDialogs m_dialogs;
};

namespace {
// The main thread's own time (OwnTime), so a loaded machine does not count;
// the freezes this guards against lasted from seconds to minutes. The
// figures themselves are the benchmark's. A sanitizer build does the same
// work several times slower (building the window with these texts takes
// 2-3 s there), so its guard is wider by that much.
#if defined(__SANITIZE_ADDRESS__)
const qint64 kBusyLimitMs = 4 * 1500;
#else
const qint64 kBusyLimitMs = 1500;
#endif

QString longText(int megabytes)
{
    // One word with no break: the hardest to wrap.
    return QString(megabytes * 1024 * 1024, QLatin1Char('W'));
}

QString pdfText(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    tool.waitForFinished(120000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QProgressDialog *shownProgress()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<QProgressDialog *>(window);
        if (progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

// The bytes of a project file whose first element called name holds text.
QByteArray withText(QByteArray file, const QByteArray &name, const QString &text)
{
    const QByteArray element = '<' + name + '>' + text.toUtf8() + "</" + name + '>';
    const int empty = file.indexOf('<' + name + "/>");
    const int start = file.indexOf('<' + name + '>');
    if (empty >= 0 && (start < 0 || empty < start))
        return file.replace(empty, name.size() + 3, element);
    const int end = file.indexOf("</" + name + '>', start);
    if (start < 0 || end < 0)
        return QByteArray();
    return file.replace(start, end + name.size() + 3 - start, element);
}
} // namespace

void TstLongTexts::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
}

void TstLongTexts::init()
{
    m_dialogs.clear();
    korrin::BaseDialog::setExecHandler(nullptr);
}

std::unique_ptr<VexmarTool> TstLongTexts::newTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    return tool;
}

bool TstLongTexts::staysResponsive(const char *what, const std::function<void()> &step)
{
    BusyMonitor monitor;
    monitor.start();
    step();
    // Paints and layouts the step left for the event loop.
    QTest::qWait(50);
    const qint64 busy = monitor.stop();
    qInfo("%s: busy at most %lld ms at a time (%lld ms of wall time)", what, busy, monitor.longestWallMs());
    return busy < kBusyLimitMs;
}

void TstLongTexts::catalogueTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<QString>("element");
    const QStringList elements{QStringLiteral("Model"), QStringLiteral("SensorSize"), QStringLiteral("LensModel")};
    for (int megabytes : {1, 10}) {
        int i = 0;
        for (const char *field : {"model", "sensor", "lens"})
            QTest::addRow("%s %d MB", field, megabytes) << QString::fromLatin1(field) << megabytes << elements.at(i++);
    }
    QTest::addRow("resolution 1 MB") << QStringLiteral("resolution") << 1 << QStringLiteral("Resolution");
    QTest::addRow("description 1 MB") << QStringLiteral("description") << 1 << QStringLiteral("CameraDescription");
    QTest::addRow("shape 1 MB") << QStringLiteral("shape") << 1 << QStringLiteral("Shape");
    QTest::addRow("lens description 1 MB") << QStringLiteral("lens description") << 1
                                           << QStringLiteral("LensDescription");
}

// The first catalogue camera, shown at start, holds the long text: in the
// input panel, the lens rows, the chooser and its lens bubble, the camera
// list's row and tooltip, the preview table, a save, the report.
void TstLongTexts::catalogueTexts()
{
    QFETCH(QString, field);
    QFETCH(int, megabytes);
    QFETCH(QString, element);
    const QString text = longText(megabytes);
    QVector<CameraItem> cameras = VexmarWidgetFixture::cameras();
    QVector<LensItem> lenses = VexmarWidgetFixture::lenses();
    std::swap(cameras[0], cameras[1]); // the bolt camera, on lenses 4 and 5, first
    CameraItem &camera = cameras[0];
    LensItem &lens = lenses[3];
    if (field == QLatin1String("model"))
        camera.model += text;
    else if (field == QLatin1String("sensor"))
        camera.sensorSize = text;
    else if (field == QLatin1String("resolution"))
        camera.resolution = text;
    else if (field == QLatin1String("description"))
        camera.description = text;
    else if (field == QLatin1String("shape"))
        camera.shape = text;
    else if (field == QLatin1String("lens"))
        lens.model += text;
    else
        lens.lensDescription = text;
    ProgramFolder folder(QStringLiteral("2"));
    const QString catalogue = folder.filePath(QStringLiteral("CameraInfo.db"));
    QFile::remove(catalogue);
    QVERIFY(CatalogueFixture::writeCatalogue(catalogue, cameras, lenses));

    std::unique_ptr<VexmarTool> tool;
    QVERIFY(staysResponsive("start", [&] { tool = newTool(); }));
    auto *panel = tool->findChild<VexmarWidget *>();
    QVERIFY(staysResponsive("add", [&] { panel->onAddCamera(); }));
    QCOMPARE(rows(tool.get()), 1);

    auto *listView = tool->findChild<QListView *>(QStringLiteral("cameraListView"));
    const QPoint row = listView->visualRect(listView->model()->index(0, 0)).center();
    QVERIFY(staysResponsive("tooltip", [&] {
        QHelpEvent help(QEvent::ToolTip, row, listView->viewport()->mapToGlobal(row));
        QCoreApplication::sendEvent(listView->viewport(), &help);
    }));
    QVERIFY(staysResponsive("row loaded into the panel", [&] { QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, row); }));

    bool chooserShown = false;
    korrin::BaseDialog::setExecHandler([&](korrin::BaseDialog *dialog) {
        dialog->show();
        QTest::qWait(50);
        // The lens bubble over the camera's first lens button.
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("tableView"));
        const QModelIndex first = view->model()->index(0, 0);
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QRect cell = view->visualRect(first.sibling(0, column));
            if (first.sibling(0, column).data(Qt::UserRole + 3).isValid() && cell.isValid()) {
                const QPoint at = cell.center();
                QTest::mouseMove(view->viewport(), at);
                QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
                QCoreApplication::sendEvent(view->viewport(), &help);
            }
        }
        QTest::qWait(20);
        chooserShown = !dialog->grab().isNull();
        return int(QDialog::Rejected);
    });
    QVERIFY(staysResponsive("chooser", [&] {
        panel->findChild<QPushButton *>(QStringLiteral("selectCameraBtn"))->click();
    }));
    QVERIFY(chooserShown);

    bool previewShown = false;
    korrin::BaseDialog::setExecHandler([&](korrin::BaseDialog *dialog) {
        dialog->show();
        QTest::qWait(50);
        previewShown = !dialog->grab().isNull();
        return int(QDialog::Rejected);
    });
    QVERIFY(staysResponsive("preview", [&] { tool->findChild<QPushButton *>(QStringLiteral("previewBtn"))->click(); }));
    QVERIFY(previewShown);
    korrin::BaseDialog::setExecHandler(nullptr);

    // Never saved cut, nor whole into a file the open would refuse: the save
    // names the text and writes nothing.
    const QString project = folder.filePath(QStringLiteral("long.vxp"));
    m_dialogs.fileAnswers << project;
    m_dialogs.messages.clear();
    QVERIFY(staysResponsive("save", [&] { tool->onSaveAs(); }));
    QCOMPARE(m_dialogs.messages,
             QStringList{QStringLiteral("Hint|The text of \"%1\" of camera 1 is longer than 65,536 characters: "
                                        "the file was not saved.")
                             .arg(element)});
    QVERIFY(!QFile::exists(project));
    QCOMPARE(rows(tool.get()), 1);

    const QString report = folder.filePath(QStringLiteral("report.pdf"));
    m_dialogs.messages.clear();
    m_dialogs.fileAnswers << report;
    if (megabytes == 1) {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(staysResponsive("report", [&] { tool->onExportCameraList(); }));
        qInfo("report: %lld ms", clock.elapsed());
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("Hint|Export report successfully!")});
        // Printed whole: the lens description is in no cell.
        const bool printed = field != QLatin1String("lens description");
        QVERIFY(pdfText(report).count(QLatin1Char('W')) >= (printed ? text.size() : 0));
        return;
    }
    // Ten megabytes: the progress dialog shows, and its Cancel ends the
    // export inside the row, writing nothing and saying nothing.
    OwnTime sinceCancel;
    bool cancelled = false;
    QTimer cancel;
    cancel.setInterval(20);
    connect(&cancel, &QTimer::timeout, [&] {
        if (QProgressDialog *progress = shownProgress()) {
            cancel.stop();
            cancelled = true;
            sinceCancel.start();
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        }
    });
    cancel.start();
    QVERIFY(staysResponsive("cancelled report", [&] { tool->onExportCameraList(); }));
    QVERIFY(cancelled);
    const qint64 cancelMs = sinceCancel.elapsedMs();
    qInfo("cancel took %lld ms", cancelMs);
    QVERIFY(cancelMs < kBusyLimitMs);
    QVERIFY(!QFile::exists(report));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TstLongTexts::projectFileTexts_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("length");
    const int megabyte = 1024 * 1024;
    for (const char *element : {"uuid", "GroupNo", "Model", "Shape", "SensorSize", "Resolution", "CameraPicture",
                                "CameraDescription", "SupportiveLens", "VisibleSensorSize", "VisibleResolution",
                                "Height", "LensDescription", "LensModel", "LensType", "ObjectDistance",
                                "RotationAngle", "ZoomLevel"})
        QTest::addRow("%s 1 MB", element) << QByteArray(element) << megabyte;
    for (const char *element : {"Model", "SensorSize", "LensModel"})
        QTest::addRow("%s 10 MB", element) << QByteArray(element) << 10 * megabyte;
    QTest::newRow("Model at the bound") << QByteArray("Model") << ProjectFile::MaxTextLength;
    QTest::newRow("Model past the bound") << QByteArray("Model") << ProjectFile::MaxTextLength + 1;
}

// A file with a text no real camera has is refused as it is read, off the
// main thread; one at the bound opens and is shown, saved and printed whole.
void TstLongTexts::projectFileTexts()
{
    QFETCH(QByteArray, element);
    QFETCH(int, length);
    ProgramFolder folder(QStringLiteral("2"));
    auto tool = newTool();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString normal = folder.filePath(QStringLiteral("normal.vxp"));
    m_dialogs.fileAnswers << normal;
    tool->onSaveAs();
    QFile file(normal);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text(length, QLatin1Char('7'));
    const QByteArray bytes = withText(file.readAll(), element, text);
    QVERIFY(!bytes.isEmpty());
    const QString path = folder.filePath(QStringLiteral("long.vxp"));
    QFile longFile(path);
    QVERIFY(longFile.open(QIODevice::WriteOnly));
    longFile.write(bytes);
    longFile.close();

    tool->findChild<VexmarWidget *>()->onAddCamera();
    m_dialogs.messages.clear();
    QVERIFY(staysResponsive("open", [&] { tool->openFile(path); }));
    if (length > ProjectFile::MaxTextLength) {
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("Hint|Import failed!")});
        QCOMPARE(rows(tool.get()), 2);
        QCOMPARE(list(tool.get())->filePath(), normal);
        return;
    }
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(rows(tool.get()), 1);
    QCOMPARE(list(tool.get())->cameraAndLensGroups().first().cameraItem.model, text);
    auto *listView = tool->findChild<QListView *>(QStringLiteral("cameraListView"));
    const QPoint row = listView->visualRect(listView->model()->index(0, 0)).center();
    QVERIFY(staysResponsive("tooltip", [&] {
        QHelpEvent help(QEvent::ToolTip, row, listView->viewport()->mapToGlobal(row));
        QCoreApplication::sendEvent(listView->viewport(), &help);
    }));
    const QString again = folder.filePath(QStringLiteral("again.vxp"));
    m_dialogs.fileAnswers << again << folder.filePath(QStringLiteral("report.pdf"));
    QVERIFY(staysResponsive("save", [&] { tool->onSaveAs(); }));
    QFile savedAgain(again);
    QVERIFY(savedAgain.open(QIODevice::ReadOnly));
    QVERIFY(savedAgain.readAll().contains(text.toUtf8()));
    QVERIFY(staysResponsive("report", [&] { tool->onExportCameraList(); }));
    QVERIFY(pdfText(folder.filePath(QStringLiteral("report.pdf"))).count(QLatin1Char('7')) >= length);
}

// The open's progress dialog names the file as it is: markup in a name is
// shown, not obeyed.
void TstLongTexts::openProgressShowsNameAsText()
{
    ProgramFolder folder(QStringLiteral("2"));
    auto tool = newTool();
    const QString path = folder.filePath(QStringLiteral("<b>site.vxp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Large enough to be read while the event loop runs.
    const QByteArray group = "<CameraAndLensGroup>" + QByteArray("<Tilt>1</Tilt>").repeated(60) + "</CameraAndLensGroup>";
    file.write("<DrovVexmarTool><Version>2.0.0.1</Version><SavedTime/><MapInformation/><CameraList>"
               + group.repeated(10000) + "</CameraList></DrovVexmarTool>");
    file.close();

    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(window)) {
                const QLabel *label = progress->findChild<QLabel *>();
                shown = label->text();
                format = label->textFormat();
                progress->cancel();
            }
        }
    });
    tool->openFile(path);
    QCOMPARE(shown, QStringLiteral("Opening <b>site.vxp ..."));
    QCOMPARE(format, Qt::PlainText);
}

void TstLongTexts::cancelledOpenThenSave_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray attributes = "<DrovVexmarTool";
    for (int i = 0; i < 200000; ++i)
        attributes += " k" + QByteArray::number(i) + "=\"1\"";
    QTest::newRow("200,000 attributes, 2 MB") << attributes + "/>";
    QByteArray hidden = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><DrovVexmarTool";
    for (int i = 0; i < 40000; ++i)
        hidden += " k" + QByteArray::number(i) + "+AD0AIg-1+ACI-";
    QTest::newRow("UTF-7, 40,000 attributes") << hidden + "/>";
    const QByteArray group = "<CameraAndLensGroup>" + QByteArray("<Tilt>1</Tilt>").repeated(60) + "</CameraAndLensGroup>";
    QTest::newRow("10,000 cameras") << "<DrovVexmarTool><Version>2.0.0.1</Version><SavedTime/><MapInformation/>"
                                       "<CameraList>"
                                           + group.repeated(10000) + "</CameraList></DrovVexmarTool>";
}

// Cancel asks the read to stop, so the file thread is free at once for the
// save pressed next; the open project stays as it was, with no message.
void TstLongTexts::cancelledOpenThenSave()
{
    QFETCH(QByteArray, content);
    ProgramFolder folder(QStringLiteral("2"));
    auto tool = newTool();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString path = folder.filePath(QStringLiteral("cancelled.vxp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // The read waits until the open has returned cancelled, so that it runs
    // after the cancel.
    QSemaphore cancelled;
    bool stopAskedFor = false;
    ProjectLoader::setBeforeReadHook([&](const std::function<bool()> &stopRequested) {
        cancelled.acquire();
        stopAskedFor = stopRequested();
    });
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(window))
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        }
    });
    tool->openFile(path);
    cancelled.release();
    QCOMPARE(rows(tool.get()), 1);
    QVERIFY(m_dialogs.messages.isEmpty());

    const QString saved = folder.filePath(QStringLiteral("saved.vxp"));
    m_dialogs.fileAnswers << saved;
    tool->onSaveAs();
    ProjectLoader::setBeforeReadHook(nullptr);
    QVERIFY(stopAskedFor);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("Hint|Save the file successfully!")});
    QVERIFY(QFileInfo(saved).size() > 0);
    QCOMPARE(rows(tool.get()), 1);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstLongTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_longtexts.moc"
