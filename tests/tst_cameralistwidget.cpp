// The camera list on its own: rows, project state, painting texts, the
// tooltip bubble and the preview table.

#include "SignalRecorder.h"

#include "BaseDialog.h"
#include "CameraAndLensGroupModel.h"
#include "CameraListDelegate.h"
#include "CameraListRow.h"
#include "CameraListWidget.h"
#include "ItemTooltip.h"
#include "PreviewDialog.h"
#include "VexmarStruct.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <limits>

namespace {

// Checks the camera list without an input panel, together with the delegate that paints its rows,
// its hover bubble and its preview table. Tests call the widget's slots or click its buttons, then
// read the rows through the model or cameraAndLensGroups() and the outgoing signals through a
// SignalRecorder. A recorder is created after the preparing steps, so it holds just what the
// tested step sent. Records come from one builder with fixed metric values, on which the expected
// texts depend. The handler for dialogs is shared by the whole program and is therefore removed
// after every test.
CameraAndLensGroup group(const QString &id, int groupNo, const QString &model,
                         int shapeId = CommonCamera)
{
    CameraAndLensGroup g;
    g.id = id;
    g.groupNo = groupNo;
    g.cameraItem.model = model;
    g.cameraItem.shapeId = shapeId;
    g.cameraItem.sensorSize = QStringLiteral("1/2.8\"");
    g.cameraItem.resolution = QStringLiteral("1920*1080");
    // The expected texts are derived from these metric values: 3 m gives "3.0" or 9.8 ft, a focal
    // length of 4 mm gives "4.0" or 4 / 25.4 = 0.16 in, and a distance of 10 m gives 32.8 ft.
    // Changing one here changes the expectations in several tests.
    g.installationParameter.height = 3;
    g.installationParameter.tilt = 30;
    g.lensItem.customizedFocalLength = 4;
    g.lensItem.customizedHorizontalFov = 62.5f;
    g.lensItem.customizedVerticalFov = 35;
    g.fieldOfViewParameter.objectDistance = 10;
    g.fieldOfViewParameter.objectHeight = 1.7f;
    g.fieldOfViewParameter.objectWidth = 2;
    return g;
}

// One list with shortcuts to its inner parts. View, delegate and bubble are children of the
// widget, so pointers to them are valid no longer than this object. The widget stays hidden unless
// a test shows it.
struct List
{
    List()
    {
        widget.setMeasureSystem(Metric);
    }
    // The name must match the view's object name. A missing view gives null, which the helpers
    // below would use unchecked.
    QListView *view() const { return widget.findChild<QListView *>(QStringLiteral("cameraListView")); }
    QAbstractItemModel *model() const { return view()->model(); }
    QPushButton *button(const char *name) const { return widget.findChild<QPushButton *>(name); }
    // Not the opposite of buttonsDisabled(): if just one of the two buttons is enabled, both
    // helpers return false, so a half-updated pair fails whichever of them a test asks for.
    bool buttonsEnabled() const
    {
        return button("deleteBtn")->isEnabled() && button("previewBtn")->isEnabled();
    }
    bool buttonsDisabled() const
    {
        return !button("deleteBtn")->isEnabled() && !button("previewBtn")->isEnabled();
    }
    ItemTooltip *tooltip() const { return widget.findChild<ItemTooltip *>(); }
    QStringList ids() const
    {
        QStringList result;
        for (const CameraAndLensGroup &g : widget.cameraAndLensGroups())
            result << g.id;
        return result;
    }
    // Every add makes its row current and marks the list unsaved, so afterwards row 2 ("c") is
    // current. Tests that need another starting state set it themselves.
    void addThree()
    {
        widget.onAddCamera(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
        widget.onAddCamera(group(QStringLiteral("b"), 2, QStringLiteral("Bravo")));
        widget.onAddCamera(group(QStringLiteral("c"), 3, QStringLiteral("Charlie")));
    }
    // Moves the current row, the one a deletion acts on, without a mouse event.
    void setCurrentRow(int row) { view()->setCurrentIndex(model()->index(row, 0)); }
    QModelIndex row(int r) const { return model()->index(r, 0); }

    CameraListWidget widget;
};

QString labelText(const ItemTooltip &tooltip, const char *name)
{
    return tooltip.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// isHidden() tells whether the label itself was hidden. isVisible() would be false for every label
// as long as the bubble is not on screen, as in tooltipRows().
bool labelShown(const ItemTooltip &tooltip, const char *name)
{
    return !tooltip.findChild<QLabel *>(QString::fromLatin1(name))->isHidden();
}

} // namespace

// A slot ending in _data fills the table for the test of the same name, which QtTest then runs
// once per table row. A new test needs its declaration among these private slots, or it is not
// run.
class TstCameraListWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void addAppendsAndSelectsWithoutSignal();
    void saveChangesWritesTheRowOfItsId();
    void saveChangesOfUnknownIdChangesNoRow();
    void deleteOnlyRow();
    void deleteAmongOthersLoadsNeighbour();
    void deleteOnEmptyListStillResetsNumbering();
    void refill_data();
    void refill();
    void refillWithNoGroupsKeepsButtons();
    void largeRefillInOneStep();
    void mapPick();
    void idsFollowRowsThatComeAndGo();
    void repeatedIdsOfADamagedFile_data();
    void repeatedIdsOfADamagedFile();
    void projectState();
    void unconvertibleRolesGiveDefaults();

    void rowTexts_data();
    void rowTexts();
    void rowFocalLengthFollowsUnitSwitch();
    void rowTextsStayInANarrowRow();
    void rowPaintedAgainAfterAFontChange();

    void tooltipRows_data();
    void tooltipRows();
    void tooltipUnitSwitch();
    void tooltipFromList();
    void tooltipFollowsItsRowAfterDelete();
    void deletingTooltipRowHidesIt();
    void hoverOverEmptySpaceAndLeaveHideTooltip();

