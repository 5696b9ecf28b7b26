#include "VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "FileDialog.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "InstallWidgetView.h"
#include "AdaptiveSBox.h"
#include "MapShowWidget.h"
#include "MapWidget.h"
#include "MonitorMainWindow.h"
#include "ProgramFolder.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "ProjectSaver.h"
#include "StandardWidget.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"

#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSemaphore>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// The main window: where its parts sit, the sliding camera list, its wiring,
// and the project commands with their questions answered by the test.
class TstVexmarTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void attachButtonSlides();
    void wiringReachesEveryPart();
    void newAndOpenOnCleanProjectAskNothing();
    void newOverChanges_data();
    void newOverChanges();
    void openStopsWhenTheSaveFails();
    void saveKeepsFlagsWhenTheWriteFails();
    void saveAsAddsSuffix();
    void damagedFileLeavesProjectAlone_data();
    void damagedFileLeavesProjectAlone();
    void cancelledOpenKeepsProjectSilently();
    void closeAsksTheRightQuestion();
    void commandsDoNotRunInsideEachOther();
    void roundTripThroughTheMap();
    void editWhileSavingStaysUnsaved();
    void saveRefusesInputUntilWritten();
    void exportsWithoutMap();
    void cancelledExportWritesNothing();
    void reportNumbersCamerasAsTheListDoes();
    void picksShowWhatAFullRepaintShows_data();
    void picksShowWhatAFullRepaintShows();
    void addStopsAtTheProjectBound();
    void projectOfLongTextsSavesAndOpens();
    void closeRefusingToSaveEndsAtOnce(); // last: it quits the application

private:
    std::unique_ptr<VexmarTool> newTool();
    void addCameras(VexmarTool *tool, int count);
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    int rows(VexmarTool *tool) const { return list(tool)->cameraAndLensGroups().size(); }

    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_questions;
    QStringList m_messages;
    QStringList m_fileDialogs;
    // How the next questions are answered: true accepts, false presses cancel.
    QList<bool> m_answers;
    QStringList m_fileAnswers;
    QStringList m_connectFailures;
};

namespace {
QStringList *connectFailures = nullptr;

// Every place a widget is moved to, in order.
class PositionRecorder : public QObject
{
public:
    QVector<int> xs;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            xs.append(static_cast<QWidget *>(watched)->x());
        return false;
    }
};

// A PDF's text as poppler's pdftotext lays it out.
QString pdfText(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The first picture of a PDF, taken out with poppler's pdfimages.
QImage firstPdfPicture(const QString &pdf, const QString &folder)
{
    QDir().mkpath(folder);
    QProcess tool;
    tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, QDir(folder).filePath(QStringLiteral("p"))});
    tool.waitForFinished(60000);
    const QStringList pictures = QDir(folder).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
    return pictures.isEmpty() ? QImage() : QImage(QDir(folder).filePath(pictures.first()));
}

void recordConnectFailures(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (connectFailures && message.contains(QLatin1String("connect failure!")))
        connectFailures->append(message);

}
} // namespace

void TstVexmarTool::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    connectFailures = &m_connectFailures;
    qInstallMessageHandler(recordConnectFailures);
    korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return 0;
    });
    korrin::BaseDialog::setExecHandler([this](korrin::BaseDialog *dialog) {
        const auto *label = qobject_cast<QLabel *>(dialog->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
        QString text;
        for (QLabel *candidate : dialog->findChildren<QLabel *>()) {
            if (candidate->text() != dialog->title() && !candidate->text().isEmpty())
                text = candidate->text();
        }
        Q_UNUSED(label)
        m_questions << dialog->title() + QLatin1Char('|') + text;
        const bool accept = m_answers.isEmpty() ? false : m_answers.takeFirst();
        (accept ? dialog->okButton() : dialog->cancelButton())->click();
        return accept ? QDialog::Accepted : QDialog::Rejected;
    });
    korrin::FileDialog::setHandler([this](korrin::FileDialog::Mode, const QString &caption, const QString &) {
        m_fileDialogs << caption;
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });
}

void TstVexmarTool::init()
{
    m_folder.reset();
    m_folder.reset(new ProgramFolder(QStringLiteral("2")));
    m_questions.clear();
    m_messages.clear();
    m_fileDialogs.clear();
    m_answers.clear();
    m_fileAnswers.clear();
}

void TstVexmarTool::cleanup()
{
    m_folder.reset();
}

std::unique_ptr<VexmarTool> TstVexmarTool::newTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QTest::qWait(50);
    return tool;
}

void TstVexmarTool::addCameras(VexmarTool *tool, int count)
{
    for (int i = 0; i < count; ++i)
        tool->findChild<VexmarWidget *>()->onAddCamera();
}

