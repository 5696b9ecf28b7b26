#include "VexmarTool.h"

#include "AdaptiveSBox.h"
#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "ChooseCamera.h"
#include "FileDialog.h"
#include "GenericDS.h"
#include "MapFixture.h"
#include "MapShowWidget.h"
#include "MapWidget.h"
#include "ProgramFolder.h"
#include "RecordedDialogs.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// The main window with a real map page: what the map draws while the input
// panel edits, and what a save that the page does not answer leaves behind.
class TstVexmarToolMapDrawing : public QObject
{
    Q_OBJECT

public:
    enum Step { DeleteEdited, DeleteOther, NewSaved, NewNotSaved, OpenSaved, OpenNotSaved };
    Q_ENUM(Step)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void camerasDrawnFromTheirRecords();
    void editedEntryLeftBehind_data();
    void editedEntryLeftBehind();
    void lateMapAnswerLeavesProjectUnsaved();
    void pickAddDeleteInALargeProject();

private:
    std::unique_ptr<VexmarTool> newLoadedTool();
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    static QWebEngineView *viewOf(VexmarTool *tool) { return tool->findChild<QWebEngineView *>(); }
    static QVariantMap pageCamera(VexmarTool *tool, const QString &id);
    static void showRow(VexmarTool *tool, int row);
    static QStringList drawnDepths(VexmarTool *tool);
    static QStringList storedDepths(VexmarTool *tool);

    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_questions;
    RecordedDialogs m_dialogs;
};

void TstVexmarToolMapDrawing::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
}

void TstVexmarToolMapDrawing::init()
{
    m_folder.reset();
    m_folder.reset(new ProgramFolder(QStringLiteral("1")));
    m_questions.clear();
    m_dialogs.clear();
}

void TstVexmarToolMapDrawing::cleanup()
{
    korrin::BaseDialog::setExecHandler(nullptr);
    m_folder.reset();
}

std::unique_ptr<VexmarTool> TstVexmarToolMapDrawing::newLoadedTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    MapFixture::waitUntil([&] { return tool->findChild<MapShowWidget *>()->isLoaded(); });
    MapFixture::waitForPage(viewOf(tool.get()));
    return tool;
}

QVariantMap TstVexmarToolMapDrawing::pageCamera(VexmarTool *tool, const QString &id)
{
    for (const QVariant &camera : MapFixture::snapshot(viewOf(tool)).value(QStringLiteral("cameras")).toList()) {
        if (camera.toMap().value(QStringLiteral("id")).toString() == id)
            return camera.toMap();
    }
    return QVariantMap();
}

void TstVexmarToolMapDrawing::showRow(VexmarTool *tool, int row)
{
    auto *view = tool->findChild<CameraListWidget *>()->findChild<QListView *>();
    view->setCurrentIndex(view->model()->index(row, 0));
    tool->findChild<CameraListWidget *>()->onSelectCamera(view->model()->index(row, 0));
}

// Each camera on the page as "id depth", in the list's terms: what the page
// draws, and what the list stores.
QStringList TstVexmarToolMapDrawing::drawnDepths(VexmarTool *tool)
{
    QStringList drawn;
    for (const QVariant &camera : MapFixture::snapshot(viewOf(tool)).value(QStringLiteral("cameras")).toList()) {
        const QVariantMap fields = camera.toMap();
        drawn << fields.value(QStringLiteral("id")).toString() + QLatin1Char(' ')
                     + QString::number(qRound(fields.value(QStringLiteral("depth")).toDouble()));
    }
    drawn.sort();
    return drawn;
}

QStringList TstVexmarToolMapDrawing::storedDepths(VexmarTool *tool)
{
    QStringList stored;
    for (const CameraAndLensGroup &group : tool->findChild<CameraListWidget *>()->cameraAndLensGroups())
        stored << group.id + QLatin1Char(' ') + QString::number(qRound(group.fieldOfViewParameter.objectDistance));
    stored.sort();
    return stored;
}

