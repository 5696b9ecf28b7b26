// The camera list joined to a real input panel by the main window's five
// connections between them, driven as a user does: add, select, change,
// "Save changes", delete.

#include "SignalRecorder.h"
#include "VexmarWidgetFixture.h"

#include "CameraListWidget.h"
#include "TestedConnect.h"

#include <QListView>
#include <QtTest>

using namespace VexmarWidgetFixture;

namespace {

// Joins a CameraListWidget to a parameter panel and checks after the user's steps that both sides
// hold the same camera. Clicks on the panel's buttons send a whole group to the list, which stores
// it as a row; row selection, deletion and refilling send a group or a numbering command back.
// Tests read the list through groups() and the panel through the group it emits, then compare the
// two by identifier. Every test builds its own Project, so rows and numbering start afresh. Where
// a test checks isSaved(), it first calls setIsSaved(true), so the result belongs to the steps in
// between.
struct Project
{
    Project()
    {
        list.setMeasureSystem(Metric);
        VexmarWidget *widget = panel.widget.get();
        // Panel to list: both signals carry a whole group. Adding appends a row, saving writes
        // into the row that holds the group's identifier.
        VX_CONNECT(widget, SIGNAL(signalAddCamera(CameraAndLensGroup)), &list,
                   SLOT(onAddCamera(CameraAndLensGroup)));
        VX_CONNECT(widget, SIGNAL(signalSaveChanges(CameraAndLensGroup)), &list,
                   SLOT(onSaveChanges(CameraAndLensGroup)));
        // List to panel: a row's group to show, then the two numbering commands. The numbering is
        // reset when no row is left, and set to the next free number after a refill.
        VX_CONNECT(&list, SIGNAL(signalShowCameraListItemPara(CameraAndLensGroup)), widget,
                   SLOT(onShowCameraListItemPara(CameraAndLensGroup)));
        VX_CONNECT(&list, SIGNAL(signalSetDefaultCameraAndLensGroupNum()), widget,
                   SLOT(onSetDefaultCameraAndLensGroupNum()));
        VX_CONNECT(&list, SIGNAL(signalSetCameraAndLensGroupNum(int)), widget,
                   SLOT(onSetCameraAndLensGroupNum(int)));
        // Row clicks take their position from the view's layout, so the list gets a fixed size and
        // is shown first.
        list.resize(300, 600);
        list.show();
    }

    // Found by object name: a renamed view gives null here, and the callers use the pointer
    // unchecked.
    QListView *view() const { return list.findChild<QListView *>(QStringLiteral("cameraListView")); }
    QVector<CameraAndLensGroup> groups() const { return list.cameraAndLensGroups(); }
    QStringList ids() const
    {
        QStringList result;
        for (const CameraAndLensGroup &g : groups())
            result << g.id;
        return result;
    }
    QVector<int> numbers() const
    {
        QVector<int> result;
        for (const CameraAndLensGroup &g : groups())
            result << g.groupNo;
        return result;
    }
    QStringList models() const
    {
        QStringList result;
        for (const CameraAndLensGroup &g : groups())
            result << g.cameraItem.model;
        return result;
    }
    int currentRow() const { return view()->currentIndex().row(); }