    void previewTable();
    void previewSortsNumbersAsNumbers();
    void previewFromList();
};

void TstCameraListWidget::initTestCase()
{
    // The expected texts use a decimal point, as in "0.16"; a system locale with a decimal comma
    // could otherwise change them.
    QLocale::setDefault(QLocale::c());
    // Signal signatures name their argument types as text, so the names registered here must be
    // spelled as they are there.
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    qRegisterMetaType<MeasureSystem>("MeasureSystem");
}

void TstCameraListWidget::cleanup()
{
    // cleanup() also runs after a test that returned early on a failed check. The handler set in
    // previewFromList() refers to that test's local variables and must not outlive them.
    korrin::BaseDialog::setExecHandler(nullptr);
}

void TstCameraListWidget::addAppendsAndSelectsWithoutSignal()
{
    List list;
    // A new list has nothing to lose and counts as saved, and with no row there is nothing to
    // delete or preview.
    QVERIFY(list.widget.isSaved());
    QVERIFY(list.buttonsDisabled());
    list.addThree();
    // The current row is moved away from the end, so that row 3 below shows both that the add
    // appends and that it selects what it appended.
    list.setCurrentRow(0);
    list.widget.setIsSaved(true);

    SignalRecorder recorder(&list.widget);
    list.widget.onAddCamera(group(QStringLiteral("d"), 4, QStringLiteral("Delta")));
    QCOMPARE(list.ids(), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(list.view()->currentIndex().row(), 3);
    QVERIFY(list.buttonsEnabled());
    QVERIFY(!list.widget.isSaved());
    // The group came from outside, so the list does not send it back.
    QCOMPARE(recorder.count(), 0);

    const CameraAndLensGroup last = list.widget.cameraAndLensGroups().last();
    QCOMPARE(last.groupNo, 4);
    QCOMPARE(last.cameraItem.model, QStringLiteral("Delta"));
    QCOMPARE(last.fieldOfViewParameter.objectDistance, 10.0f);
    // Rows keep a camera's parts under separate roles: the identifier at Qt::UserRole + 5, the
    // number at + 6 and the CameraItem at + 1. Other tests here read rows by the same offsets.
    QCOMPARE(list.row(3).data(Qt::UserRole + 5).toString(), QStringLiteral("d"));
    QCOMPARE(list.row(3).data(Qt::UserRole + 6).toInt(), 4);
    QVERIFY(list.row(3).data(Qt::UserRole + 1).canConvert<CameraItem>());
    // Without the editable flag, a double click or key press on a row cannot open a text editor in
    // it.
    QVERIFY(!(list.model()->flags(list.row(3)) & Qt::ItemIsEditable));
}

void TstCameraListWidget::saveChangesWritesTheRowOfItsId()
{
    // A group goes back to the row of its identifier, wherever the current
    // row is: a change of row 1 never overwrites row 2.
    List list;
    list.addThree();
    list.setCurrentRow(1);
    // Row 1 is selected, then the key moves the current row to 2. The group saved below and the
    // current row now differ, which is the case this test is about.
    list.widget.onSelectCamera(list.row(1));
    QTest::keyClick(list.view(), Qt::Key_Down);
    QCOMPARE(list.view()->currentIndex().row(), 2);
    list.widget.setIsSaved(true);

    CameraAndLensGroup changed = group(QStringLiteral("b"), 2, QStringLiteral("Bravo"));
    changed.fieldOfViewParameter.objectDistance = 42;
    SignalRecorder recorder(&list.widget);
    list.widget.onSaveChanges(changed);

    const QVector<CameraAndLensGroup> groups = list.widget.cameraAndLensGroups();
    QCOMPARE(list.ids(), (QStringList{"a", "b", "c"}));
    // Only "b" takes the 42. Row 2 was current during the save and keeps its 10.
    QCOMPARE(groups.at(1).fieldOfViewParameter.objectDistance, 42.0f);
    QCOMPARE(groups.at(2).cameraItem.model, QStringLiteral("Charlie"));
    QCOMPARE(groups.at(2).fieldOfViewParameter.objectDistance, 10.0f);
    QVERIFY(!list.widget.isSaved());
    QCOMPARE(recorder.count(), 0);
}

void TstCameraListWidget::saveChangesOfUnknownIdChangesNoRow()
{
    List list;
    list.addThree();
    list.widget.setIsSaved(true);
    // "Default" is the identifier a panel holds before it has a row, so no row here has it.
    CameraAndLensGroup stray = group(QStringLiteral("Default"), 1, QStringLiteral("Stray"));
    list.widget.onSaveChanges(stray);
    QCOMPARE(list.ids(), (QStringList{"a", "b", "c"}));
    // Row 2 is current after addThree(), so a save that fell back to the current row would show up
    // here.
    QCOMPARE(list.widget.cameraAndLensGroups().at(2).cameraItem.model, QStringLiteral("Charlie"));
    // The save marks the list unsaved even though it found no row to write.
    QVERIFY(!list.widget.isSaved());
}

void TstCameraListWidget::deleteOnlyRow()
{
    List list;
    list.widget.onAddCamera(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
    list.widget.setIsSaved(true);
    SignalRecorder recorder(&list.widget);
    list.button("deleteBtn")->click();
    // The order counts: first the deleted identifier, then the reset of the numbering. No group to
    // show is sent, because no row is left.
    QCOMPARE(recorder.names(), (QStringList{"signalDeleteCamera",
                                            "signalSetDefaultCameraAndLensGroupNum"}));
    QCOMPARE(recorder.last<QString>(QStringLiteral("signalDeleteCamera")), QStringLiteral("a"));
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(list.buttonsDisabled());
    QVERIFY(!list.widget.isSaved());
}

void TstCameraListWidget::deleteAmongOthersLoadsNeighbour()
{
    List list;
    list.addThree();
    list.setCurrentRow(1);
    SignalRecorder recorder(&list.widget);
    list.widget.onDeleteCamera();
    QCOMPARE(recorder.names(), (QStringList{"signalDeleteCamera", "signalShowCameraListItemPara"}));
    QCOMPARE(recorder.last<QString>(QStringLiteral("signalDeleteCamera")), QStringLiteral("b"));
    // The neighbour is read from the view after the deletion. The group sent must be the one now
    // current, so the row has to be gone before its successor is sent.
    const QString neighbour = list.view()->currentIndex().data(Qt::UserRole + 5).toString();
    QCOMPARE(recorder.last<CameraAndLensGroup>(QStringLiteral("signalShowCameraListItemPara")).id,
             neighbour);
    QCOMPARE(list.ids(), (QStringList{"a", "c"}));
    QVERIFY(list.buttonsEnabled());
}

void TstCameraListWidget::deleteOnEmptyListStillResetsNumbering()
{
    List list;
    SignalRecorder recorder(&list.widget);
    list.widget.onDeleteCamera();
    // With no current row there is no identifier to report, so signalDeleteCamera is missing while
    // the numbering is still reset.
    QCOMPARE(recorder.names(), QStringList{"signalSetDefaultCameraAndLensGroupNum"});
    QVERIFY(!list.widget.isSaved());
}

void TstCameraListWidget::refill_data()
{
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<int>("next");
    // The next number is the highest plus one wherever the highest stands: 3, 7, 5 give 8, not the
    // 6 that would follow the last entry.
    QTest::newRow("3 7 5") << QVector<int>{3, 7, 5} << 8;
    // One more than the largest int would overflow, so the number stays where it is.
    QTest::newRow("largest number stays") << QVector<int>{std::numeric_limits<int>::max(), 2}
                                          << std::numeric_limits<int>::max();
    // The next number does not go below 1: after -4 it is 1 and not -3.
    QTest::newRow("negative numbers") << QVector<int>{-4} << 1;
}

void TstCameraListWidget::refill()
{
    QFETCH(QVector<int>, numbers);
    QFETCH(int, next);
    List list;
    // This row has to disappear. A refill that appended instead of replacing would give one group
    // too many below.
    list.widget.onAddCamera(group(QStringLiteral("old"), 1, QStringLiteral("Old")));

    QVector<CameraAndLensGroup> groups;
    for (int n : numbers)
        groups << group(QStringLiteral("g%1").arg(n), n, QStringLiteral("M%1").arg(n));
    SignalRecorder recorder(&list.widget);
    list.widget.setCameraAndLensGroups(groups);

    QCOMPARE(list.widget.cameraAndLensGroups().size(), numbers.size());
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(list.widget.cameraAndLensGroups().at(i).groupNo, numbers.at(i));
    // The replaced row sends no signalDeleteCamera. The first new group is sent before the next
    // number.
    QCOMPARE(recorder.names(), (QStringList{"signalShowCameraListItemPara",
                                            "signalSetCameraAndLensGroupNum"}));
    QCOMPARE(recorder.last<CameraAndLensGroup>(QStringLiteral("signalShowCameraListItemPara")).groupNo,
             numbers.first());
    QCOMPARE(recorder.last<int>(QStringLiteral("signalSetCameraAndLensGroupNum")), next);
    QCOMPARE(list.view()->currentIndex().row(), 0);
    // A refill alone marks the list as having a file, but leaves it unsaved; setFilePath() is the
    // call after which it counts as saved, see projectState().
    QVERIFY(list.widget.hasFile());
    QVERIFY(!list.widget.isSaved());
}

void TstCameraListWidget::refillWithNoGroupsKeepsButtons()
{
    List list;
    list.addThree();
    SignalRecorder recorder(&list.widget);
    list.widget.setCameraAndLensGroups({});
    QCOMPARE(list.model()->rowCount(), 0);
    // There is no first row to show, so only the number is sent, and it starts at 1.
    QCOMPARE(recorder.names(), QStringList{"signalSetCameraAndLensGroupNum"});
    QCOMPARE(recorder.last<int>(QStringLiteral("signalSetCameraAndLensGroupNum")), 1);
    // The buttons keep the state they had before the refill, here enabled by addThree(). Deleting
    // the last row, in contrast, disables them.
    QVERIFY(list.buttonsEnabled());
}

// Filling a shown list inserts every row at once and sets the current row
// once; the view then lays the rows out once, not once per row.
void TstCameraListWidget::largeRefillInOneStep()
{
    List list;
    list.widget.resize(300, 600);
    list.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.widget));
    list.addThree();
    QVector<CameraAndLensGroup> groups;
    for (int i = 0; i < 10000; ++i)
        groups << group(QStringLiteral("g%1").arg(i), i + 1, QStringLiteral("M%1").arg(i));
    // Both spies are tied to the present model and selection model, so the refill has to fill
    // these same objects. If it put new ones in their place, the counts below would stay 0.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy currentMoved(list.view()->selectionModel(), &QItemSelectionModel::currentChanged);

    list.widget.setCameraAndLensGroups(groups);
    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last row, so index 2 holds the last one:
    // 10000 rows end at 9999.
    QCOMPARE(inserted.first().at(2).toInt(), 9999);
    QCOMPARE(currentMoved.count(), 2); // away with the old rows, then to the first new one
    QCOMPARE(list.view()->currentIndex().row(), 0);
    QVERIFY(list.buttonsEnabled());

    // A camera added by hand after them is one more insertion and current.
    list.widget.onAddCamera(group(QStringLiteral("new"), 10001, QStringLiteral("New")));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(list.view()->currentIndex().row(), 10000);
    QCOMPARE(list.widget.cameraAndLensGroups().last().id, QStringLiteral("new"));
}

void TstCameraListWidget::mapPick()
{
    List list;
    list.addThree();
    list.setCurrentRow(0);
    SignalRecorder recorder(&list.widget);

    list.widget.onSelectedCameraChangedInMap(QStringLiteral("c"));
    QCOMPARE(list.view()->currentIndex().row(), 2);
    // The same camera is picked again. The current row does not change this time, yet the group
    // must be sent once more, so sending cannot depend on a change of the current row.
    list.widget.onSelectedCameraChangedInMap(QStringLiteral("c"));
    QCOMPARE(recorder.count(QStringLiteral("signalShowCameraListItemPara")), 2);
    QCOMPARE(recorder.last<CameraAndLensGroup>(QStringLiteral("signalShowCameraListItemPara")).id,
             QStringLiteral("c"));

    recorder.clear();
    // An unknown identifier is ignored: nothing is sent and "c" stays current instead of the
    // selection being cleared.
    list.widget.onSelectedCameraChangedInMap(QStringLiteral("nobody"));
    QCOMPARE(recorder.count(), 0);
    QCOMPARE(list.view()->currentIndex().row(), 2);
}

// Rows found by their identifier stay found as rows before them are deleted
// and others added, in a large list: the map's pick, "Save changes" and the
// stored record all reach the row holding the identifier.
void TstCameraListWidget::idsFollowRowsThatComeAndGo()
{
    List list;
    QVector<CameraAndLensGroup> groups;
    // Row i starts with identifier "id" followed by i and number i + 1, which makes the row shifts
    // below easy to follow.
    for (int i = 0; i < 3000; ++i)
        groups << group(QStringLiteral("id%1").arg(i), i + 1, QStringLiteral("M%1").arg(i));
    list.widget.setCameraAndLensGroups(groups);
    const auto deleteRow = [&list](int row) {
        list.setCurrentRow(row);
        list.widget.onDeleteCamera();
    };
    // Removing row 0 takes id0 and moves every later row up by one, so row 1499 then holds id1500.
    // The last row is id2999. That leaves 3000 - 3 + 1 = 2998 rows once "new" is added.
    deleteRow(0);
    deleteRow(1499);
    deleteRow(list.model()->rowCount() - 1);
    list.widget.onAddCamera(group(QStringLiteral("new"), 3001, QStringLiteral("New")));
    QCOMPARE(list.model()->rowCount(), 2998);

    SignalRecorder recorder(&list.widget);
    // The identifiers lie where a stale row number would show: the new first row, both sides of
    // the gap left by id1500, the last of the old rows and the added one.
    for (const QString &id : {QStringLiteral("id1"), QStringLiteral("id1499"), QStringLiteral("id1501"),
                              QStringLiteral("id2998"), QStringLiteral("new")}) {
        list.widget.onSelectedCameraChangedInMap(id);
        QCOMPARE(list.view()->currentIndex().data(Qt::UserRole + 5).toString(), id);
        QCOMPARE(recorder.last<CameraAndLensGroup>(QStringLiteral("signalShowCameraListItemPara")).id, id);
        CameraAndLensGroup stored;
        QVERIFY(list.widget.groupOfId(id, &stored));
        // mid(2) cuts off "id", so "id1499" must bring back the model "M1499".
        QCOMPARE(stored.cameraItem.model, id == QLatin1String("new") ? QStringLiteral("New")
                                                                     : QStringLiteral("M") + id.mid(2));
    }
    // Only the answer matters here, so no target is passed for the record.
    for (const QString &gone : {QStringLiteral("id0"), QStringLiteral("id1500"), QStringLiteral("id2999")})
        QVERIFY(!list.widget.groupOfId(gone, nullptr));

    CameraAndLensGroup changed = group(QStringLiteral("id2000"), 2001, QStringLiteral("Changed"));
    list.widget.onSaveChanges(changed);
    // Two rows before it are gone, id0 and id1500, so id2000 is now at row 2000 - 2 = 1998.
    QCOMPARE(list.widget.cameraAndLensGroups().at(1998).cameraItem.model, QStringLiteral("Changed"));

    list.widget.clearCameras();
    // Clearing must also empty whatever the lookup by identifier relies on; a leftover entry would
    // point to a row that no longer exists.
    QVERIFY(!list.widget.groupOfId(QStringLiteral("id1"), nullptr));
    list.widget.onSelectedCameraChangedInMap(QStringLiteral("id1"));
    QVERIFY(!list.view()->currentIndex().isValid());
}

void TstCameraListWidget::repeatedIdsOfADamagedFile_data()
{
    QTest::addColumn<int>("deleted"); // row deleted first, -1 none
    QTest::addColumn<QString>("found"); // model of the row "a" then reaches

    QTest::newRow("first of the two") << 0 << QStringLiteral("Second a");
    QTest::newRow("second of the two") << 2 << QStringLiteral("First a");
    QTest::newRow("another row") << 1 << QStringLiteral("First a");
    QTest::newRow("none") << -1 << QStringLiteral("First a");
}

// A file may hold one identifier twice: its first row is the one found, and
// once that row goes, the other.
void TstCameraListWidget::repeatedIdsOfADamagedFile()
{
    QFETCH(int, deleted);
    QFETCH(QString, found);

    List list;
    list.widget.setCameraAndLensGroups({group(QStringLiteral("a"), 1, QStringLiteral("First a")),
                                        group(QStringLiteral("b"), 2, QStringLiteral("Bravo")),
                                        group(QStringLiteral("a"), 3, QStringLiteral("Second a")),
                                        group(QStringLiteral("c"), 4, QStringLiteral("Charlie"))});
    // The row number refers to the list as filled: 0 and 2 are the two "a" rows, 1 is "b", and -1
    // skips the deletion.
    if (deleted >= 0) {
        list.setCurrentRow(deleted);
        list.widget.onDeleteCamera();
    }
    CameraAndLensGroup stored;
    QVERIFY(list.widget.groupOfId(QStringLiteral("a"), &stored));
    QCOMPARE(stored.cameraItem.model, found);
    // Going to "c" first makes the pick of "a" a real move of the current row.
    list.widget.onSelectedCameraChangedInMap(QStringLiteral("c"));
    list.widget.onSelectedCameraChangedInMap(QStringLiteral("a"));
    QCOMPARE(list.view()->currentIndex().data(Qt::UserRole + 1).value<CameraItem>().model, found);
    // Deleting the row found leaves the other one, if any, to be found.
    list.widget.onDeleteCamera();
    // A second "a" is left only if neither was deleted at the start, that is for -1 (none) and 1
    // ("b"). For 0 and 2 the deletion above took the last one.
    const bool another = deleted == -1 || deleted == 1;
    QCOMPARE(list.widget.groupOfId(QStringLiteral("a"), &stored), another);
    if (another)
        QCOMPARE(stored.cameraItem.model, QStringLiteral("Second a"));
}

void TstCameraListWidget::projectState()
{
    List list;
    QVERIFY(!list.widget.hasFile());
    QVERIFY(list.widget.filePath().isEmpty());
    list.addThree();
    QVERIFY(!list.widget.isSaved());

    list.widget.setFilePath(QStringLiteral("/tmp/a.vxp"));
    // Setting a path does two things at once: the list now has a file, and the unsaved mark left
    // by addThree() is gone.
    QVERIFY(list.widget.hasFile());
    QVERIFY(list.widget.isSaved());
    QCOMPARE(list.widget.filePath(), QStringLiteral("/tmp/a.vxp"));

    // A new list: rows go, the path text stays but no longer counts.
    SignalRecorder recorder(&list.widget);
    // Unlike onDeleteCamera(), this removes the rows without any signal, so the caller has to
    // reset whatever else shows a camera. The buttons stay enabled although the list is empty.
    list.widget.clearCameras();
    list.widget.setHasFile(false);
    QCOMPARE(list.model()->rowCount(), 0);
    QCOMPARE(recorder.count(), 0);
    QVERIFY(list.widget.isSaved());
    QVERIFY(list.buttonsEnabled());
    QVERIFY(!list.widget.hasFile());
    QCOMPARE(list.widget.filePath(), QStringLiteral("/tmp/a.vxp"));
}

void TstCameraListWidget::unconvertibleRolesGiveDefaults()
{
    // A plain model stands in for the list's own, so the roles can hold values of the wrong type
    // or, like + 2 and + 3, nothing at all.
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(QStringLiteral("not a camera"), Qt::UserRole + 1);
    item->setData(42, Qt::UserRole + 4);
    item->setData(QStringLiteral("x"), Qt::UserRole + 5);
    item->setData(7, Qt::UserRole + 6);
    model.appendRow(item);
    // A role that cannot be converted does not spoil the others: identifier and number are still
    // read. The camera type of 1 is the default of an untouched CameraItem, so the part is
    // default-built and not zeroed.
    const CameraAndLensGroup g = CameraListRow::groupFromIndex(model.index(0, 0));
    QCOMPARE(g.id, QStringLiteral("x"));
    QCOMPARE(g.groupNo, 7);
    QVERIFY(g.cameraItem.model.isEmpty());
    QCOMPARE(g.cameraItem.cameraType, 1);
    QCOMPARE(g.fieldOfViewParameter.objectDistance, 0.0f);
}

void TstCameraListWidget::rowTexts_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("sensorText");
    QTest::newRow("common") << int(CommonCamera) << "1/3\"" << "sensor size: 1/3\"";
    // A thermal camera's row shows no sensor text even when a sensor size is stored.
    QTest::newRow("thermal") << int(ThermalCamera) << "1/3\"" << "";
    // Blanks alone count as no sensor size, but blanks around a real value are kept: " 1/3 " after
    // the caption gives two spaces in a row in the next case.
    QTest::newRow("blank sensor") << int(CommonCamera) << "   " << "";
    QTest::newRow("padded sensor as stored") << int(DomeCamera) << " 1/3 " << "sensor size:  1/3 ";
}

