// The main window opening a project while its map page is still loading, as
// an open from the command line does: nothing asked of the map meanwhile is
// lost, and the camera list and the map agree on the current camera.

#include "VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "MapFixture.h"
#include "MapShowWidget.h"
#include "MapWidget.h"
#include "ProgramFolder.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"
#include "WebMap.h"

#include <QAbstractItemView>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TstMapBeforeLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openWhileThePageLoads();

private:
    // Each warning as "title|text", added by the handler set in initTestCase; still empty after
    // the open means that it raised none.
    QStringList m_messages;
};

namespace {

// The project's map: three cameras at their own places and turns.
MapInformationStruct mapState(const QVector<CameraAndLensGroup> &groups)
{
    MapInformationStruct state;
    state.mapType = QStringLiteral("0");
    state.showMode = QStringLiteral("0");
    state.zoomLevel = QStringLiteral("17");
    state.centerPointX = QStringLiteral("120.15");
    state.centerPointY = QStringLiteral("30.28");
    for (int i = 0; i < groups.size(); ++i) {
        CameraMapInfo &record = state.cameraMapInfos[i];
        record.id = groups.at(i).id;
        // The index is appended as one more decimal: camera 0 stands at 120.151 / 30.281, camera 2
        // at 120.153 / 30.283.
        record.cameraCenterPointX = QStringLiteral("120.15%1").arg(i + 1);
        record.cameraCenterPointY = QStringLiteral("30.28%1").arg(i + 1);
        // Turns of 40, 80 and 120 degrees, all different, so the end of the test can tell which
        // camera was turned.
        record.rotationAngle = QString::number(40 * (i + 1));
        record.viewShape = QStringLiteral("0");
    }
    return state;
}

QVariantMap pageCamera(QWebEngineView *view, const QString &id)
{
    for (const QVariant &camera : MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList()) {
        if (camera.toMap().value(QStringLiteral("id")).toString() == id)
            return camera.toMap();
    }
    // A camera the page does not have gives an empty map, whose rotation reads as 0, so a caller
    // that polls simply goes on waiting.
    return QVariantMap();
}

} // namespace

void TstMapBeforeLoad::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return 0;
    });
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *) { return QDialog::Rejected; });
}

void TstMapBeforeLoad::openWhileThePageLoads()
{
    ProgramFolder folder(QStringLiteral("1"));
    // A page of its own that keeps the map busy for a while before it loads.
    const QString pages = folder.filePath(QStringLiteral("MapHtml"));
    // QFile::remove does not delete a directory, so the entry here has to be a link or a plain
    // file. With it gone, a real copy takes its place and the edit below does not reach the
    // MapHtml in the build folder.
    QVERIFY(QFile::remove(pages));
    QVERIFY(MapFixture::copyFolder(QStringLiteral(QUORVEL_BIN_DIR "/MapHtml"), pages));
    QFile html(pages + QStringLiteral("/BaiduMap.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QByteArray page = html.readAll();
    html.close();
    // The script blocks the parser for 1.5 s at the top of the page, which leaves time to open the
    // project before the load ends. The tag must match exactly, or nothing is inserted and there
    // is no delay.
    page.replace("<head>", "<head><script>var end = Date.now() + 1500; while (Date.now() < end) {}</script>");
    QVERIFY(html.open(QIODevice::WriteOnly | QIODevice::Truncate));
    html.write(page);
    html.close();

    QVector<CameraAndLensGroup> groups;
    for (int i = 0; i < 3; ++i) {
        CameraAndLensGroup group = ProjectGroups::group(0);
        group.groupNo = i + 1;
        // Not a full view, so that the camera has a direction and can be turned below.
        group.cameraItem.viewType = false;
        groups << group;
    }
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    korrin::GenericDS cameraList;
    // createDocument also hands out the camera list node through cameraList; the groups are
    // appended to that node before root is saved.
    korrin::GenericDS root = ProjectFile::createDocument(mapState(groups), &cameraList);
    ProjectFile::appendCameraList(cameraList, groups, mapState(groups));
    QVERIFY(ProjectFile::save(root, path));

    // Built only now, because the slowed page and the project file must be in place before the
    // window starts loading its map.
    VexmarTool tool;
    tool.resize(1280, 800);
    tool.show();
    auto *host = tool.findChild<MapShowWidget *>();
    auto *map = tool.findChild<WebMap *>();
    QVERIFY(host && map);
    // The precondition of the whole test: had the page already loaded, the open below would not
    // exercise the early case.
    QVERIFY(!map->isLoaded());
    tool.openFile(path);
    QVERIFY(m_messages.isEmpty());

    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    // Once the page is loaded, the import that had to wait for it must have been handed over.
    QVERIFY(!tool.findChild<MapWidget *>()->isImportPending());
    QVERIFY(MapFixture::waitForPage(map->view()));
    // All three cameras reached the page, in the order of the file.
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()),
             QStringList({groups[0].id, groups[1].id, groups[2].id}));

    // The list shows the first camera; the map has it selected and turns it.
    auto *listView = tool.findChild<CameraListWidget *>()->findChild<QAbstractItemView *>(QStringLiteral("cameraListView"));
    QVERIFY(listView);
    QCOMPARE(listView->currentIndex().row(), 0);
    const QString first = groups[0].id;
    QCOMPARE(host->currentCameraId(), first);
    QCOMPARE(MapFixture::snapshot(map->view()).value(QStringLiteral("selected")).toString(), first);
    // One click adds 5 degrees, whatever the button's name suggests: the first camera goes from 40
    // to 45. The turn reaches the page asynchronously, hence the polling.
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(MapFixture::waitUntil(
        [&] { return pageCamera(map->view(), first).value(QStringLiteral("rotation")).toDouble() == 45.0; },
        5000));
    // The third camera keeps its 40 * 3 = 120 degrees, so the click did not turn it along with the
    // selected one.
    QCOMPARE(pageCamera(map->view(), groups[2].id).value(QStringLiteral("rotation")).toDouble(), 120.0);
}

QTEST_MAIN(TstMapBeforeLoad)
#include "tst_mapbeforeload.moc"