    void click(const char *button) { panel.child<QPushButton>(button)->click(); }
    void clickListButton(const char *button) { list.findChild<QPushButton *>(button)->click(); }
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view. The row must exist and be scrolled into sight, or the point lies outside it.
    void clickRow(int row)
    {
        const QRect rect = view()->visualRect(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // The group the panel holds now: what it sends to the map and the
    // preview, without changing anything. It carries the panel's current
    // identifier and values; the panel's numbers show in what "Add" and
    // "Save changes" send.
    CameraAndLensGroup panelGroup()
    {
        // The recorder lives for this call alone, so last() can return just what the next line
        // makes the panel emit.
        SignalRecorder recorder(panel.widget.get());
        panel.widget->emitInitialParameters();
        return recorder.last<CameraAndLensGroup>(QStringLiteral("signalParaChangedToMap"));
    }
    double panelDistance() const { return panel.box("distanceSpinBox")->metricValue(); }

    Panel panel;
    CameraListWidget list;
};

} // namespace

class TstCameraListPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addSelectChangeSaveDelete();
    void saveChangesAfterKeyboardMovedTheRow();
    void deletingEveryRowRestartsNumbering();
};

void TstCameraListPanel::initTestCase()
{
    prepareTestCase();
}

void TstCameraListPanel::addSelectChangeSaveDelete()
{
    Project project;
    QVERIFY(QTest::qWaitForWindowExposed(&project.list));
    QCOMPARE(project.panelGroup().id, QStringLiteral("Default"));

    // Add three cameras of different kinds.
    const QStringList chosen = {"Common A", "Bolt B", "Thermal E"};
    // Read in step with the names above: index 1 is "Bolt B" with BoltCamera.
    const int kinds[] = {CommonCamera, BoltCamera, ThermalCamera};
    for (int i = 0; i < chosen.size(); ++i) {
        // The first pass adds the camera the panel starts with, so "Common A" has to be its
        // initial choice.
        if (i > 0)
            QVERIFY(project.panel.choose(chosen.at(i), kinds[i]));
        project.list.setIsSaved(true);
        project.click("addBtn");

        QCOMPARE(project.groups().size(), i + 1);
        QCOMPARE(project.models(), chosen.mid(0, i + 1));
        QCOMPARE(project.numbers().last(), i + 1);
        QCOMPARE(project.currentRow(), i);
        QVERIFY(!project.list.isSaved());
        // After an add the panel holds the new row's identifier, so a following "Save changes"
        // reaches that row.
        const CameraAndLensGroup held = project.panelGroup();
        QCOMPARE(held.id, project.ids().last());
        QCOMPARE(held.cameraItem.model, chosen.at(i));
    }
    const QStringList ids = project.ids();
    QCOMPARE(project.numbers(), (QVector<int>{1, 2, 3}));
    // A set drops duplicates, so three entries prove three different identifiers. "Default" stands
    // for a panel without a row and must not end up in the list.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 3);
    QVERIFY(!ids.contains(QStringLiteral("Default")) && !ids.contains(QString()));
    project.list.setIsSaved(true);

    // Select the second: the panel shows its group.
    project.clickRow(1);
    QCOMPARE(project.currentRow(), 1);
    CameraAndLensGroup held = project.panelGroup();
    QCOMPARE(held.id, ids.at(1));
    QCOMPARE(held.cameraItem.model, QStringLiteral("Bolt B"));
    QCOMPARE(project.panelDistance(),
             double(project.groups().at(1).fieldOfViewParameter.objectDistance));
    // Loading a row into the panel is no change to the project.
    QVERIFY(project.list.isSaved());

    // Change it: the row keeps its old values until "Save changes".
    const float oldDistance = project.groups().at(1).fieldOfViewParameter.objectDistance;
    project.panel.box("distanceSpinBox")->setShownValueAndNotify(oldDistance + 7);
    QCOMPARE(project.groups().at(1).fieldOfViewParameter.objectDistance, oldDistance);
    QVERIFY(project.list.isSaved());
    const CameraAndLensGroup changed = project.panelGroup();
    QCOMPARE(changed.id, ids.at(1));
    QCOMPARE(changed.fieldOfViewParameter.objectDistance, oldDistance + 7);

    // Save changes: the second row takes them, the others stay.
    const QVector<CameraAndLensGroup> before = project.groups();
    project.click("saveChangesBtn");
    QCOMPARE(project.ids(), ids);
    QCOMPARE(project.numbers(), (QVector<int>{1, 2, 3}));
    QCOMPARE(project.groups().at(1).fieldOfViewParameter.objectDistance, oldDistance + 7);
    QCOMPARE(project.groups().at(1).cameraItem.model, QStringLiteral("Bolt B"));
    QCOMPARE(project.groups().at(0).fieldOfViewParameter.objectDistance,
             before.at(0).fieldOfViewParameter.objectDistance);
    QCOMPARE(project.groups().at(2).cameraItem.model, QStringLiteral("Thermal E"));
    QVERIFY(!project.list.isSaved());
    QCOMPARE(project.panelGroup().id, ids.at(1));

    // Delete the first: the panel shows the neighbour that became current.
    project.list.setIsSaved(true);
    project.clickRow(0);
    QCOMPARE(project.panelGroup().id, ids.at(0));
    project.clickListButton("deleteBtn");
    QCOMPARE(project.ids(), ids.mid(1));
    // Rows left after a delete keep their numbers; they are not counted again from 1.
    QCOMPARE(project.numbers(), (QVector<int>{2, 3}));
    QVERIFY(!project.list.isSaved());
    // Which neighbour becomes current is read from the view, not assumed, so the checks hold for
    // either one.
    const QString currentId = project.groups().at(project.currentRow()).id;
    held = project.panelGroup();
    QCOMPARE(held.id, currentId);
    QCOMPARE(held.cameraItem.model, project.groups().at(project.currentRow()).cameraItem.model);
    QCOMPARE(project.panelDistance(),
             double(project.groups().at(project.currentRow()).fieldOfViewParameter.objectDistance));

    // The numbering goes on after a delete.
    project.click("addBtn");
    // The next number follows the highest one given, 3, and not the row count: two rows plus one
    // would give a second 3.
    QCOMPARE(project.numbers(), (QVector<int>{2, 3, 4}));
    QCOMPARE(project.panelGroup().id, project.ids().last());
}

void TstCameraListPanel::saveChangesAfterKeyboardMovedTheRow()
{
    // The user shows the first camera, then walks the list with the arrow
    // key, which loads the camera walked to, and saves: the camera under the
    // cursor gets the edit, the first keeps its values.
    Project project;
    project.click("addBtn");
    QVERIFY(project.panel.choose(QStringLiteral("Dome F"), DomeCamera));
    project.click("addBtn");
    const QStringList ids = project.ids();

    project.clickRow(0);
    QCOMPARE(project.panelGroup().id, ids.at(0));
    project.view()->setFocus();
    // Row 1 is never clicked, so the key alone has to load it. Otherwise the panel would keep the
    // first identifier and the save below would overwrite row 0.
    QTest::keyClick(project.view(), Qt::Key_Down);
    QCOMPARE(project.currentRow(), 1);
    QCOMPARE(project.panelGroup().id, ids.at(1));

    const float firstDistance = project.groups().at(0).fieldOfViewParameter.objectDistance;
    const double edited = project.panelDistance() + 11;
    project.panel.box("distanceSpinBox")->setShownValueAndNotify(edited);
    project.click("saveChangesBtn");

    QCOMPARE(project.ids(), ids);
    QCOMPARE(project.models(), (QStringList{"Common A", "Dome F"}));
    QCOMPARE(project.groups().at(0).fieldOfViewParameter.objectDistance, firstDistance);
    QCOMPARE(double(project.groups().at(1).fieldOfViewParameter.objectDistance), edited);
}

void TstCameraListPanel::deletingEveryRowRestartsNumbering()
{
    Project project;
    project.click("addBtn");
    project.click("addBtn");
    // A click deletes the current row, so the second one relies on the remaining row having become
    // current.
    project.clickListButton("deleteBtn");
    project.clickListButton("deleteBtn");
    QVERIFY(project.groups().isEmpty());
    QCOMPARE(project.panelGroup().id, QStringLiteral("Default"));
    QVERIFY(!project.list.findChild<QPushButton *>(QStringLiteral("deleteBtn"))->isEnabled());

    project.click("addBtn");
    // Two numbers were used before, yet the emptied list starts again at 1, not at 3.
    QCOMPARE(project.numbers(), QVector<int>{1});

    // A refill continues after the file's highest number.
    CameraAndLensGroup seven = project.groups().first();
    seven.groupNo = 7;
    project.list.setCameraAndLensGroups({seven});
    QCOMPARE(project.panelGroup().id, seven.id);
    project.click("addBtn");
    QCOMPARE(project.numbers(), (QVector<int>{7, 8}));
}

QTEST_MAIN(TstCameraListPanel)
#include "tst_cameralist_panel.moc"