void TstVexmarTool::layout()
{
    m_connectFailures.clear();
    auto tool = newTool();
    QVERIFY2(m_connectFailures.isEmpty(), qPrintable(m_connectFailures.join(QLatin1Char('\n'))));
    QCOMPARE(tool->size(), QSize(1280, 800));
    QCOMPARE(list(tool.get())->geometry(), QRect(970, 80, 300, 525));
    QCOMPARE(tool->findChild<MonitorMainWindow *>()->geometry(), QRect(970, 615, 300, 180));
    QCOMPARE(tool->findChild<QToolButton *>(QStringLiteral("AttachBtn_Right"))->pos(), QPoint(952, 317));
    QCOMPARE(tool->findChild<QStatusBar *>()->pos(), QPoint(1265, 786));
    QCOMPARE(tool->findChild<QWidget *>(QStringLiteral("RightBorder"))->geometry(), QRect(1279, 0, 1, 800));
    QCOMPARE(tool->findChild<QWidget *>(QStringLiteral("BottomBorder"))->geometry(), QRect(0, 799, 1280, 1));
    // The side view lives on the product page, not as a window of its own.
    QVERIFY(tool->isAncestorOf(tool->findChild<InstallViewWidget *>()));
}

void TstVexmarTool::attachButtonSlides()
{
    auto tool = newTool();
    QToolButton *button = tool->findChild<QToolButton *>(QStringLiteral("AttachBtn_Right"));
    button->click();
    QTRY_COMPARE(list(tool.get())->pos(), QPoint(1270, 80));
    QCOMPARE(button->objectName(), QStringLiteral("AttachBtn_Left"));
    QTRY_COMPARE(button->pos(), QPoint(1252, 317));

    tool->resize(1400, 800);
    QTest::qWait(20);
    QCOMPARE(list(tool.get())->pos(), QPoint(1390, 80));
    tool->resize(1280, 800);

    // A second click in the middle of a slide still ends with the button
    // beside the list; the slide it interrupts stops, so the list moves one
    // way only from then on.
    button->click();
    QTest::qWait(150);
    button->click();
    PositionRecorder positions;
    list(tool.get())->installEventFilter(&positions);
    QTest::qWait(300);
    list(tool.get())->removeEventFilter(&positions);
    QVERIFY(positions.xs.size() > 2);
    QVERIFY2(std::is_sorted(positions.xs.cbegin(), positions.xs.cend()),
             qPrintable(QString::number(positions.xs.size())));
    button->click();
    QTRY_COMPARE(list(tool.get())->pos(), QPoint(970, 80));
    QTRY_COMPARE(button->pos(), QPoint(952, 317));
    QCOMPARE(button->objectName(), QStringLiteral("AttachBtn_Right"));
    QTest::qWait(600);
    QCOMPARE(button->pos(), QPoint(952, 317));
}

void TstVexmarTool::wiringReachesEveryPart()
{
    m_folder.reset(); // the old folder's end resets the program folder
    m_folder.reset(new ProgramFolder(QStringLiteral("1")));
    m_connectFailures.clear();
    auto tool = newTool();
    QVERIFY2(m_connectFailures.isEmpty(), qPrintable(m_connectFailures.join(QLatin1Char('\n'))));
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    CameraListWidget *cameraList = list(tool.get());
    MapWidget *map = tool->findChild<MapWidget *>();
    auto *heightBox = panel->findChild<AdaptiveSBox *>(QStringLiteral("installationHeightSpinBox"));
    auto *scene = tool->findChild<InstallWidgetScene *>();
    QVERIFY(heightBox && scene);
    QTRY_VERIFY_WITH_TIMEOUT(tool->findChild<MapShowWidget *>()->isLoaded(), 30000);

    // The unit switch reaches the panel, the list, the side view and the preview.
    auto *british = tool->findChild<StandardWidget *>()->findChildren<QAbstractButton *>().last();
    british->click();
    QCOMPARE(cameraList->measureSystem(), British);
    bool panelInFeet = false;
    for (QLabel *label : panel->findChildren<QLabel *>())
        panelInFeet = panelInFeet || label->text().contains(QStringLiteral("(ft)"));
    QVERIFY(panelInFeet);
    QCOMPARE(int(scene->measureSystem()), int(British));
    bool previewInFeet = false;
    for (QLabel *label : tool->findChild<MonitorMainWindow *>()->findChildren<QLabel *>())
        previewInFeet = previewInFeet || label->text().contains(QStringLiteral("ft"));
    QVERIFY(previewInFeet);
    tool->findChild<StandardWidget *>()->findChildren<QAbstractButton *>().first()->click();

    // Add reaches the list, then the map; each camera its own height.
    heightBox->setShownValueAndNotify(4.0);
    addCameras(tool.get(), 1);
    heightBox->setShownValueAndNotify(7.5);
    addCameras(tool.get(), 1);
    const QVector<CameraAndLensGroup> groups = cameraList->cameraAndLensGroups();
    QCOMPARE(groups.size(), 2);
    QVERIFY(!cameraList->isSaved());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            int placed = 0;
            for (const CameraMapInfo &record : map->mapInfoStruct().cameraMapInfos)
                placed += record.id == groups.at(0).id || record.id == groups.at(1).id;
            return placed == 2;
        }(),
        20000);

    // Choosing a list row shows its group in the panel (and so in the side view).
    auto *view = cameraList->findChild<QListView *>();
    view->setCurrentIndex(view->model()->index(0, 0));
    cameraList->onSelectCamera(view->model()->index(0, 0));
    QCOMPARE(heightBox->metricValue(), 4.0);

    // A drag in the side view comes back as typed input.
    auto *sideView = tool->findChild<InstallViewWidget *>();
    QMetaObject::invokeMethod(sideView, "signalCameraHeightChanged", Q_ARG(double, 9.0));
    QCOMPARE(heightBox->metricValue(), 9.0);

    // The map's camera pick selects that camera's row in the list.
    QMetaObject::invokeMethod(map, "signalSelectedCameraChanged", Q_ARG(QString, groups.at(1).id));
    QCOMPARE(view->currentIndex().row(), 1);
    QVERIFY(m_connectFailures.isEmpty());
}