// The panel's edits are drawn on its current camera; once it moves on (Add,
// another row) or the project is saved, that camera is drawn from its
// record again, with the shape and rotation it was saved with.
void TstVexmarToolMapDrawing::camerasDrawnFromTheirRecords()
{
    auto tool = newLoadedTool();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    auto *distance = panel->findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    // The page keeps metres as map units: whole metres are exact enough.
    const auto depth = [&](const QString &id) {
        return qRound(pageCamera(tool.get(), id).value(QStringLiteral("depth")).toDouble());
    };
    const auto shape = [&](const QString &id) {
        return pageCamera(tool.get(), id).value(QStringLiteral("shape")).toString();
    };

    QVERIFY(chooseCamera(panel, QStringLiteral("VX-C2124"), CommonCamera));
    distance->setShownValueAndNotify(25);
    panel->onAddCamera();
    const QString fixed = list(tool.get())->cameraAndLensGroups().constLast().id;
    QCOMPARE(depth(fixed), 25);

    // Setting up a thermal camera draws on the current entry meanwhile...
    QVERIFY(chooseCamera(panel, QStringLiteral("VX-T19"), ThermalCamera));
    distance->setShownValueAndNotify(80);
    QCOMPARE(depth(fixed), 80);
    // ...until it is added: the fixed camera is drawn from its record again.
    panel->onAddCamera();
    const QString thermal = list(tool.get())->cameraAndLensGroups().constLast().id;
    QCOMPARE(depth(fixed), 25);
    QCOMPARE(depth(thermal), 80);

    // Another row taken while the first one is edited.
    showRow(tool.get(), 0);
    distance->setShownValueAndNotify(60);
    QCOMPARE(depth(fixed), 60);
    showRow(tool.get(), 1);
    QCOMPARE(depth(fixed), 25);
    QCOMPARE(depth(thermal), 80);

    // A turned sector camera being set up as a speed dome is drawn as a
    // circle; the save takes it as stored, a turned sector.
    tool->findChild<MapShowWidget *>()->onAddRotate();
    tool->findChild<MapShowWidget *>()->onAddRotate();
    const double rotation = pageCamera(tool.get(), thermal).value(QStringLiteral("rotation")).toDouble();
    QVERIFY(rotation != 0);
    QVERIFY(chooseCamera(panel, QStringLiteral("VX-D2125-Z"), DomeCamera));
    QCOMPARE(shape(thermal), QStringLiteral("circle"));
    const QString path = m_folder->filePath(QStringLiteral("car park.vxp"));
    m_dialogs.fileAnswers << path;
    tool->onSaveFile();
    QCOMPARE(shape(thermal), QStringLiteral("sector"));
    QCOMPARE(depth(thermal), 80);
    korrin::GenericDS document;
    QVERIFY(document.loadXML(path));
    const ProjectFile::Project saved = ProjectFile::read(document);
    QCOMPARE(saved.mapState.cameraMapInfos[1].id, thermal);
    QCOMPARE(saved.mapState.cameraMapInfos[1].rotationAngle.toDouble(), rotation);
}

void TstVexmarToolMapDrawing::editedEntryLeftBehind_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("rows"); // stored afterwards
    QTest::newRow("Delete the edited row") << DeleteEdited << 2;
    QTest::newRow("Delete another row") << DeleteOther << 2;
    QTest::newRow("New, Save") << NewSaved << 1;
    QTest::newRow("New, Don't Save") << NewNotSaved << 1;
    QTest::newRow("Open, Save") << OpenSaved << 3;
    QTest::newRow("Open, Don't Save") << OpenNotSaved << 2;
}

