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
#include "ProjectFile.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"

#include <QLabel>
#include <QListView>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// The main window with a real map page: what the map draws while the input
// panel edits, and what a save that the page does not answer leaves behind.
class TstVexmarToolMapDrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void camerasDrawnFromTheirRecords();
    void lateMapAnswerLeavesProjectUnsaved();

private:
    std::unique_ptr<VexmarTool> newLoadedTool();
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    static QWebEngineView *viewOf(VexmarTool *tool) { return tool->findChild<QWebEngineView *>(); }
    static QVariantMap pageCamera(VexmarTool *tool, const QString &id);
    static void showRow(VexmarTool *tool, int row);

    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_questions;
    QStringList m_messages;
    QStringList m_fileAnswers;
};

void TstVexmarToolMapDrawing::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return 0;
    });
    korrin::FileDialog::setHandler([this](korrin::FileDialog::Mode, const QString &, const QString &) {
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });
}

void TstVexmarToolMapDrawing::init()
{
    m_folder.reset();
    m_folder.reset(new ProgramFolder(QStringLiteral("1")));
    m_questions.clear();
    m_messages.clear();
    m_fileAnswers.clear();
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
    m_fileAnswers << path;
    tool->onSaveFile();
    QCOMPARE(shape(thermal), QStringLiteral("sector"));
    QCOMPARE(depth(thermal), 80);
    korrin::GenericDS document;
    QVERIFY(document.loadXML(path));
    const ProjectFile::Project saved = ProjectFile::read(document);
    QCOMPARE(saved.mapState.cameraMapInfos[1].id, thermal);
    QCOMPARE(saved.mapState.cameraMapInfos[1].rotationAngle.toDouble(), rotation);
}

// A save whose map read times out writes the last known positions and says
// so, but the project stays unsaved: closing asks again.
void TstVexmarToolMapDrawing::lateMapAnswerLeavesProjectUnsaved()
{
    auto tool = newLoadedTool();
    MapWidget *map = tool->findChild<MapWidget *>();
    tool->findChild<VexmarWidget *>()->onAddCamera();
    const QString path = m_folder->filePath(QStringLiteral("late.vxp"));
    m_fileAnswers << path;
    tool->onSaveFile();
    QVERIFY(list(tool.get())->isSaved() && map->isSaved());

    // The user turns the camera, and the page is then too busy to answer.
    tool->findChild<MapShowWidget *>()->onAddRotate();
    QVERIFY(MapFixture::waitUntil([&] { return !map->isSaved(); }, 5000));
    MapFixture::evaluate(viewOf(tool.get()), QStringLiteral("window.getMapAndCameraInfo = function () {"
                                                             "  var end = Date.now() + 1500; while (Date.now() < end) {} }"));
    m_messages.clear();
    tool->onSaveFile();
    QCOMPARE(m_messages, QStringList{QStringLiteral(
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

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstVexmarToolMapDrawing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexmartool_mapdrawing.moc"