void TstVexmarTool::newAndOpenOnCleanProjectAskNothing()
{
    auto tool = newTool();
    tool->onCreateNewCameraList();
    tool->onImportFile();
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(m_fileDialogs, QStringList{QStringLiteral("Open file")});
}

void TstVexmarTool::newOverChanges_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<bool>("cleanAfter");
    QTest::newRow("without saving") << QList<bool>{false} << QString() << 0 << true;
    QTest::newRow("save cancelled") << QList<bool>{true} << QString() << 1 << false;
    QTest::newRow("saved") << QList<bool>{true} << QStringLiteral("new project") << 0 << true;
}

void TstVexmarTool::newOverChanges()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, savePath);
    QFETCH(int, rowsAfter);
    QFETCH(bool, cleanAfter);
    auto tool = newTool();
    addCameras(tool.get(), 1);
    m_answers = answers;
    if (!savePath.isEmpty())
        m_fileAnswers << m_folder->filePath(savePath);
    tool->onCreateNewCameraList();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the file?")});
    QCOMPARE(rows(tool.get()), rowsAfter);
    QCOMPARE(list(tool.get())->isSaved(), cleanAfter);
    QVERIFY(!list(tool.get())->hasFile());
    if (!savePath.isEmpty())
        QVERIFY(QFile::exists(m_folder->filePath(savePath + QStringLiteral(".vxp"))));
    if (rowsAfter == 0) {
        // The new project numbers its cameras from 1 again.
        addCameras(tool.get(), 1);
        QCOMPARE(list(tool.get())->cameraAndLensGroups().constFirst().groupNo, 1);
    }
}

// Opening over changes whose save failed would lose them: the open stops.
void TstVexmarTool::openStopsWhenTheSaveFails()
{
    auto tool = newTool();
    addCameras(tool.get(), 1);
    m_answers << true;
    m_fileAnswers << m_folder->filePath(QStringLiteral("missing/site.vxp")); // no such folder: the write fails
    tool->onImportFile();
    QCOMPARE(m_fileDialogs, QStringList{QStringLiteral("Save file")});
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Save file failed!")});
    QCOMPARE(rows(tool.get()), 1);
}

void TstVexmarTool::saveKeepsFlagsWhenTheWriteFails()
{
    auto tool = newTool();
    addCameras(tool.get(), 1);
    const QString path = m_folder->filePath(QStringLiteral("site.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Save the file successfully!")});
    QVERIFY(list(tool.get())->isSaved());
    QCOMPARE(list(tool.get())->filePath(), path);
    const QByteArray saved = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // The file turns into a folder: the next save fails and says so; the
    // project stays dirty and nothing of the old content is half-written.
    addCameras(tool.get(), 1);
    QFile::rename(path, path + QStringLiteral(".old"));
    QDir().mkpath(path);
    m_messages.clear();
    tool->onSaveFile();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Save file failed!")});
    QVERIFY(!list(tool.get())->isSaved());
    QFile old(path + QStringLiteral(".old"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), saved);
}