void TstCameraListWidget::rowTexts()
{
    QFETCH(int, shapeId);
    QFETCH(QString, sensor);
    QFETCH(QString, sensorText);
    // No unit is set on this delegate, so the millimetres expected below are what it starts with.
    CameraListDelegate delegate;
    CameraAndLensGroup g = group(QStringLiteral("a"), 12, QStringLiteral("Alpha"), shapeId);
    g.cameraItem.sensorSize = sensor;
    QCOMPARE(delegate.titleText(g), QStringLiteral("12:Alpha"));
    QCOMPARE(delegate.focalText(g), QStringLiteral("focus length: 4.0(mm)"));
    QCOMPARE(delegate.sensorText(g), sensorText);
    QCOMPARE(delegate.resolutionText(g), QStringLiteral("resolution: 1920*1080"));
}

void TstCameraListWidget::rowFocalLengthFollowsUnitSwitch()
{
    List list;
    list.widget.onAddCamera(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
    auto *delegate = list.widget.findChild<CameraListDelegate *>();
    // Taken before the switch and used for both units, so any difference in the text comes from
    // the delegate's unit alone.
    const CameraAndLensGroup g = list.widget.cameraAndLensGroups().first();
    list.widget.onChangeUnitSystem(British);
    // Inches get two decimals where millimetres get one: 4 / 25.4 = 0.157 becomes "0.16".
    QCOMPARE(delegate->focalText(g), QStringLiteral("focus length: 0.16(in)"));
    // The stored length stays in millimetres; the unit affects just the text. Converting the
    // record itself would add a rounding error with every switch.
    QCOMPARE(list.widget.cameraAndLensGroups().first().lensItem.customizedFocalLength, 4.0f);
    list.widget.onChangeUnitSystem(Metric);
    QCOMPARE(delegate->focalText(g), QStringLiteral("focus length: 4.0(mm)"));

    // The row really paints: an 85-pixel row with its texts drawn into it.
    list.widget.resize(300, 400);
    QImage image(300, 85, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // The delegate is called directly with nothing but a rectangle, so the row is painted in its
    // plain state, neither selected nor under the mouse.
    option.rect = QRect(0, 0, 300, 85);
    delegate->paint(&painter, option, list.row(0));
    painter.end();
    bool drewText = false;
    // Looks along one line of pixels in the title's area and stops at the first that is not white.
    // The exact shapes depend on the font and are not compared.
    for (int x = 10; x < 100 && !drewText; ++x)
        drewText = image.pixelColor(x, 12) != QColor(Qt::white);
    QVERIFY(drewText);
}

// A row narrower than its texts (the list's scroll bar shown) keeps the
// sensor text inside the row.
void TstCameraListWidget::rowTextsStayInANarrowRow()
{
    List list;
    CameraAndLensGroup g = group(QStringLiteral("a"), 1, QStringLiteral("Alpha"));
    g.cameraItem.sensorSize = QStringLiteral("2x1/1.8\"");
    list.widget.onAddCamera(g);
    auto *delegate = list.widget.findChild<CameraListDelegate *>();
    const int rowWidth = 230;
    // The image is 150 pixels wider than the row, so text running over the row's right edge lands
    // on pixels that can be checked.
    QImage image(rowWidth + 150, 85, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, rowWidth, 85);
    delegate->paint(&painter, option, list.row(0));
    painter.end();
    bool drewInside = false;
    // The sensor text must show up between x 150 and the row's edge. Without this check, a
    // delegate that left the text out would pass the test below.
    for (int x = 150; x < rowWidth && !drewInside; ++x)
        for (int y = 30; y < 50 && !drewInside; ++y)
            drewInside = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(drewInside);
    // Everything right of the row has to stay white. On a failure the message gives the x of the
    // first coloured pixel.
    for (int x = rowWidth; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white), qPrintable(QString::number(x)));
}

// A row painted again shows what a first painting shows, also after the
// application's font changed and with it where the texts are cut.
void TstCameraListWidget::rowPaintedAgainAfterAFontChange()
{
    List list;
    // Sixty and thirty wide letters do not fit into 230 pixels, so both texts are cut and the
    // place of the cut depends on the font.
    CameraAndLensGroup g = group(QStringLiteral("a"), 1, QString(60, QLatin1Char('W')));
    g.cameraItem.sensorSize = QString(30, QLatin1Char('M'));
    list.widget.onAddCamera(g);
    auto *delegate = list.widget.findChild<CameraListDelegate *>();
    const auto painted = [&list](const CameraListDelegate &painter) {
        QImage image(230, 85, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter imagePainter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        painter.paint(&imagePainter, option, list.row(0));
        return image;
    };
    const QFont applicationFont = QApplication::font();
    const QImage first = painted(*delegate);
    // Whatever the delegate keeps from the first painting must not show in the second.
    QCOMPARE(painted(*delegate), first);
    QFont monospace(QStringLiteral("DejaVu Sans Mono"));
    monospace.setStyleHint(QFont::Monospace);
    QApplication::setFont(monospace);
    const QImage afterChange = painted(*delegate);
    // A delegate that has not painted yet can hold nothing measured with the old font, so its
    // image is the reference for the one that has.
    CameraListDelegate fresh;
    const QImage freshPaint = painted(fresh);
    // Restored before the checks: a failing one returns at once and would leave the changed font
    // to the tests that follow.
    QApplication::setFont(applicationFont);
    // If the new font gave the same picture, the comparison after this would prove nothing.
    QVERIFY(afterChange != first);
    QCOMPARE(afterChange, freshPaint);
}

void TstCameraListWidget::tooltipRows_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<bool>("tiltAndWidth");
    QTest::addColumn<bool>("sensorRow");
    QTest::newRow("common") << int(CommonCamera) << "1/3\"" << true << true;
    // A fish-eye camera has no tilt and no object width row in the bubble; the sensor row does not
    // depend on that.
    QTest::newRow("fish-eye") << int(FishEyeCamera) << "1/3\"" << false << true;
    // Only an empty text hides the sensor row. The bubble differs here from the painted row, which
    // also drops blank sizes and those of thermal cameras.
    QTest::newRow("no sensor") << int(BoltCamera) << "" << true << false;
    QTest::newRow("thermal keeps sensor") << int(ThermalCamera) << "1/3\"" << true << true;
    QTest::newRow("blank sensor kept") << int(CommonCamera) << "  " << true << true;
}

void TstCameraListWidget::tooltipRows()
{
    QFETCH(int, shapeId);
    QFETCH(QString, sensor);
    QFETCH(bool, tiltAndWidth);
    QFETCH(bool, sensorRow);
    ItemTooltip tooltip;
    tooltip.setMeasureSystem(Metric);
    // A fish-eye first, so every row must come back when it should.
    tooltip.setCameraParameters(group(QStringLiteral("f"), 1, QStringLiteral("F"), FishEyeCamera)
                                    .cameraItem,
                                {}, {}, {});
    CameraAndLensGroup g = group(QStringLiteral("a"), 1, QStringLiteral("A"), shapeId);
    g.cameraItem.sensorSize = sensor;
    tooltip.setCameraParameters(g.cameraItem, g.installationParameter, g.lensItem,
                                g.fieldOfViewParameter);

    QCOMPARE(labelShown(tooltip, "tiltLabel"), tiltAndWidth);
    QCOMPARE(labelShown(tooltip, "tiltVarLabel"), tiltAndWidth);
    QCOMPARE(labelShown(tooltip, "objectWidthLabel"), tiltAndWidth);
    QCOMPARE(labelShown(tooltip, "objectWidthVarLabel"), tiltAndWidth);
    QCOMPARE(labelShown(tooltip, "sensorFormatLabel"), sensorRow);
    QCOMPARE(labelShown(tooltip, "sensorFormatVarLabel"), sensorRow);
    if (sensorRow)
        QCOMPARE(labelText(tooltip, "sensorFormatVarLabel"), sensor);
    QCOMPARE(labelText(tooltip, "resolutionVarLabel"), QStringLiteral("1920*1080"));
    // The tilt text is filled in even for the fish-eye case, where its row is hidden. Angles are
    // shown without a forced decimal, "30" and "62.5", while lengths get one, "3.0".
    QCOMPARE(labelText(tooltip, "tiltVarLabel"), QStringLiteral("30"));
    QCOMPARE(labelText(tooltip, "hFovVarLabel"), QStringLiteral("62.5"));
    QCOMPARE(labelText(tooltip, "installHeightVarLabel"), QStringLiteral("3.0"));
    // At least the bubble's 200 x 200, grown where fonts need more.
    QVERIFY(tooltip.width() >= 200 && tooltip.height() >= 200);
    // Equal limits mean a fixed size: the bubble sets its own size and cannot be resized.
    QCOMPARE(tooltip.minimumSize(), tooltip.maximumSize());
    for (const char *caption : {"resolutionLabel", "focusLengthLabel", "installHeightLabel",
                                "objectDistanceLabel"}) {
        const QLabel *label = tooltip.findChild<QLabel *>(QString::fromLatin1(caption));
        // The widest caption decides: at least 25 pixels must remain beside each of these, so a
        // larger font has to widen the bubble.
        QVERIFY(tooltip.width() >= label->sizeHint().width() + 25);
    }
}

void TstCameraListWidget::tooltipUnitSwitch()
{
    ItemTooltip tooltip;
    tooltip.setMeasureSystem(Metric);
    const CameraAndLensGroup g = group(QStringLiteral("a"), 1, QStringLiteral("A"));
    tooltip.setCameraParameters(g.cameraItem, g.installationParameter, g.lensItem,
                                g.fieldOfViewParameter);
    QCOMPARE(labelText(tooltip, "focusLengthLabel"), QStringLiteral("Focus length(mm):"));
    QCOMPARE(labelText(tooltip, "installHeightLabel"), QStringLiteral("Installation height(m):"));

    // No parameters are passed again, so the bubble has to keep the metric values it was given and
    // rebuild captions and texts from them.
    tooltip.changeMeasureSystem(British);
    QCOMPARE(labelText(tooltip, "focusLengthLabel"), QStringLiteral("Focus length(in):"));
    QCOMPARE(labelText(tooltip, "installHeightLabel"), QStringLiteral("Installation height(ft):"));
    QCOMPARE(labelText(tooltip, "objectDistanceLabel"), QStringLiteral("Object distance(ft):"));
    QCOMPARE(labelText(tooltip, "objectHeightLabel"), QStringLiteral("Object height(ft):"));
    QCOMPARE(labelText(tooltip, "objectWidthLabel"), QStringLiteral("Object width(ft):"));
    QCOMPARE(labelText(tooltip, "focusLengthVarLabel"), QStringLiteral("0.16"));
    QCOMPARE(labelText(tooltip, "installHeightVarLabel"), QStringLiteral("9.8"));
    QCOMPARE(labelText(tooltip, "objectDistanceVarLabel"), QStringLiteral("32.8"));
    QCOMPARE(labelText(tooltip, "objectHeightVarLabel"), QStringLiteral("5.6"));
    QCOMPARE(labelText(tooltip, "objectWidthVarLabel"), QStringLiteral("6.6"));
    // An angle has no unit to switch.
    QCOMPARE(labelText(tooltip, "tiltVarLabel"), QStringLiteral("30"));

    // Switching to the unit already in use must not convert twice: 9.8 taken for metres would read
    // about 32.
    tooltip.changeMeasureSystem(British);
    QCOMPARE(labelText(tooltip, "focusLengthLabel"), QStringLiteral("Focus length(in):"));
    QCOMPARE(labelText(tooltip, "installHeightVarLabel"), QStringLiteral("9.8"));

    tooltip.changeMeasureSystem(Metric);
    QCOMPARE(labelText(tooltip, "objectWidthLabel"), QStringLiteral("Object width(m):"));
    QCOMPARE(labelText(tooltip, "objectWidthVarLabel"), QStringLiteral("2.0"));
}

void TstCameraListWidget::tooltipFromList()
{
    List list;
    list.widget.resize(300, 500);
    list.widget.show();
    list.addThree();
    ItemTooltip *tooltip = list.tooltip();
    // Adding cameras alone does not bring up the bubble, even in a shown list.
    QVERIFY(!tooltip->isVisible());

    list.widget.onShowTooltip(list.row(1));
    QVERIFY(tooltip->isVisible());
    // The bubble's right edge meets the view's left edge, so it does not cover the rows. Its
    // height follows the mouse pointer, 45 pixels above it, so the pointer must not move between
    // the request and this check.
    QCOMPARE(tooltip->x(), list.view()->mapToGlobal(QPoint(0, 0)).x() - tooltip->width());
    QCOMPARE(tooltip->y(), QCursor::pos().y() - 45);

    // A unit switch reaches the bubble, and the next request uses the unit.
    list.widget.onChangeUnitSystem(British);
    QCOMPARE(labelText(*tooltip, "installHeightVarLabel"), QStringLiteral("9.8"));

    // A press hides it; the same row's next request shows it again.
    auto *delegate = list.widget.findChild<CameraListDelegate *>();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes straight to the delegate, which is the route by which the list learns of it.
    // It names row 0 while the bubble belongs to row 1, so a press on any other row hides it as
    // well.
    delegate->editorEvent(&press, list.model(), QStyleOptionViewItem(), list.row(0));
    QVERIFY(!tooltip->isVisible());
    list.widget.onShowTooltip(list.row(1));
    QVERIFY(tooltip->isVisible());
}

void TstCameraListWidget::tooltipFollowsItsRowAfterDelete()
{
    // The bubble holds row 1 ("b"); deleting row 0 moves "b" to row 0, and a
    // request over the new row 1 ("c") must show c's values, not b's.
    List list;
    list.widget.show();
    list.widget.onAddCamera(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
    CameraAndLensGroup b = group(QStringLiteral("b"), 2, QStringLiteral("Bravo"));
    // The heights 3, 5 and 8 tell the three cameras apart, so the text alone shows whose values
    // the bubble holds.
    b.installationParameter.height = 5;
    list.widget.onAddCamera(b);
    CameraAndLensGroup c = group(QStringLiteral("c"), 3, QStringLiteral("Charlie"));
    c.installationParameter.height = 8;
    list.widget.onAddCamera(c);
    ItemTooltip *tooltip = list.tooltip();

    list.widget.onShowTooltip(list.row(1));
    QCOMPARE(labelText(*tooltip, "installHeightVarLabel"), QStringLiteral("5.0"));
    list.setCurrentRow(0);
    list.widget.onDeleteCamera();
    // Row 1 is asked for a second time but is another camera now. A bubble that skipped refilling
    // because the row number is unchanged would still say "5.0".
    list.widget.onShowTooltip(list.row(1));
    QCOMPARE(labelText(*tooltip, "installHeightVarLabel"), QStringLiteral("8.0"));
}

void TstCameraListWidget::deletingTooltipRowHidesIt()
{
    List list;
    list.widget.show();
    list.addThree();
    // Rows are now a, b, c and c2. Only c2 has a height of 8, so that value can come from no other
    // row once "c" is deleted.
    CameraAndLensGroup c = group(QStringLiteral("c2"), 4, QStringLiteral("Delta"));
    c.installationParameter.height = 8;
    list.widget.onAddCamera(c);
    ItemTooltip *tooltip = list.tooltip();

    list.widget.onShowTooltip(list.row(2));
    list.setCurrentRow(2);
    list.widget.onDeleteCamera();
    QVERIFY(!tooltip->isVisible());
    // The row that moved into its place gets its own values.
    list.widget.onShowTooltip(list.row(2));
    QCOMPARE(labelText(*tooltip, "installHeightVarLabel"), QStringLiteral("8.0"));

    // Refilling from a file removes every row: no bubble of an old camera.
    list.widget.onShowTooltip(list.row(0));
    // The row shown goes away without onDeleteCamera(), so the refill has to hide the bubble on
    // its own account.
    list.widget.setCameraAndLensGroups({group(QStringLiteral("n"), 1, QStringLiteral("New"))});
    QVERIFY(!tooltip->isVisible());
}

void TstCameraListWidget::hoverOverEmptySpaceAndLeaveHideTooltip()
{
    List list;
    list.widget.resize(300, 600);
    list.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.widget));
    list.widget.onAddCamera(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
    QWidget *viewport = list.view()->viewport();
    // Qt delivers hover events only to widgets with this attribute. The events below are sent by
    // hand and would arrive without it, so it is checked separately.
    QVERIFY(viewport->testAttribute(Qt::WA_Hover));
    ItemTooltip *tooltip = list.tooltip();

    // Over the row the bubble stays.
    list.widget.onShowTooltip(list.row(0));
    const QPoint onRow = list.view()->visualRect(list.row(0)).center();
    // The arguments are the new and the previous position; both lie on the row, so the pointer has
    // not left it.
    QHoverEvent overRow(QEvent::HoverMove, onRow, onRow);
    QApplication::sendEvent(viewport, &overRow);
    QVERIFY(tooltip->isVisible());

    // Five pixels above the lower edge. With a single row in a list 600 pixels high this is empty
    // space, which the next line makes sure of.
    const QPoint below(10, viewport->height() - 5);
    QVERIFY(!list.view()->indexAt(below).isValid());
    QHoverEvent overEmpty(QEvent::HoverMove, below, onRow);
    QApplication::sendEvent(viewport, &overEmpty);
    QVERIFY(!tooltip->isVisible());

    list.widget.onShowTooltip(list.row(0));
    QVERIFY(tooltip->isVisible());
    // When the mouse leaves the viewport no further move follows, so the leave itself must hide
    // the bubble.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    QVERIFY(!tooltip->isVisible());
}

void TstCameraListWidget::previewTable()
{
    PreviewDialog dialog;
    // The unit is set before the groups are added, and both the cells and the headers must come
    // out in it.
    dialog.setMeasureSystem(British);
    dialog.addCameraAndLensGroup(group(QStringLiteral("a"), 1, QStringLiteral("Alpha")));
    dialog.addCameraAndLensGroup(group(QStringLiteral("b"), 2, QStringLiteral("Bravo"), ThermalCamera));
    dialog.addCameraAndLensGroup(group(QStringLiteral("c"), 3, QStringLiteral("Charlie"), FishEyeCamera));

    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("listTableView"));
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 14);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Alpha"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Charlie"));
    // Column 8 is the installation height: 3 m are 9.8 ft, with the unit named in the header and
    // not in the cell.
    QCOMPARE(model->index(0, 8).data().toString(), QStringLiteral("9.8"));
    QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Installation Height(ft)"));
    QCOMPARE(view->columnWidth(0), 86);
    // The last of the 14 columns exists in the model but is not shown, so column numbers used in
    // code run up to 13.
    QVERIFY(view->isColumnHidden(13));
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->isSortingEnabled());
    QCOMPARE(dialog.title(), QStringLiteral("Preview"));
    QVERIFY(!dialog.isBottomVisible());
    QCOMPARE(dialog.size(), QSize(1200, 600));
    QVERIFY(dialog.windowFlags() & Qt::Tool);
}