// The first camera is edited, unsaved, when the current entry changes by
// Delete, New or Open: the page then draws every camera as stored, before
// any save or report redraws it, and goes on doing so as rows are taken.
void TstVexmarToolMapDrawing::editedEntryLeftBehind()
{
    QFETCH(Step, step);
    QFETCH(int, rows);
    auto tool = newLoadedTool();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    CameraListWidget *cameras = list(tool.get());
    auto *distance = panel->findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    const auto add = [&](const QString &model, int kind, double depth) {
        if (!chooseCamera(panel, model, kind))
            return QString();
        distance->setShownValueAndNotify(depth);
        panel->onAddCamera();
        return cameras->cameraAndLensGroups().constLast().id;
    };

    const QString fixed = add(QStringLiteral("VX-C2124"), CommonCamera, 25);
    QVERIFY(!add(QStringLiteral("VX-T19"), ThermalCamera, 80).isEmpty());
    const QString path = m_folder->filePath(QStringLiteral("plan.vxp"));
    m_dialogs.fileAnswers << path;
    tool->onSaveFile();
    QVERIFY(cameras->isSaved());
    QVERIFY(!add(QStringLiteral("VX-C2124"), CommonCamera, 40).isEmpty());
    showRow(tool.get(), 0);
    distance->setShownValueAndNotify(60);
    QVERIFY(drawnDepths(tool.get()).contains(fixed + QStringLiteral(" 60")));

    const bool saved = step == NewSaved || step == OpenSaved;
    korrin::BaseDialog::setExecHandler([saved](korrin::BaseDialog *dialog) {
        (saved ? dialog->okButton() : dialog->cancelButton())->click();
        return dialog->result();
    });
    auto *view = cameras->findChild<QListView *>();
    switch (step) {
    case DeleteEdited:
        cameras->onDeleteCamera();
        break;
    case DeleteOther: // the keyboard moved the current row, the panel stayed
        view->setCurrentIndex(view->model()->index(1, 0));
        cameras->onDeleteCamera();
        break;
    case NewSaved:
    case NewNotSaved:
        tool->onCreateNewCameraList();
        QVERIFY(cameras->cameraAndLensGroups().isEmpty());
        // The panel's values make the new project's first camera.
        panel->onAddCamera();
        break;
    case OpenSaved:
    case OpenNotSaved:
        m_dialogs.fileAnswers << path; // the same file: its stored first camera is the edited one
        tool->onImportFile();
        QCOMPARE(cameras->filePath(), path);
        break;
    }
    QVERIFY(m_dialogs.fileAnswers.isEmpty());
    korrin::GenericDS first;
    QVERIFY(first.loadXML(path));
    QCOMPARE(ProjectFile::read(first).groups.size(), saved ? 3 : 2); // the question was asked and answered
    QCOMPARE(cameras->cameraAndLensGroups().size(), rows);
    QCOMPARE(drawnDepths(tool.get()), storedDepths(tool.get()));
    for (int row = rows - 1; row >= 0; --row) {
        showRow(tool.get(), row);
        QCOMPARE(drawnDepths(tool.get()), storedDepths(tool.get()));
    }
    // A save takes the cameras the list stores, each where the page has it.
    const QString after = m_folder->filePath(QStringLiteral("after.vxp"));
    m_dialogs.fileAnswers << after;
    tool->onSaveAs();
    korrin::GenericDS document;
    QVERIFY(document.loadXML(after));
    const ProjectFile::Project read = ProjectFile::read(document);
    QCOMPARE(read.groups.size(), cameras->cameraAndLensGroups().size());
    for (int i = 0; i < read.groups.size(); ++i)
        QCOMPARE(read.mapState.cameraMapInfos[i].id, read.groups.at(i).id);
    QCOMPARE(drawnDepths(tool.get()), storedDepths(tool.get()));
}

// A save whose map read times out writes the last known positions and says
// so, but the project stays unsaved: closing asks again.
void TstVexmarToolMapDrawing::lateMapAnswerLeavesProjectUnsaved()
{
    auto tool = newLoadedTool();
    MapWidget *map = tool->findChild<MapWidget *>();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString path = m_folder->filePath(QStringLiteral("late.vxp"));
    m_dialogs.fileAnswers << path;
    tool->onSaveFile();
    QVERIFY(list(tool.get())->isSaved() && map->isSaved());

    // The user turns the camera, and the page is then too busy to answer.
    tool->findChild<MapShowWidget *>()->onAddRotate();
    QVERIFY(MapFixture::waitUntil([&] { return !map->isSaved(); }, 5000));
    MapFixture::evaluate(viewOf(tool.get()), QStringLiteral("window.getMapAndCameraInfoBatch = function () {"
                                                             "  var end = Date.now() + 1500; while (Date.now() < end) {} }"));
    m_dialogs.messages.clear();
    tool->onSaveFile();
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral(
                             "Hint|The map did not answer in time: the camera positions last known were saved.")});
    QVERIFY(!map->isSaved());

    korrin::BaseDialog::setExecHandler([this](korrin::BaseDialog *dialog) {
        m_questions << dialog->title() + QLatin1Char('|') + dialog->findChildren<QLabel *>().constLast()->text();
        dialog->closeButton()->click();
        return dialog->result();
    });
    tool->onCloseApp();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Hint|Do you want to save the change to %1?").arg(path)});
    MapFixture::wait(600); // the late answer arrives and is dropped
}