void TstVexmarTool::saveAsAddsSuffix()
{
    auto tool = newTool();
    addCameras(tool.get(), 2);
    m_fileAnswers << m_folder->filePath(QStringLiteral("plan"));
    tool->onSaveAs();
    QCOMPARE(m_fileDialogs, QStringList{QStringLiteral("Save As")});
    QCOMPARE(list(tool.get())->filePath(), m_folder->filePath(QStringLiteral("plan.vxp")));
    QVERIFY(list(tool.get())->isSaved());

    // It opens again in a fresh window with the same groups.
    const QVector<CameraAndLensGroup> before = list(tool.get())->cameraAndLensGroups();
    tool.reset();
    auto fresh = newTool();
    QVERIFY(fresh->importFile(m_folder->filePath(QStringLiteral("plan.vxp"))));
    const QVector<CameraAndLensGroup> after = list(fresh.get())->cameraAndLensGroups();
    QCOMPARE(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(after.at(i).id, before.at(i).id);
        QCOMPARE(after.at(i).groupNo, before.at(i).groupNo);
        QCOMPARE(after.at(i).cameraItem.model, before.at(i).cameraItem.model);
    }
    QVERIFY(list(fresh.get())->isSaved());
}

namespace {
QByteArray projectWithCameraList(const QByteArray &cameraList)
{
    return "<DrovVexmarTool><Version>2.0.0.1</Version><SavedTime/><MapInformation/><CameraList>"
           + cameraList + "</CameraList></DrovVexmarTool>";
}
} // namespace

void TstVexmarTool::damagedFileLeavesProjectAlone_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: a named pipe
    QTest::addColumn<int>("opened");       // rows after the open, -1 when refused
    QByteArray distinctNames;
    for (int i = 0; i < 5000; ++i)
        distinctNames += "<Unknown" + QByteArray::number(i) + "/>";
    QTest::newRow("truncated") << QByteArray("<DrovVexmarTool><Version>2") << -1;
    QTest::newRow("empty groups past the bound") << projectWithCameraList(QByteArray("<a/>").repeated(10001)) << -1;
    QTest::newRow("named pipe") << QByteArray() << -1;
    // Sound but for its encoding: read only as UTF-8, UTF-16 or UTF-32.
    QTest::newRow("declared UTF-7") << "<?xml version=\"1.0\" encoding=\"UTF-7\"?>"
                                           + projectWithCameraList("<CameraAndLensGroup/>")
                                    << -1;
    QTest::newRow("empty groups at the bound") << projectWithCameraList(QByteArray("<a/>").repeated(10000)) << 10000;
    QTest::newRow("distinct names")
        << projectWithCameraList("<CameraAndLensGroup>" + distinctNames + "</CameraAndLensGroup>") << 1;
}

// A file that is no project, or holds more cameras than a project may, is
// refused without a hang; the open project stays.
void TstVexmarTool::damagedFileLeavesProjectAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, opened);
    auto tool = newTool();
    addCameras(tool.get(), 2);
    const QString path = m_folder->filePath(QStringLiteral("damaged.vxp"));
    if (bytes.isEmpty()) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    tool->openFile(path);
    if (opened < 0) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Import failed!")});
        QCOMPARE(rows(tool.get()), 2);
        QVERIFY(!list(tool.get())->hasFile());
    } else {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(rows(tool.get()), opened);
        QCOMPARE(list(tool.get())->filePath(), path);
    }
}

// Cancelling the progress dialog of a long read keeps the open project and
// says nothing: nothing failed.
void TstVexmarTool::cancelledOpenKeepsProjectSilently()
{
    auto tool = newTool();
    addCameras(tool.get(), 2);
    const QString path = m_folder->filePath(QStringLiteral("large.vxp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray group = "<CameraAndLensGroup>" + QByteArray("<Tilt>1</Tilt>").repeated(60) + "</CameraAndLensGroup>";
    file.write(projectWithCameraList(group.repeated(10000)));
    file.close();

    bool cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(widget);
            if (progress && progress->findChild<QPushButton *>()) {
                progress->findChild<QPushButton *>()->click();
                cancelled = true;
            }
        }
    });
    tool->openFile(path);
    QVERIFY(cancelled);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(rows(tool.get()), 2);
    QVERIFY(!list(tool.get())->hasFile());
}