void TstCameraListWidget::previewSortsNumbersAsNumbers()
{
    PreviewDialog dialog;
    dialog.setMeasureSystem(Metric);
    // As text these would sort 10, 100, 2.5, 9. As numbers they sort 2.5, 9, 10, 100, so the order
    // shows which comparison is used.
    const float distances[] = {10, 9, 100, 2.5f};
    for (float distance : distances) {
        // The same number goes into three columns: as model name (1), field of view (6) and object
        // distance (10). They differ only in how they are sorted and written.
        CameraAndLensGroup g = group(QStringLiteral("x"), 1, QString::number(distance));
        g.fieldOfViewParameter.objectDistance = distance;
        g.lensItem.customizedHorizontalFov = distance;
        dialog.addCameraAndLensGroup(g);
    }
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("listTableView"));
    // Nothing sorted until a header is clicked: the list's order.
    QCOMPARE(view->model()->index(0, 10).data().toString(), QStringLiteral("10.0"));

    // Reads through the view's own model, and so in the order the user sees after sorting.
    auto columnTexts = [&](int column) {
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
        return texts;
    };
    view->sortByColumn(10, Qt::AscendingOrder);
    QCOMPARE(columnTexts(10), (QStringList{"2.5", "9.0", "10.0", "100.0"}));
    view->sortByColumn(6, Qt::DescendingOrder);
    QCOMPARE(columnTexts(6), (QStringList{"100", "10", "9", "2.5"}));
    // Model names remain texts even when they look like numbers, so "100" comes before "2.5".
    view->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(columnTexts(1), (QStringList{"10", "100", "2.5", "9"}));
}

void TstCameraListWidget::previewFromList()
{
    List list;
    list.addThree();
    // Switched before the preview opens, so the dialog has to take over the list's present unit.
    list.widget.onChangeUnitSystem(British);
    QStringList models;
    QString header;
    // The handler stands in for the dialog's modal loop: it reads the table while the dialog still
    // exists, then answers as if the user had closed it. Otherwise the click below would wait for
    // a user.
    korrin::BaseDialog::setExecHandler([&](korrin::BaseDialog *dialog) {
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("listTableView"));
        for (int row = 0; row < view->model()->rowCount(); ++row)
            models << view->model()->index(row, 1).data().toString();
        header = view->model()->headerData(5, Qt::Horizontal).toString();
        return int(QDialog::Rejected);
    });
    list.button("previewBtn")->click();
    QCOMPARE(models, (QStringList{"Alpha", "Bravo", "Charlie"}));
    QCOMPARE(header, QStringLiteral("Focus length(in)"));

    // The three names read before are dropped, because the handler is still in place and would
    // append to them.
    models.clear();
    List empty;
    empty.widget.onPreviewList();
    QVERIFY(models.isEmpty());
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TstCameraListWidget)
#include "tst_cameralistwidget.moc"