// In a project of a thousand cameras, picking, editing, deleting and adding
// keep the list's current camera, the panel and the map's drawing together
// (the map places the first hundred of an opened project).
void TstVexmarToolMapDrawing::pickAddDeleteInALargeProject()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(1000);
    for (int i = 0; i < groups.size(); ++i)
        groups[i].fieldOfViewParameter.objectDistance = 10 + i % 50;
    const QString path = m_folder->filePath(QStringLiteral("large.vxp"));
    ProjectFile::Content content = ProjectFile::createContent();
    ProjectFile::appendCameraList(content, groups, MapInformationStruct());
    QVERIFY(ProjectFile::save(content, path));

    auto tool = newLoadedTool();
    QVERIFY(tool->importFile(path));
    auto *map = tool->findChild<MapWidget *>();
    QVERIFY(MapFixture::waitUntil([&] { return !map->isImportPending(); }, 30000));
    CameraListWidget *cameras = list(tool.get());
    auto *view = cameras->findChild<QListView *>();
    VexmarWidget *panel = tool->findChild<VexmarWidget *>();
    auto *distance = panel->findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    const auto selected = [&] {
        return MapFixture::snapshot(viewOf(tool.get())).value(QStringLiteral("selected")).toString();
    };
    const auto depth = [&](const QString &id) {
        return qRound(pageCamera(tool.get(), id).value(QStringLiteral("depth")).toDouble());
    };
    const auto currentId = [&] { return view->currentIndex().data(Qt::UserRole + 5).toString(); };

    // A pick in the list, an edit drawn live, a pick on the map.
    showRow(tool.get(), 70);
    QCOMPARE(currentId(), groups[70].id);
    QCOMPARE(qRound(distance->metricValue()), 10 + 70 % 50);
    QVERIFY(MapFixture::waitUntil([&] { return selected() == groups[70].id; }));
    distance->setShownValueAndNotify(49);
    QCOMPARE(depth(groups[70].id), 49);
    emit map->signalSelectedCameraChanged(groups[30].id);
    QCOMPARE(currentId(), groups[30].id);
    QCOMPARE(qRound(distance->metricValue()), 10 + 30 % 50);
    QCOMPARE(depth(groups[70].id), 10 + 70 % 50); // drawn from its record again
    // A row far down the list.
    showRow(tool.get(), 900);
    QCOMPARE(qRound(distance->metricValue()), 10 + 900 % 50);
    showRow(tool.get(), 30);

    // Delete: the neighbour becomes current in the list, the panel and on the map.
    QTest::mouseClick(cameras->findChild<QPushButton *>(QStringLiteral("deleteBtn")), Qt::LeftButton);
    QCOMPARE(cameras->cameraAndLensGroups().size(), 999);
    QVERIFY(pageCamera(tool.get(), groups[30].id).isEmpty());
    const QString neighbour = currentId();
    QVERIFY(neighbour == groups[29].id || neighbour == groups[31].id);
    QVERIFY(MapFixture::waitUntil([&] { return selected() == neighbour; }));

    // Add: a new last row, current, drawn; every camera drawn as stored.
    distance->setShownValueAndNotify(42);
    panel->onAddCamera();
    QCOMPARE(cameras->cameraAndLensGroups().size(), 1000);
    QCOMPARE(view->currentIndex().row(), 999);
    const QString added = currentId();
    QCOMPARE(cameras->cameraAndLensGroups().constLast().id, added);
    QCOMPARE(depth(added), 42);
    const QStringList stored = storedDepths(tool.get());
    const QStringList drawn = drawnDepths(tool.get());
    QCOMPARE(drawn.size(), 1000);
    for (const QString &camera : drawn)
        QVERIFY2(stored.contains(camera), qPrintable(camera));
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstVexmarToolMapDrawing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexmartool_mapdrawing.moc"