void TstVexmarTool::closeAsksTheRightQuestion()
{
    auto tool = newTool();
    m_answers << true;
    tool->onCloseApp();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Exit|Exit the Quorvel software?")});
    QVERIFY(!tool->isVisible()); // accepted: the top-level window closed

    tool->show();
    addCameras(tool.get(), 1);
    m_questions.clear();
    m_answers << true; // save, but the file dialog is cancelled: the program stays
    tool->onCloseApp();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the file?")});
    QVERIFY(tool->isVisible());
    QVERIFY(!list(tool.get())->isSaved());
}

// With a file, the question names it; its cancel button ends the program at
// once, without saving and without the exit question. The quit leaves every
// later event loop ended at once (the map's waits too), so this runs last.
void TstVexmarTool::closeRefusingToSaveEndsAtOnce()
{
    auto tool = newTool();
    const QString path = m_folder->filePath(QStringLiteral("kept.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    const QByteArray saved = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    addCameras(tool.get(), 1);
    m_answers << false;
    QEventLoop running; // a quit ends it with 0
    QTimer::singleShot(0, tool.get(), [&] { tool->onCloseApp(); });
    QTimer::singleShot(1500, &running, [&] { running.exit(1); });
    QCOMPARE(running.exec(), 0);
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the change to %1?").arg(path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

// The map's waits let input in while a command runs; a second command
// started meanwhile does nothing.
void TstVexmarTool::commandsDoNotRunInsideEachOther()
{
    auto tool = newTool();
    addCameras(tool.get(), 2);
    VexmarTool *raw = tool.get();
    korrin::FileDialog::setHandler([&](korrin::FileDialog::Mode, const QString &caption, const QString &) {
        m_fileDialogs << caption;
        raw->onCreateNewCameraList();
        raw->onSaveAs();
        return m_folder->filePath(QStringLiteral("during.vxp"));
    });
    tool->onSaveFile();
    korrin::FileDialog::setHandler([this](korrin::FileDialog::Mode, const QString &caption, const QString &) {
        m_fileDialogs << caption;
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });
    QCOMPARE(m_fileDialogs, QStringList{QStringLiteral("Save file")});
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(rows(tool.get()), 2);
    QVERIFY(list(tool.get())->isSaved());
}

// With the real map page: positions saved with the project come back.
void TstVexmarTool::roundTripThroughTheMap()
{
    m_folder.reset(); // the old folder's end resets the program folder
    m_folder.reset(new ProgramFolder(QStringLiteral("1")));
    const QString path = m_folder->filePath(QStringLiteral("mapped.vxp"));
    MapInformationStruct saved;
    {
        auto tool = newTool();
        MapWidget *map = tool->findChild<MapWidget *>();
        QTRY_VERIFY_WITH_TIMEOUT(tool->findChild<MapShowWidget *>()->isLoaded(), 30000);
        addCameras(tool.get(), 3);
        QTest::qWait(500);
        saved = map->mapInfoStruct();
        m_fileAnswers << path;
        tool->onSaveFile();
        QVERIFY(QFile::exists(path));
    }
    auto tool = newTool();
    MapWidget *map = tool->findChild<MapWidget *>();
    QVERIFY(tool->importFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(!map->isImportPending(), 20000);
    QTest::qWait(500);
    const MapInformationStruct restored = map->mapInfoStruct();
    const QVector<CameraAndLensGroup> groups = list(tool.get())->cameraAndLensGroups();
    QCOMPARE(groups.size(), 3);
    for (const CameraAndLensGroup &group : groups) {
        const auto find = [&](const MapInformationStruct &state) {
            for (const CameraMapInfo &record : state.cameraMapInfos) {
                if (record.id == group.id)
                    return record;
            }
            return CameraMapInfo();
        };
        QCOMPARE(find(restored).cameraCenterPointX, find(saved).cameraCenterPointX);
        QCOMPARE(find(restored).cameraCenterPointY, find(saved).cameraCenterPointY);
        QCOMPARE(find(restored).rotationAngle, find(saved).rotationAngle);
        QVERIFY(!find(restored).id.isEmpty());
    }
}

// A camera added while the save waits for the map is not in the file: the
// project stays unsaved, so closing still asks.
void TstVexmarTool::editWhileSavingStaysUnsaved()
{
    m_folder.reset(); // the old folder's end resets the program folder
    m_folder.reset(new ProgramFolder(QStringLiteral("1")));
    auto tool = newTool();
    QTRY_VERIFY_WITH_TIMEOUT(tool->findChild<MapShowWidget *>()->isLoaded(), 30000);
    addCameras(tool.get(), 1);
    const QString path = m_folder->filePath(QStringLiteral("busy.vxp"));
    m_fileAnswers << path;
    QTimer::singleShot(0, tool.get(), [&] { addCameras(tool.get(), 1); });
    tool->onSaveFile();
    // (A busy machine may add that the map did not answer in time.)
    QVERIFY(m_messages.contains(QStringLiteral("Hint|Save the file successfully!")));
    QCOMPARE(rows(tool.get()), 2);
    QCOMPARE(list(tool.get())->filePath(), path);
    QVERIFY(!list(tool.get())->isSaved());

    // New and closing do not go on over such an edit: it would be lost.
    m_answers << true;
    QTimer::singleShot(0, tool.get(), [&] { addCameras(tool.get(), 1); });
    tool->onCreateNewCameraList();
    QCOMPARE(rows(tool.get()), 3);
    QVERIFY(!list(tool.get())->isSaved());
    m_answers << true;
    QEventLoop running; // a quit would end it with 0
    QTimer::singleShot(0, tool.get(), [&] {
        QTimer::singleShot(0, tool.get(), [&] { addCameras(tool.get(), 1); });
        tool->onCloseApp();
    });
    QTimer::singleShot(1500, &running, [&] { running.exit(1); });
    QCOMPARE(running.exec(), 1);
    QCOMPARE(rows(tool.get()), 4);

    // Saved again with nothing going on, it is clean.
    tool->onSaveFile();
    QVERIFY(list(tool.get())->isSaved());
    auto fresh = newTool();
    QVERIFY(fresh->importFile(path));
    QCOMPARE(rows(fresh.get()), 4);
}

// The file is written on a worker (held there by the test): meanwhile the
// window refuses a click on Add, before and after the progress shows, and the
// file holds the project as it was when the save began. Afterwards the same
// click adds a camera.
void TstVexmarTool::saveRefusesInputUntilWritten()
{
    auto tool = newTool();
    addCameras(tool.get(), 2);
    const QString path = m_folder->filePath(QStringLiteral("held.vxp"));
    m_fileAnswers << path;
    auto *add = tool->findChild<QPushButton *>(QStringLiteral("addBtn"));
    QVERIFY(add);
    QSemaphore writerHeld;
    QSemaphore writerGoes;
    ProjectSaver::setBeforeWriteHook([&] {
        writerHeld.release();
        writerGoes.acquire();
    });
    int rowsWhileWriting = -1;
    bool fileWhileWriting = true;
    QString progressShown;
    QTimer::singleShot(0, tool.get(), [&] {
        if (writerHeld.tryAcquire(1, 30000)) {
            QTest::mouseClick(add, Qt::LeftButton);
            QTest::keyClick(tool.get(), Qt::Key_F1);
            // A write that goes on shows its progress, and input stays refused.
            QElapsedTimer waited;
            waited.start();
            while (progressShown.isEmpty() && waited.elapsed() < 30000) {
                QTest::qWait(20);
                for (QProgressDialog *dialog : tool->findChildren<QProgressDialog *>()) {
                    if (dialog->isVisible())
                        progressShown = dialog->labelText();
                }
            }
            QTest::mouseClick(add, Qt::LeftButton);
            rowsWhileWriting = rows(tool.get());
            fileWhileWriting = QFile::exists(path);
        }
        writerGoes.release();
    });
    tool->onSaveFile();
    ProjectSaver::setBeforeWriteHook(nullptr);

    QCOMPARE(rowsWhileWriting, 2);
    QVERIFY(!fileWhileWriting);
    QCOMPARE(progressShown, QStringLiteral("Saving held.vxp ..."));
    for (QProgressDialog *dialog : tool->findChildren<QProgressDialog *>())
        QVERIFY(!dialog->isVisible());
    QCOMPARE(m_messages, QStringList{QStringLiteral("Hint|Save the file successfully!")});
    QCOMPARE(rows(tool.get()), 2);
    QVERIFY(list(tool.get())->isSaved());
    auto reopened = newTool();
    QVERIFY(reopened->importFile(path));
    QCOMPARE(rows(reopened.get()), 2);

    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(rows(tool.get()), 3);
}

// With no map page the report takes the side view's picture and completes;
// a report that cannot be written says so instead of claiming success.
void TstVexmarTool::exportsWithoutMap()
{
    auto tool = newTool();
    addCameras(tool.get(), 3);
    const QString report = m_folder->filePath(QStringLiteral("report"));
    m_fileAnswers << report << m_folder->filePath(QStringLiteral("missing/report.pdf"))
                  << m_folder->filePath(QStringLiteral("picture.pdf"));
    tool->onExportCameraList();
    QVERIFY(QFileInfo(report + QStringLiteral(".pdf")).size() > 0);
    tool->onExportCameraList();
    tool->onExportPic();
    QCOMPARE(m_messages, (QStringList{QStringLiteral("Hint|Export report successfully!"),
                                      QStringLiteral("Hint|Export report failed!")}));
    QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("picture.pdf"))).size() > 0);
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("temp.png"))));

    // The map page shown without a map: the report still pictures the side
    // view, not the blank map area.
    tool->findChild<QAbstractButton *>(QStringLiteral("MapBtn"))->click();
    const QString mapPageReport = m_folder->filePath(QStringLiteral("map page.pdf"));
    m_fileAnswers << mapPageReport;
    tool->onExportCameraList();
    const QImage picture = firstPdfPicture(mapPageReport, m_folder->filePath(QStringLiteral("pictures")));
    QVERIFY(!picture.isNull());
    // Drawn for print: as large as the page's picture area at print resolution.
    const QSize view = tool->findChild<InstallViewWidget *>()->view()->size();
    QCOMPARE(picture.size(), view.scaled(CameraReport::printPictureSize(), Qt::KeepAspectRatio));
    QVERIFY(picture.width() > view.width());
    // A blank map area is nearly all one colour; the side view is not.
    QHash<QRgb, int> colours;
    int samples = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4, ++samples)
            ++colours[picture.pixel(x, y)];
    }
    const int commonest = *std::max_element(colours.cbegin(), colours.cend());
    QVERIFY2(commonest < samples * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(commonest).arg(samples)));
}

// Cancel in the export's progress dialog: no file, and no word of failure.
void TstVexmarTool::cancelledExportWritesNothing()
{
    auto tool = newTool();
    addCameras(tool.get(), 3);
    const QString path = m_folder->filePath(QStringLiteral("cancelled.pdf"));
    m_fileAnswers << path;
    bool cancelled = false;
    QTimer::singleShot(0, tool.get(), [&cancelled] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(window)) {
                progress->cancel();
                cancelled = true;
            }
        }
    });
    tool->onExportCameraList();
    QVERIFY(cancelled);
    QVERIFY(!QFile::exists(path));
    QVERIFY(m_messages.isEmpty());
}

// After a deletion the report's ID column carries the numbers the list and
// the map label the cameras with, in the list's order.
void TstVexmarTool::reportNumbersCamerasAsTheListDoes()
{
    auto tool = newTool();
    addCameras(tool.get(), 5);
    auto *view = list(tool.get())->findChild<QListView *>();
    view->setCurrentIndex(view->model()->index(2, 0));
    list(tool.get())->onDeleteCamera();
    view->setCurrentIndex(view->model()->index(0, 0));
    list(tool.get())->onDeleteCamera();
    addCameras(tool.get(), 1);
    QList<int> listed;
    for (const CameraAndLensGroup &group : list(tool.get())->cameraAndLensGroups())
        listed << group.groupNo;
    QCOMPARE(listed, (QList<int>{2, 4, 5, 6}));

    const QString report = m_folder->filePath(QStringLiteral("numbers.pdf"));
    m_fileAnswers << report;
    tool->onExportCameraList();
    QList<int> reported;
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+Common Camera\\s"),
                                 QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(pdfText(report)); match.hasNext();)
        reported << match.next().captured(1).toInt();
    QCOMPARE(reported, listed);
}

void TstVexmarTool::picksShowWhatAFullRepaintShows_data()
{
    QTest::addColumn<bool>("skin");
    QTest::newRow("plug-in skin") << true;
    QTest::newRow("no skin") << false;
}

// A pick repaints only what it changes: the panels over the side view are
// left out of its repaints. What the window shows after each pick, from the
// list and from the map, is what painting it all again shows, and the input
// panel holds the picked camera.
void TstVexmarTool::picksShowWhatAFullRepaintShows()
{
    QFETCH(bool, skin);
    auto tool = newTool();
    if (skin) {
        QFile styleSheet(QStringLiteral(":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss"));
        QVERIFY(styleSheet.open(QIODevice::ReadOnly));
        tool->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    }
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(14);
    list(tool.get())->setCameraAndLensGroups(groups);
    auto *view = list(tool.get())->findChild<QListView *>(QStringLiteral("cameraListView"));
    auto *height = tool->findChild<AdaptiveSBox *>(QStringLiteral("installationHeightSpinBox"));
    QVERIFY(view && height);
    QScreen *screen = QGuiApplication::primaryScreen();
    const auto shown = [&] { return screen->grabWindow(tool->winId()).toImage(); };
    // Every kind of camera after every other, then back to the first.
    const QVector<int> picks = {1, 2, 3, 4, 5, 6, 0, 7, 13, 8};
    for (int pick = 0; pick < picks.size(); ++pick) {
        const int row = picks.at(pick);
        if (pick % 2) {
            list(tool.get())->onSelectedCameraChangedInMap(groups.at(row).id);
        } else {
            view->scrollTo(view->model()->index(row, 0));
            QCoreApplication::processEvents();
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(view->currentIndex().row(), row);
        QCOMPARE(height->metricValue(), groups.at(row).installationParameter.height);
        const QImage afterPick = shown();
        tool->repaint();
        QVERIFY2(afterPick == shown(), qPrintable(QStringLiteral("pick %1 (row %2)").arg(pick).arg(row)));
    }
}

// A project one camera below the bound takes one more Add; at the bound Add
// is refused with a word and changes nothing, and the full project saves and
// opens again.
void TstVexmarTool::addStopsAtTheProjectBound()
{
    const QString path = m_folder->filePath(QStringLiteral("full.vxp"));
    {
        ProjectFile::Content content = ProjectFile::createContent();
        ProjectFile::appendCameraList(content, ProjectGroups::groups(ProjectFile::MaxCameras - 1),
                                      MapInformationStruct());
        QVERIFY(ProjectFile::save(content, path));
    }
    auto tool = newTool();
    QVERIFY(tool->importFile(path));
    QCOMPARE(rows(tool.get()), ProjectFile::MaxCameras - 1);

    addCameras(tool.get(), 1);
    QCOMPARE(rows(tool.get()), ProjectFile::MaxCameras);
    QVERIFY(m_messages.isEmpty());
    const QVector<CameraAndLensGroup> full = list(tool.get())->cameraAndLensGroups();
    QCOMPARE(full.constLast().groupNo, ProjectFile::MaxCameras);

    addCameras(tool.get(), 2);
    const QString refused = QStringLiteral("Hint|A project holds at most 10,000 cameras: the camera was not added.");
    QCOMPARE(m_messages, (QStringList{refused, refused}));
    const QVector<CameraAndLensGroup> after = list(tool.get())->cameraAndLensGroups();
    QCOMPARE(after.size(), full.size());
    QCOMPARE(after.constLast().id, full.constLast().id);

    tool->onSaveFile();
    QVERIFY(list(tool.get())->isSaved());
    tool.reset();
    auto reopened = newTool();
    QVERIFY(reopened->importFile(path));
    QCOMPARE(rows(reopened.get()), ProjectFile::MaxCameras);
    QCOMPARE(list(reopened.get())->cameraAndLensGroups().constLast().id, full.constLast().id);
    // Room again after a deletion: the next camera goes on with the numbers.
    list(reopened.get())->onDeleteCamera();
    addCameras(reopened.get(), 1);
    QCOMPARE(rows(reopened.get()), ProjectFile::MaxCameras);
    QCOMPARE(list(reopened.get())->cameraAndLensGroups().constLast().groupNo, ProjectFile::MaxCameras + 1);
}

// A project that opened saves again, also when the writer would have made
// its texts four times longer ("&gt;" for every ">"), and opens once more:
// 20 MB of ">" in descriptions of the longest length a project file holds.
void TstVexmarTool::projectOfLongTextsSavesAndOpens()
{
    const QString path = m_folder->filePath(QStringLiteral("long text.vxp"));
    const QString description(ProjectFile::MaxTextLength, QLatin1Char('>'));
    const int cameras = 20 * 1024 * 1024 / ProjectFile::MaxTextLength;
    {
        QVector<CameraAndLensGroup> groups = ProjectGroups::groups(cameras);
        for (CameraAndLensGroup &group : groups)
            group.cameraItem.description = QStringLiteral("@long@");
        ProjectFile::Content content = ProjectFile::createContent();
        ProjectFile::appendCameraList(content, groups, MapInformationStruct());
        QVERIFY(ProjectFile::save(content, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        bytes.replace("@long@", description.toLatin1());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    const qint64 openedSize = QFileInfo(path).size();
    auto tool = newTool();
    QVERIFY(tool->importFile(path));
    addCameras(tool.get(), 1);
    tool->onSaveFile();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(list(tool.get())->isSaved());
    // One camera more, a copy of the first with its long description; the
    // texts themselves took no more room.
    QVERIFY(QFileInfo(path).size() < openedSize + 2 * ProjectFile::MaxTextLength);

    auto reopened = newTool();
    QVERIFY(reopened->importFile(path));
    const QVector<CameraAndLensGroup> groups = list(reopened.get())->cameraAndLensGroups();
    QCOMPARE(groups.size(), cameras + 1);
    QVERIFY(groups.constFirst().cameraItem.description == description);
    QVERIFY(groups.at(cameras - 1).cameraItem.description == description);
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstVexmarTool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexmartool.moc"
