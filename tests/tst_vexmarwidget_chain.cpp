// The input panel's recomputation chain: value slots, lens rows, drags,
// "Add" and "Save changes", the unit switch and loading a saved group.

#include "SignalRecorder.h"
#include "VexmarWidgetFixture.h"

#include "LensListItem.h"
#include "VexmarWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QLocale>
#include <QtTest>

using namespace VexmarWidgetFixture;

namespace {

// The names travel through the test table as plain ints, because a column of a local enum would
// first need registering with Qt's meta-type system. The test casts them back before its switch.
enum Edit { Focal, LensRow, HorizontalFov, Distance, ObjectHeight, Width, Height, Tilt };

// Clicking the button is a real add, so the call changes the panel: a new identifier becomes
// current and the next group number moves on by one. Calling it twice therefore yields two
// different groups, unlike savedCurrent().
CameraAndLensGroup addCurrent(Panel &panel)
{
    // The recorder has to be attached before the click, since it can hold only signals sent during
    // its lifetime.
    SignalRecorder recorder(panel.widget.get());
    panel.widget->findChild<QPushButton *>(QStringLiteral("addBtn"))->click();
    return recorder.last<CameraAndLensGroup>(QStringLiteral("signalAddCamera"));
}

// The panel shown with the bolt camera on its first lens row at 12 mm.
bool showBoltOnItsFirstLens(Panel &panel)
{
    // The panel has to be on screen first, because a child widget reports isVisible() as true only
    // when its ancestors are shown, and the callers check the lens list that way.
    panel.widget->show();
    if (!QTest::qWaitForWindowExposed(panel.widget.get()) || !panel.choose(QStringLiteral("Bolt B"), BoltCamera))
        return false;
    // The focal length comes before the row, as editing it rebuilds the list. At 12 mm the 4-8
    // lens is 4 mm out of range and dropped, so row 0 then means "Bolt 8-16".
    panel.box("focalLengthSpinBox")->setShownValueAndNotify(12);
    panel.lensList()->setCurrentRow(0);
    return true;
}

// Saving neither makes a new identifier nor moves the group number on, so this can be called
// repeatedly to read what the panel holds without disturbing it.
CameraAndLensGroup savedCurrent(Panel &panel)
{
    SignalRecorder recorder(panel.widget.get());
    panel.widget->findChild<QPushButton *>(QStringLiteral("saveChangesBtn"))->click();
    return recorder.last<CameraAndLensGroup>(QStringLiteral("signalSaveChanges"));
}

// The group the panel sends after a recomputation.
CameraAndLensGroup recomputedGroup(Panel &panel)
{
    // Raising the distance by one shown unit sets off the whole chain. The change stays in the
    // panel, so each call leaves the distance one higher than before.
    SignalRecorder recorder(panel.widget.get());
    panel.box("distanceSpinBox")->setShownValueAndNotify(panel.box("distanceSpinBox")->value() + 1);
    return recorder.last<CameraAndLensGroup>(QStringLiteral("signalParaChangedToMap"));
}

// The value of one box as the camera saved with "Save changes" holds it.
enum TypedBox { InstallationHeight, TiltBox, DistanceBox, ObjectHeightBox, FocalBox, FirePointWidth };

// Reads the field that belongs to a box straight from the saved record, in metric units, so a test
// can compare it with what was typed without going through the box again.
double savedValue(const CameraAndLensGroup &group, TypedBox box)
{
    switch (box) {
    case InstallationHeight: return group.installationParameter.height;
    case TiltBox: return group.installationParameter.tilt;
    case DistanceBox: return group.fieldOfViewParameter.objectDistance;
    case ObjectHeightBox: return group.fieldOfViewParameter.objectHeight;
    case FocalBox: return group.lensItem.customizedFocalLength;
    case FirePointWidth: return group.fieldOfViewParameter.firePointWidth;
    }
    // NaN makes a comparison such as qAbs(saved - value) < 1e-4 false, so a box without a case
    // here fails its test instead of passing by chance.
    return qQNaN();
}

// Has to cover the same enumerators as savedValue(): one function finds the box that is typed
// into, the other the field that is checked, and a mismatch would compare two unrelated values.
const char *boxName(TypedBox box)
{
    switch (box) {
    case InstallationHeight: return "installationHeightSpinBox";
    case TiltBox: return "cameraTiltSpinBox";
    case DistanceBox: return "distanceSpinBox";
    case ObjectHeightBox: return "heightSpinBox";
    case FocalBox: return "focalLengthSpinBox";
    case FirePointWidth: return "firePointWidthSpinBox";
    }
    return "";
}

// The default locale for one test row, the C locale again afterwards.
class DefaultLocale
{
public:
    // Has to be constructed before the panel so that the widgets are built under this locale. As
    // the destructor does the resetting, a QVERIFY or QCOMPARE that returns early cannot leave the
    // locale behind for later rows.
    explicit DefaultLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// Qt Test calls the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data. The tests build their own Panel, so no widget state passes
// from one to another; what is shared is the process-wide state, namely the default locale and the
// dialog handler, and the tests that change those put them back.
class TstVexmarWidgetChain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editSignalOrder_data();
    void editSignalOrder();
    void distanceEditRecomputesWidthAndTilt();
    void tiltEditRewritesOnlyObjectHeight();
    void fishEyeBranches();
    void boltLensRowsAndWarning();
    void lensRowClamp_data();
    void lensRowClamp();
    void boltFixedLensNeverDividesByZero();
    void zoomLensWidthZeroKeepsFocalLength();

    void chooserWithoutChoiceChangesNothing();
    void addTwiceAndSave();
    void typedDecimalsReachTheCamera_data();
    void typedDecimalsReachTheCamera();
    void emptiedListForgetsDeletedGroup();
    void targetHeightAndObjectType();
    void dragsInBritishUnits_data();
    void dragsInBritishUnits();
    void unitSwitchOnlyChangesWhatIsShown();

    void loadGroupSignalOrder_data();
    void loadGroupSignalOrder();
    void loadedBoltGroupKeepsFocalAbove100();
    void loadedBoltGroupShowsItsLensRows();
    void lensRowsAfterPicksAsWhenMadeAfresh();
    void loadedFishEyeGroupCapsObjectHeight();
    void loadedThermalGroupShowsSavedValues();
    void loadedGroupWithBrokenNumbersStaysFinite();
};

void TstVexmarWidgetChain::initTestCase()
{
    prepareTestCase();
}

// "signal" is the one expected after the group signals. An empty "box" means that no typed value
// is compared afterwards, and "typed" is then unused.
void TstVexmarWidgetChain::editSignalOrder_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("typed");

    // 6.3 has no exact binary form: as a float it becomes about 6.30000019. QCOMPARE on doubles
    // tolerates roughly one part in 10^12, so a box rewritten from the single-precision records
    // would be noticed.
    QTest::newRow("focal") << int(Focal) << "signalFocalLengthChanged" << "focalLengthSpinBox" << 6.3;
    QTest::newRow("lens row") << int(LensRow) << "signalLensModeChanged" << "" << 0.0;
    QTest::newRow("horizontal fov") << int(HorizontalFov) << "signalHFovChanged" << "" << 0.0;
    // 12.34 has more decimals than the one the box displays, so this row also shows that the
    // metric value is kept apart from the rounded text.
    QTest::newRow("distance") << int(Distance) << "signalDistanceChanged" << "distanceSpinBox" << 12.34;
    QTest::newRow("object height") << int(ObjectHeight) << "signalObjectHeightChanged" << "heightSpinBox" << 1.23;
    QTest::newRow("width") << int(Width) << "signalObjectWidthChanged" << "widthSpinBox" << 7.77;
    QTest::newRow("height") << int(Height) << "signalInstallationHeightChanged" << "installationHeightSpinBox" << 5.55;
    // A tilt edit is announced as a change of object height, because the object height is the
    // value that is solved for when the tilt is given.
    QTest::newRow("tilt") << int(Tilt) << "signalObjectHeightChanged" << "" << 0.0;
}

// Makes one edit per row and compares the complete list of signals, so a missing, repeated or
// reordered signal fails as well as a wrong one.
void TstVexmarWidgetChain::editSignalOrder()
{
    QFETCH(int, edit);
    QFETCH(QString, signal);
    QFETCH(QString, box);
    QFETCH(double, typed);

    Panel panel;
    // A common camera with a zoom lens and a second lens row.
    QVERIFY(panel.choose(QStringLiteral("Multi H"), CommonCamera));
    // Attached after the camera is chosen, since choosing sends signals of its own that would end
    // up in the compared list.
    SignalRecorder recorder(panel.widget.get());
    // Rows, angle boxes and the width drag have their own way in. The remaining edits differ just
    // in the box name and share the default branch.
    switch (Edit(edit)) {
    case LensRow:
        panel.lensList()->setCurrentRow(1);
        break;
    case HorizontalFov:
        panel.angleBox("hFovSpinBox")->setValue(50);
        break;
    case Tilt:
        panel.angleBox("cameraTiltSpinBox")->setValue(30);
        break;
    case Width:
        // The width arrives the way a drag in the side view delivers it, yet the width box must
        // still end up holding exactly 7.77.
        panel.widget->onObjectWidthChangedInView(typed);
        break;
    default:
        panel.box(qPrintable(box))->setShownValueAndNotify(typed);
        break;
    }
    // The group signals come first and the edit's own signal last, so receivers of the last one
    // can rely on the group having been sent already.
    QCOMPARE(recorder.names(), kGroupSignals + qPrintable(signal));

    // The box the user edited keeps the typed value: the write-back, which
    // goes through single-precision records, skips it.
    if (!box.isEmpty())
        QCOMPARE(panel.box(qPrintable(box))->metricValue(), typed);

    // Every group after a recomputation: the current identifier, number 0,
    // and the same values the side view gets.
    const CameraAndLensGroup group = recorder.last<CameraAndLensGroup>("signalParaChangedToMap");
    QCOMPARE(group.id, QStringLiteral("Default"));
    QCOMPARE(group.groupNo, 0);
    // In the edit signals argument 1 is the installation record, argument 2 the lens and argument
    // 3 the field of view. Comparing them with the group shows that both come from the same
    // recomputation.
    const FieldOfViewParameter sent = recorder.last<FieldOfViewParameter>(signal, 3);
    QCOMPARE(sent.objectDistance, group.fieldOfViewParameter.objectDistance);
    QCOMPARE(recorder.last<CustomizedLensItem>(signal, 2).customizedFocalLength,
             group.lensItem.customizedFocalLength);
}

void TstVexmarWidgetChain::distanceEditRecomputesWidthAndTilt()
{
    Panel panel; // fixed 4 mm lens, 90 x 30 degrees, 4 m high, object 2 m
    // The object's top is 4 - 2 = 2 m below the camera, so the line to it stands atan(20 / 2) =
    // 84.29 degrees from straight down. Taking off half the vertical field of view, 15 degrees,
    // puts the optical axis at 69.29 degrees, which is a tilt of 20.71. The upper edge of the view
    // then just touches the top of the object.
    panel.box("distanceSpinBox")->setShownValueAndNotify(20);
    // 2 * 20 * tan(45 degrees)
    QVERIFY(qAbs(panel.box("widthSpinBox")->metricValue() - 40.0) < 0.001);
    // 90 - (atan(20 / 2) - 15)
    QVERIFY(qAbs(panel.angleBox("cameraTiltSpinBox")->value() - 20.7) < 0.05);
}

// The reverse of the distance edit: there the tilt is solved from the object height, here the
// object height is solved from the tilt. Distance, width and camera height are inputs in this
// direction and must come out untouched.
void TstVexmarWidgetChain::tiltEditRewritesOnlyObjectHeight()
{
    Panel panel;
    // Taken before the edit, so the checks below compare with the panel's own starting values and
    // do not repeat its defaults.
    const double distance = panel.box("distanceSpinBox")->metricValue();
    const double width = panel.box("widthSpinBox")->metricValue();
    const double height = panel.box("installationHeightSpinBox")->metricValue();
    SignalRecorder recorder(panel.widget.get());
    panel.widget->onCameraAngleChangedInView(30);

    // One set of signals means that writing the new object height back into its box did not start
    // a second recomputation.
    QCOMPARE(recorder.names(), kGroupSignals + "signalObjectHeightChanged");
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), distance);
    QCOMPARE(panel.box("widthSpinBox")->metricValue(), width);
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), height);
    // The tilt was the edited value, so it must stay at 30 and not be solved again from the object
    // height that has just been derived from it.
    QCOMPARE(panel.angleBox("cameraTiltSpinBox")->value(), 30.0);
    // The upper edge at tilt 30 with 30 degrees: 4 + 10 * tan(-15 degrees).
    QVERIFY(qAbs(panel.box("heightSpinBox")->metricValue() - 1.3205) < 0.001);
}

void TstVexmarWidgetChain::fishEyeBranches()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
    const double width = panel.box("widthSpinBox")->metricValue();
    SignalRecorder recorder(panel.widget.get());

    panel.box("distanceSpinBox")->setShownValueAndNotify(15);
    QCOMPARE(recorder.names(), kGroupSignals + "signalDistanceChanged");
    // With a normal lens the width grows with the distance. A fish-eye camera keeps its width and
    // a tilt of 0 whatever distance is entered.
    QCOMPARE(panel.box("widthSpinBox")->metricValue(), width);
    QCOMPARE(panel.angleBox("cameraTiltSpinBox")->value(), 0.0);

    // A tilt means nothing to a fish-eye camera.
    recorder.clear();
    panel.angleBox("cameraTiltSpinBox")->setValue(40);
    QCOMPARE(recorder.count(), 0);

    // Below the object the camera cannot go: the height jumps to the object.
    panel.angleBox("cameraTiltSpinBox")->setValue(0);
    // Cleared after the tilt is back at 0, so the count below covers the height edit alone.
    recorder.clear();
    // The object is 2 m high, so 1.5 m would put the camera below it. The panel raises the camera
    // to 2.0 m and caps the object at that height, and this correction sends nothing.
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(1.5);
    QCOMPARE(recorder.count(), 0);
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), 2.0);
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 2.0);

    // ... and the next edit recomputes exactly once.
    panel.box("distanceSpinBox")->setShownValueAndNotify(16);
    // A correction that left signals blocked would show here as an empty list, and one that left a
    // recomputation pending as a doubled list.
    QCOMPARE(recorder.names(), kGroupSignals + "signalDistanceChanged");

    // Above the object the cap follows the camera.
    recorder.clear();
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(3.5);
    QCOMPARE(recorder.names(), kGroupSignals + "signalInstallationHeightChanged");
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 3.5);

    // A camera exactly at the object's height is not below it, also for
    // values that single precision cannot hold exactly.
    panel.box("heightSpinBox")->setShownValueAndNotify(1.7);
    recorder.clear();
    // As a float 1.7 becomes about 1.70000005, slightly more than the double 1.7. Comparing a
    // camera height in double with an object height read back from a record would call the camera
    // too low and swallow the signals expected here.
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(1.7);
    QCOMPARE(recorder.names(), kGroupSignals + "signalInstallationHeightChanged");
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 1.7);
}

// Follows the lens list of a bolt camera as the focal length moves. The rows depend on the
// distance between the focal length and each lens's range, and the yellow frame stays until one of
// the listed lenses is current.
void TstVexmarWidgetChain::boltLensRowsAndWarning()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Bolt B"), BoltCamera));
    AdaptiveSBox *focal = panel.box("focalLengthSpinBox");
    // Reads the models from the item data on every call, as the list is rebuilt by focal length
    // edits and an item pointer kept from an earlier state could be dangling.
    const auto rowModels = [&panel]() {
        QStringList models;
        for (int row = 0; row < panel.lensList()->count(); ++row)
            models << panel.lensList()->item(row)->data(Qt::UserRole).value<LensItem>().model;
        return models;
    };
    QCOMPARE(rowModels(), (QStringList{"Bolt 4-8", "Bolt 8-16"}));
    QVERIFY(!focal->styleSheet().contains("yellow"));

    // 10 mm lies more than 1.05 mm beyond 4-8: only 8-16 is listed, none current.
    focal->setShownValueAndNotify(10);
    QCOMPARE(rowModels(), QStringList{"Bolt 8-16"});
    // No lens has been picked yet, so the remaining row must not be selected on the user's behalf,
    // even though 10 mm lies inside 8-16.
    QCOMPARE(panel.lensList()->currentRow(), -1);
    QVERIFY(focal->styleSheet().contains("inputbox_yellow"));

    // 8.5 mm is within 1.05 mm of both.
    focal->setShownValueAndNotify(8.5);
    QCOMPARE(rowModels(), (QStringList{"Bolt 4-8", "Bolt 8-16"}));
    QVERIFY(focal->styleSheet().contains("inputbox_yellow"));

    // 8.5 mm lies within 8-16, so picking that lens leaves the focal length as it is and removes
    // the warning.
    panel.lensList()->setCurrentRow(1);
    QCOMPARE(focal->metricValue(), 8.5);
    QVERIFY(!focal->styleSheet().contains("yellow"));

    // A later rebuild picks the chosen lens again.
    focal->setShownValueAndNotify(12);
    // The 4-8 lens drops out at 12 mm and the chosen lens moves from row 1 to row 0. The selection
    // has to follow the lens itself, since a remembered row number would point past the end of the
    // list.
    QCOMPARE(rowModels(), QStringList{"Bolt 8-16"});
    QCOMPARE(panel.lensList()->currentRow(), 0);
    QVERIFY(!focal->styleSheet().contains("yellow"));
}

// Each row sets a focal length on one lens and then switches to the other. Going from 2.8 mm to
// the 8-16 lens gives 8, going from 14 mm to the 2.8-12 lens gives 12, and 10 mm fits both and
// stays.
void TstVexmarWidgetChain::lensRowClamp_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<double>("focal");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<double>("expected");
    // Row 0: 2.8-12 mm, row 1: 8-16 mm.
    QTest::newRow("below the range: minimum") << 0 << 2.8 << 1 << 8.0;
    QTest::newRow("above the range: maximum") << 1 << 14.0 << 0 << 12.0;
    QTest::newRow("inside the range: kept") << 1 << 10.0 << 0 << 10.0;
    QTest::newRow("at the edge: kept") << 0 << 12.00005 << 1 << 12.00005;
}

void TstVexmarWidgetChain::lensRowClamp()
{
    QFETCH(int, fromRow);
    QFETCH(double, focal);
    QFETCH(int, toRow);
    QFETCH(double, expected);

    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Multi H"), CommonCamera));
    // The row is set before the focal length, because selecting a row may itself clamp the value
    // that the test wants to start from.
    panel.lensList()->setCurrentRow(fromRow);
    panel.box("focalLengthSpinBox")->setShownValueAndNotify(focal);
    SignalRecorder recorder(panel.widget.get());
    panel.lensList()->setCurrentRow(toRow);
    // The signals are the same whether or not the focal length had to be clamped, so a clamp must
    // not add a focal length signal of its own.
    QCOMPARE(recorder.names(), kGroupSignals + "signalLensModeChanged");
    // The tolerance is finer than the 0.00005 by which the last row exceeds 12, so a value pulled
    // back to 12.0 would not pass.
    QVERIFY(qAbs(panel.box("focalLengthSpinBox")->metricValue() - expected) < 1e-5);
    const CustomizedLensItem lens = recorder.last<CustomizedLensItem>("signalLensModeChanged", 2);
    QCOMPARE(lens.lensModel, toRow == 0 ? QStringLiteral("Zoom 2.8-12") : QStringLiteral("Bolt 8-16"));
}

void TstVexmarWidgetChain::boltFixedLensNeverDividesByZero()
{
    // The position in the fixture's lens list matters: this entry has to stay a lens with a single
    // focal length of 8 mm.
    LensItem fixed = lenses().at(7);
    // No focal length belongs to an angle of 0, so the function hands back its third argument, the
    // focal length in use. For a usable angle such as 45 degrees a fixed lens gives its own 8 mm.
    QCOMPARE(VexmarWidget::focalLengthForHorizontalFov(fixed, 0, 7.5f), 7.5f);
    QCOMPARE(VexmarWidget::focalLengthForHorizontalFov(fixed, 45, 7.5f), 8.f);

    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Bolt Fixed I"), BoltCamera));
    QDoubleSpinBox *hFov = panel.angleBox("hFovSpinBox");
    QVERIFY(hFov->isEnabled());
    // A minimum above 0 keeps the box itself from asking for an angle of 0. A drag in the side
    // view does not pass through that limit, which is why it is tried separately below.
    QVERIFY(hFov->minimum() > 0);

    SignalRecorder recorder(panel.widget.get());
    // The narrowest angle asks for a very long focal length, which ends at the upper limit of the
    // focal length box, 200 mm.
    hFov->setValue(hFov->minimum());
    QVERIFY(qAbs(panel.box("focalLengthSpinBox")->metricValue() - 200) < 0.5);
    // A width of 0 dragged in the side view asks for a field of view of 0.
    panel.widget->onObjectWidthChangedInView(0);
    // One group for the angle edit and one for the drag: the drag to 0 is still recomputed and
    // sent, not dropped.
    QVERIFY(recorder.count("signalParaChangedToMap") == 2);
    for (const SignalRecorder::Entry &entry : recorder.entries("signalParaChangedToMap"))
        QVERIFY(allFinite(entry.arguments.at(0).value<CameraAndLensGroup>()));
    QVERIFY(std::isfinite(panel.box("focalLengthSpinBox")->metricValue()));
}

// The zoom lens counterpart of the fixed lens test: a width of 0 gives no usable angle, so the
// focal length in use has to survive.
void TstVexmarWidgetChain::zoomLensWidthZeroKeepsFocalLength()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Multi H"), CommonCamera));
    const double focal = panel.box("focalLengthSpinBox")->metricValue();
    // Without a positive starting value the comparison after the drag would also hold for a focal
    // length lost to 0.
    QVERIFY(focal > 0);
    SignalRecorder recorder(panel.widget.get());
    panel.widget->onObjectWidthChangedInView(0);
    QCOMPARE(panel.box("focalLengthSpinBox")->metricValue(), focal);
    const CameraAndLensGroup group = recorder.last<CameraAndLensGroup>("signalParaChangedToMap");
    // The lens record must not carry the 0 onwards either, because both values feed later
    // calculations in which a zero would spread.
    QVERIFY(group.lensItem.customizedFocalLength > 0);
    QVERIFY(group.lensItem.customizedHorizontalFov > 0);
    QVERIFY(allFinite(group));
}

// Covers the two ways a chooser can end without a camera. An accepted dialog is no proof of a
// choice, so the panel has to check for the camera as well as for the dialog's result.
void TstVexmarWidgetChain::chooserWithoutChoiceChangesNothing()
{
    Panel panel;
    SignalRecorder recorder(panel.widget.get());
    // Closed without a double-click.
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *dialog) {
        dialog->closeButton()->click();
        return dialog->result();
    });
    panel.child<QPushButton>("selectCameraBtn")->click();
    // Accepted, but no camera was ever picked.
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *dialog) {
        dialog->accept();
        return dialog->result();
    });
    panel.child<QPushButton>("selectCameraBtn")->click();
    // The handler is static and would answer dialogs of later tests too. It is removed before the
    // first check, because a failing QCOMPARE returns from the function immediately.
    korrin::BaseDialog::setExecHandler(nullptr);

    QCOMPARE(recorder.count(), 0);
    // "Common A" is the camera a new panel starts with, so its name still being on the button
    // shows that nothing was applied.
    QCOMPARE(panel.child<QPushButton>("selectCameraBtn")->text(), QStringLiteral("Common A"));
}

// Both the comma and the point are the decimal point in every locale: a
// separator read as a thousands separator would drop it ("4,5" saved as 45).
void TstVexmarWidgetChain::typedDecimalsReachTheCamera_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");

    // C and en_US write a decimal point, de_DE and fr_FR a comma, so each separator is tried both
    // where it is native and where it is foreign.
    const QStringList locales = {"C", "en_US", "de_DE", "fr_FR"};
    // The boxes hold one decimal: a second one typed is refused, so "1.234"
    // is one point two, never 1234.
    const QList<QPair<QString, double>> texts = {{"4,5", 4.5},  {"4.5", 4.5}, {"12,5", 12.5}, {"0,5", 0.5},
                                                 {",5", 0.5},   {"4,", 4.0},  {"1.234", 1.2}};
    // Four locales times seven texts give 28 rows for the height box. The eight rows after the
    // loops try the other boxes.
    for (const QString &locale : locales) {
        for (const auto &text : texts) {
            QTest::addRow("%s height %s", qPrintable(locale), qPrintable(text.first))
                << locale << int(InstallationHeight) << "Common A" << text.first << text.second;
        }
    }
    // These rows mostly pair a locale with its foreign separator. 1234.5 is also long enough for a
    // group separator, which the box must neither need nor show.
    QTest::newRow("C tilt") << "C" << int(TiltBox) << "Common A" << "35,5" << 35.5;
    QTest::newRow("de_DE tilt") << "de_DE" << int(TiltBox) << "Common A" << "-12.5" << -12.5;
    QTest::newRow("en_US distance") << "en_US" << int(DistanceBox) << "Common A" << "12,5" << 12.5;
    QTest::newRow("fr_FR distance") << "fr_FR" << int(DistanceBox) << "Common A" << "1234.5" << 1234.5;
    QTest::newRow("fr_FR object height") << "fr_FR" << int(ObjectHeightBox) << "Common A" << "1.5" << 1.5;
    // The focal length rows use "Multi H" because the default camera has a fixed 4 mm lens, where
    // a typed focal length could not be tried.
    QTest::newRow("C focal") << "C" << int(FocalBox) << "Multi H" << "6,5" << 6.5;
    QTest::newRow("de_DE focal") << "de_DE" << int(FocalBox) << "Multi H" << "4.5" << 4.5;
    QTest::newRow("de_DE fire point width") << "de_DE" << int(FirePointWidth) << "Thermal E" << "0.5" << 0.5;
}

void TstVexmarWidgetChain::typedDecimalsReachTheCamera()
{
    QFETCH(QString, locale);
    QFETCH(int, box);
    QFETCH(QString, camera);
    QFETCH(QString, typed);
    QFETCH(double, value);

    const DefaultLocale inForce(locale);
    Panel panel;
    // A new panel already holds "Common A", so that row needs no choice.
    if (camera != QLatin1String("Common A")) {
        const int kind = camera == QLatin1String("Thermal E") ? ThermalCamera : CommonCamera;
        QVERIFY(panel.choose(camera, kind));
    }
    // Looked up as QDoubleSpinBox, the type that fits the tilt box as well as the unit-aware
    // boxes.
    auto *spinBox = panel.child<QDoubleSpinBox>(boxName(TypedBox(box)));
    QVERIFY(spinBox);
    // The keys go to the inner line edit one at a time, so every character passes the box's
    // validator as it does for a user. Calling setValue() would skip the very step under test.
    QLineEdit *edit = spinBox->findChild<QLineEdit *>();
    // With the old text selected the first key replaces it; otherwise the digits would be inserted
    // into the number already there.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);

    // Shown with the locale's decimal point, as the box shows every number.
    QLocale shown;
    // A default-constructed QLocale takes the default locale set above. Without this option it
    // would write 1234.5 with a group separator, while the box shows none.
    shown.setNumberOptions(QLocale::OmitGroupSeparator);
    QCOMPARE(spinBox->text(), shown.toString(value, 'f', spinBox->decimals()));
    // The saved group is checked besides the text, since a box could show the right number and
    // still pass on another. The tolerance allows for the float fields, in which 1.2 is about
    // 1.20000005.
    const double saved = savedValue(savedCurrent(panel), TypedBox(box));
    QVERIFY2(qAbs(saved - value) < 1e-4, qPrintable(QString::number(saved)));
}

void TstVexmarWidgetChain::addTwiceAndSave()
{
    Panel panel;
    // Before anything is added the panel works on the group "Default" with number 1. The second
    // save returns 1 again, which shows that saving uses up no number.
    QCOMPARE(savedCurrent(panel).id, QStringLiteral("Default"));
    QCOMPARE(savedCurrent(panel).groupNo, 1);

    SignalRecorder recorder(panel.widget.get());
    panel.widget->onAddCamera();
    panel.widget->onAddCamera();
    QCOMPARE(recorder.names(),
             (QStringList{"signalAddCamera", "signalAddToMap", "signalAddCamera", "signalAddToMap"}));
    const QList<SignalRecorder::Entry> added = recorder.entries("signalAddCamera");
    const CameraAndLensGroup first = added.at(0).arguments.at(0).value<CameraAndLensGroup>();
    const CameraAndLensGroup second = added.at(1).arguments.at(0).value<CameraAndLensGroup>();
    // A generated identifier has 38 characters, which sets it apart from "Default", and two adds
    // in a row must not share one.
    QCOMPARE(first.id.size(), 38);
    QCOMPARE(second.id.size(), 38);
    QVERIFY(first.id != second.id);
    QCOMPARE(first.groupNo, 1);
    QCOMPARE(second.groupNo, 2);
    // The map must receive the same identifier as the camera list, or a later change could not be
    // matched between the two.
    QCOMPARE(recorder.entries("signalAddToMap").at(1).arguments.at(0).value<CameraAndLensGroup>().id,
             second.id);
    QCOMPARE(first.cameraItem.model, QStringLiteral("Common A"));

    recorder.clear();
    const CameraAndLensGroup saved = savedCurrent(panel);
    // The group added last is the current one, so saving applies to it and keeps both its
    // identifier and its number.
    QCOMPARE(saved.id, second.id);
    QCOMPARE(saved.groupNo, 2);
    QCOMPARE(recorder.names(), (QStringList{"signalSaveChanges", "signalSaveParasToMap"}));

    // Groups sent while recomputing carry the current identifier but number 0. The real number
    // travels with "Add" and "Save changes".
    const CameraAndLensGroup recomputed = recomputedGroup(panel);
    QCOMPARE(recomputed.id, second.id);
    QCOMPARE(recomputed.groupNo, 0);

    // Sets the number that the next add will take, not the last one used: the first add gets 7 and
    // the second 8.
    panel.widget->onSetCameraAndLensGroupNum(7);
    QCOMPARE(addCurrent(panel).groupNo, 7);
    QCOMPARE(addCurrent(panel).groupNo, 8);
}

// Once the list is empty the identifier of the added group refers to nothing, so the panel has to
// fall back to "Default" and start numbering again.
void TstVexmarWidgetChain::emptiedListForgetsDeletedGroup()
{
    Panel panel;
    const CameraAndLensGroup added = addCurrent(panel);
    // Makes sure that the added group really is current, since otherwise the reset below would
    // have nothing to undo.
    QCOMPARE(recomputedGroup(panel).id, added.id);

    panel.widget->onSetDefaultCameraAndLensGroupNum();
    QCOMPARE(recomputedGroup(panel).id, QStringLiteral("Default"));
    const CameraAndLensGroup saved = savedCurrent(panel);
    QCOMPARE(saved.id, QStringLiteral("Default"));
    QCOMPARE(saved.groupNo, 1);
    // The save just before reported number 1 without using it up, so the first add after the reset
    // gets 1 as well.
    QCOMPARE(addCurrent(panel).groupNo, 1);
}

void TstVexmarWidgetChain::targetHeightAndObjectType()
{
    Panel panel;
    SignalRecorder recorder(panel.widget.get());
    panel.box("targetHeightSpinBox")->setShownValueAndNotify(1.7);
    // The target height is no input of the chain: one signal is sent and none of the group
    // signals.
    QCOMPARE(recorder.names(), QStringList{"signalProPortionChanged"});
    const SignalRecorder::Entry proportion = recorder.entries().first();
    QCOMPARE(proportion.arguments.size(), 4);
    QCOMPARE(proportion.arguments.at(0).toFloat(), 1.7f);
    // Upper edge at the object distance: 4 + 10 * tan(15 - tilt).
    const double tilt = panel.angleBox("cameraTiltSpinBox")->value();
    const double expectedFar = 4 + 10 * std::tan((15 - tilt) * M_PI / 180);
    QVERIFY(qAbs(proportion.arguments.at(2).toFloat() - expectedFar) < 0.01);

    recorder.clear();
    panel.child<QComboBox>("objectTypeCbx")->setCurrentIndex(2);
    QCOMPARE(recorder.names(), QStringList{"signalObjectTypeChanged"});
    QCOMPARE(recorder.last<ObjectType>("signalObjectTypeChanged"), Boat);

    // Nothing for a fish-eye camera.
    QVERIFY(panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
    // Choosing the camera has sent signals, so they are dropped before the count.
    recorder.clear();
    panel.box("targetHeightSpinBox")->setShownValueAndNotify(1.2);
    QCOMPARE(recorder.count(), 0);
}

// A foot is 0.3048 m, so 3 ft are 0.9144 m and 30 ft are 9.144 m.
void TstVexmarWidgetChain::dragsInBritishUnits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<double>("dragged");
    QTest::addColumn<double>("metres");

    QTest::newRow("camera height") << "installationHeightSpinBox" << "signalInstallationHeightChanged" << 3.0 << 0.9144;
    QTest::newRow("distance") << "distanceSpinBox" << "signalDistanceChanged" << 30.0 << 9.144;
    QTest::newRow("object height") << "heightSpinBox" << "signalObjectHeightChanged" << 3.0 << 0.9144;
    QTest::newRow("object width") << "widthSpinBox" << "signalObjectWidthChanged" << 30.0 << 9.144;
}

// The side view reports drags in the unit on display, so the slots must convert to metres once.
// Doing it twice or not at all would miss the expected value by a factor of about 3.3.
void TstVexmarWidgetChain::dragsInBritishUnits()
{
    QFETCH(QString, box);
    QFETCH(QString, signal);
    QFETCH(double, dragged);
    QFETCH(double, metres);

    Panel panel;
    panel.widget->onChangeUnitSystem(British);
    SignalRecorder recorder(panel.widget.get());
    if (box == "installationHeightSpinBox")
        panel.widget->onCameraHeightChangedInView(dragged);
    else if (box == "distanceSpinBox")
        panel.widget->onDistanceChangedInView(dragged);
    else if (box == "heightSpinBox")
        panel.widget->onObjectHeightChangedInView(dragged);
    else
        panel.widget->onObjectWidthChangedInView(dragged);

    QCOMPARE(recorder.names(), kGroupSignals + qPrintable(signal));
    AdaptiveSBox *edited = panel.box(qPrintable(box));
    // The box holds its metric value in double precision, hence the very small tolerance. The
    // records hold floats, so the last check allows 1e-5.
    QVERIFY(qAbs(edited->metricValue() - metres) < 1e-9);
    QCOMPARE(edited->text(), QString::number(dragged, 'f', 1));

    const InstallationParameter installation = recorder.last<InstallationParameter>(signal, 1);
    const FieldOfViewParameter fieldOfView = recorder.last<FieldOfViewParameter>(signal, 3);
    const float received = box == "installationHeightSpinBox" ? installation.height
                           : box == "distanceSpinBox"          ? fieldOfView.objectDistance
                           : box == "heightSpinBox"            ? fieldOfView.objectHeight
                                                               : fieldOfView.objectWidth;
    QVERIFY(qAbs(received - metres) < 1e-5);
}

// Switching units is a matter of display: the metric values stay, nothing is recomputed and no
// signal is sent. Texts, labels and the tool tip have to follow in both directions.
void TstVexmarWidgetChain::unitSwitchOnlyChangesWhatIsShown()
{
    Panel panel; // fixed 4 mm lens
    AdaptiveSBox *distance = panel.box("distanceSpinBox");
    AdaptiveSBox *focal = panel.box("focalLengthSpinBox");
    const auto label = [&panel](const char *name) { return panel.child<QLabel>(name)->text(); };
    QCOMPARE(focal->toolTip(), QStringLiteral("Focal length of selected lens:4.0mm"));

    SignalRecorder recorder(panel.widget.get());
    panel.widget->onChangeUnitSystem(British);
    QCOMPARE(recorder.count(), 0);
    // 10 m are 32.81 ft and 4 mm are 0.157 in. The boxes show 32.8 and 0.16 while the metric
    // values behind them remain exact.
    QCOMPARE(distance->metricValue(), 10.0);
    QCOMPARE(distance->text(), QStringLiteral("32.8"));
    QCOMPARE(focal->metricValue(), 4.0);
    QCOMPARE(focal->text(), QStringLiteral("0.16"));
    QCOMPARE(panel.box("targetHeightSpinBox")->text(), QStringLiteral("6.6"));
    QCOMPARE(label("distanceLabel"), QStringLiteral("Distance(ft):"));
    QCOMPARE(label("focusLengthLabel"), QStringLiteral("Focal length(in):"));
    QCOMPARE(focal->toolTip(), QStringLiteral("Focal length of selected lens:0.16in"));

    // The same system again relabels nothing.
    panel.widget->onChangeUnitSystem(British);
    // Guards against a label being converted a second time when the unit is set to what it already
    // is.
    QCOMPARE(label("distanceLabel"), QStringLiteral("Distance(ft):"));
    QCOMPARE(recorder.count(), 0);

    panel.widget->onChangeUnitSystem(Metric);
    QCOMPARE(recorder.count(), 0);
    QCOMPARE(distance->text(), QStringLiteral("10.0"));
    QCOMPARE(label("distanceLabel"), QStringLiteral("Distance(m):"));
    QCOMPARE(label("focusLengthLabel"), QStringLiteral("Focal length(mm):"));
    QCOMPARE(focal->toolTip(), QStringLiteral("Focal length of selected lens:4mm"));
    // Inches show two decimals, millimetres one; neither rounding sticks.
    QCOMPARE(focal->text(), QStringLiteral("4.0"));
    // Had the displayed 0.16 in been read back, the focal length would now be 0.16 * 25.4 = 4.064
    // mm and would show as 4.1.
    QCOMPARE(focal->metricValue(), 4.0);

    // The inputs still work, exactly once each.
    distance->setShownValueAndNotify(11);
    // Three calls to switch units must leave neither a blocked box, which would send nothing, nor
    // a second connection, which would send the list twice.
    QCOMPARE(recorder.names(), kGroupSignals + "signalDistanceChanged");
}

void TstVexmarWidgetChain::loadGroupSignalOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");

    // Common and bolt cameras share one list. The ratio image and the pixel density switch come
    // before the group signals, and the signal for the loaded group closes the sequence.
    const QStringList common = QStringList{"signalShowRatioImage", "signalSetClosePixelDensityVisible"}
                               + kGroupSignals + "signalShowCameraListItemPara";
    QTest::newRow("common") << "Common A" << int(CommonCamera) << common;
    QTest::newRow("bolt") << "Bolt B" << int(BoltCamera) << common;
    QTest::newRow("fish-eye")
        << "Fish C" << int(FishEyeCamera)
        << (QStringList{"signalHideRatioImage", "signalSetClosePixelDensityVisible"} + kGroupSignals
            + "signalShowCameraListItemPara");
    // A thermal camera sends the ratio image twice and then a sensor ratio, and no pixel density
    // switch. The list records exactly that order.
    QTest::newRow("thermal")
        << "Thermal E" << int(ThermalCamera)
        << (QStringList{"signalShowRatioImage", "signalShowRatioImage", "signalSetSensorRatio"}
            + kGroupSignals + "signalShowCameraListItemPara");
}

// Loading a saved group has to leave the preview as applying the same camera does, while taking
// the identifier and number from the group. The test records an application first and uses it as
// the yardstick for the load.
void TstVexmarWidgetChain::loadGroupSignalOrder()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(QStringList, expected);

    Panel panel;
    QVERIFY(panel.choose(model, kind));
    // Applying the camera sends these; loading its group must leave the
    // preview the same way.
    bool closeDensityVisible = false;
    int sensorRatios = 0;
    {
        // The inner scope ends this recorder before the group is added, so it holds just the
        // signals of applying the camera a second time.
        SignalRecorder applying(panel.widget.get());
        QVERIFY(panel.choose(model, kind));
        closeDensityVisible = applying.last<bool>("signalSetClosePixelDensityVisible");
        sensorRatios = applying.count("signalSetSensorRatio");
    }
    CameraAndLensGroup group = addCurrent(panel);
    // Kept before the saved field is overwritten: this is the tilt that a fresh computation has to
    // arrive at again.
    const float tilt = group.installationParameter.tilt;
    group.groupNo = 5;
    group.installationParameter.tilt = 77; // a saved tilt is computed afresh

    // The panel is moved to a camera of another kind first, so the load really has to switch
    // everything and cannot pass by leaving things as they were.
    QVERIFY(panel.choose(kind == CommonCamera ? QStringLiteral("Dome F") : QStringLiteral("Common A"),
                         kind == CommonCamera ? DomeCamera : CommonCamera));
    SignalRecorder recorder(panel.widget.get());
    panel.widget->onShowCameraListItemPara(group);
    QCOMPARE(recorder.names(), expected);

    if (kind != FishEyeCamera && kind != ThermalCamera)
        QVERIFY(closeDensityVisible);
    if (kind != ThermalCamera)
        QCOMPARE(recorder.last<bool>("signalSetClosePixelDensityVisible"), closeDensityVisible);
    QCOMPARE(recorder.count("signalSetSensorRatio"), sensorRatios);
    // The groups sent during the load already carry the loaded identifier, so the panel must take
    // it over before it recomputes. Their number is 0 even though the saved group has 5.
    for (const QString &name : kGroupSignals) {
        const CameraAndLensGroup sent = recorder.last<CameraAndLensGroup>(name);
        QCOMPARE(sent.id, group.id);
        QCOMPARE(sent.groupNo, 0);
    }
    const InstallationParameter installation =
        recorder.last<InstallationParameter>("signalShowCameraListItemPara", 1);
    // The tilt sent is the computed one and not the 77 placed in the group.
    QCOMPARE(installation.tilt, tilt);
    QCOMPARE(recorder.last<CameraItem>("signalShowCameraListItemPara").model, model);

    const CameraAndLensGroup saved = savedCurrent(panel);
    QCOMPARE(saved.id, group.id);
    // The number 5 was not visible in the recomputed groups, so saving is what shows that the
    // panel remembered it.
    QCOMPARE(saved.groupNo, 5);
}

// The saved focal length may lie outside every lens of the camera. It then has to stay as saved,
// together with its lens, and must not be clamped to a limit or to the nearest lens.
void TstVexmarWidgetChain::loadedBoltGroupKeepsFocalAbove100()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Bolt B"), BoltCamera));
    AdaptiveSBox *focal = panel.box("focalLengthSpinBox");
    focal->setShownValueAndNotify(12);
    panel.lensList()->setCurrentRow(0); // 8-16 mm, the only lens listed at 12 mm
    CameraAndLensGroup group = addCurrent(panel);
    QCOMPARE(group.lensItem.lensModel, QStringLiteral("Bolt 8-16"));

    // A saved focal length inside its lens's range finds the lens's row again.
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    panel.widget->onShowCameraListItemPara(group);
    // The list is built from scratch here, so the row is found again through the saved lens and
    // not through a selection left over from before.
    QCOMPARE(panel.lensList()->currentRow(), 0);
    QVERIFY(!focal->styleSheet().contains("yellow"));

    // Far beyond every lens: no row, the saved lens, and the warning frame.
    group.lensItem.customizedFocalLength = 150;
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    SignalRecorder loading(panel.widget.get());
    panel.widget->onShowCameraListItemPara(group);
    // 150 mm is far beyond 16 mm, so no lens can be current. The lens model nevertheless has to
    // come from the saved group, as the next check shows.
    QCOMPARE(panel.lensList()->currentRow(), -1);
    QVERIFY(focal->styleSheet().contains("inputbox_yellow"));
    QCOMPARE(loading.last<CustomizedLensItem>("signalShowCameraListItemPara", 2).lensModel,
             QStringLiteral("Bolt 8-16"));
    QCOMPARE(focal->metricValue(), 150.0);
    QCOMPARE(focal->text(), QStringLiteral("150.0"));
    // The box's limit has to be above the saved value when that value is set, since a spin box
    // silently clamps to its maximum.
    QCOMPARE(focal->maximum(), 200.0);
    QCOMPARE(panel.angleBox("hFovSpinBox")->maximum(), 179.0);
    QCOMPARE(panel.angleBox("vFovSpinBox")->maximum(), 179.0);

    // The next edit keeps the saved focal length.
    SignalRecorder recorder(panel.widget.get());
    // Editing another box recomputes with the focal length the panel holds, which would reveal a
    // value that was displayed but not taken over.
    panel.box("distanceSpinBox")->setShownValueAndNotify(30);
    QCOMPARE(recorder.last<CustomizedLensItem>("signalDistanceChanged", 2).customizedFocalLength, 150.f);
}

// A bolt camera loaded from the camera list shows each of its lens rows with
// that row's lens, again and again, and no widget of a row that went.
void TstVexmarWidgetChain::loadedBoltGroupShowsItsLensRows()
{
    Panel panel;
    QVERIFY(showBoltOnItsFirstLens(panel));
    const CameraAndLensGroup bolt = addCurrent(panel);
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    const CameraAndLensGroup common = addCurrent(panel);

    // Going back and forth several times matters because widgets left behind by removed rows can
    // show up only once the list has been changed and filled again.
    for (int round = 0; round < 3; ++round) {
        panel.widget->onShowCameraListItemPara(bolt);
        QListWidget *list = panel.lensList();
        QVERIFY(list->isVisible() && list->count() > 0);
        for (int row = 0; row < list->count(); ++row) {
            // An item's data and its row widget are separate objects, so a widget could show
            // another lens than its item holds. That is why the two are compared row by row.
            auto *rowWidget = qobject_cast<LensListItem *>(list->itemWidget(list->item(row)));
            QVERIFY(rowWidget);
            QCOMPARE(rowWidget->lensItem().model, list->item(row)->data(Qt::UserRole).value<LensItem>().model);
        }
        // findChildren() searches the whole panel, so a row widget that lost its item but still
        // lives there would make the count too high.
        QCOMPARE(panel.widget->findChildren<LensListItem *>().size(), list->count());
        panel.widget->onShowCameraListItemPara(common);
        QVERIFY(!list->isVisible());
    }
}


// Lens rows kept from the camera picked before show what rows made afresh
// show: the same lenses with their widgets, the same current row, the first
// row in view, after picks of the same, other and no lenses.
void TstVexmarWidgetChain::lensRowsAfterPicksAsWhenMadeAfresh()
{
    Panel panel;
    QVERIFY(showBoltOnItsFirstLens(panel));
    const CameraAndLensGroup boltLong = addCurrent(panel);
    // At 4 mm the 8-16 lens is 4 mm away and not listed, while at 12 mm the 4-8 lens is not. The
    // two groups therefore share no row, and switching between them replaces the whole list.
    panel.box("focalLengthSpinBox")->setShownValueAndNotify(4);
    const CameraAndLensGroup boltShort = addCurrent(panel);
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    const CameraAndLensGroup common = addCurrent(panel);

    // The order brings each kind of transition: to other lenses and back, the same group twice in
    // a row, to a camera that hides the list, and from there to either set of rows.
    const QVector<CameraAndLensGroup> picks = {boltLong, boltShort, boltLong, boltLong, common,
                                               boltShort, common, boltLong};
    for (int pick = 0; pick < picks.size(); ++pick) {
        // Names the failing pick in the messages, since all picks run in one test function.
        const QByteArray where = QByteArray::number(pick);
        panel.widget->onShowCameraListItemPara(picks.at(pick));
        // The reference is a new panel for each pick, so it has no rows from before. It has to be
        // shown as well, or its visibility and scroll position could not be compared.
        Panel fresh;
        fresh.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(fresh.widget.get()));
        fresh.widget->onShowCameraListItemPara(picks.at(pick));
        QListWidget *shown = panel.lensList();
        QListWidget *expected = fresh.lensList();
        QVERIFY2(shown->isVisible() == expected->isVisible(), where);
        QVERIFY2(shown->count() == expected->count(), where);
        QVERIFY2(shown->currentRow() == expected->currentRow(), where);
        QVERIFY2(shown->verticalScrollBar()->value() == expected->verticalScrollBar()->value(), where);
        for (int row = 0; row < shown->count(); ++row) {
            const auto lensOf = [row](QListWidget *list) {
                return list->item(row)->data(Qt::UserRole).value<LensItem>();
            };
            QVERIFY2(lensOf(shown) == lensOf(expected), where);
            // A hidden list may keep the widgets of rows shown before.
            if (!shown->isVisible())
                continue;
            auto *rowWidget = qobject_cast<LensListItem *>(shown->itemWidget(shown->item(row)));
            auto *expectedWidget = qobject_cast<LensListItem *>(expected->itemWidget(expected->item(row)));
            // Either both lists have a widget in this row or neither has. The lens is then
            // compared only where there is a widget to ask.
            QVERIFY2(!rowWidget == !expectedWidget, where);
            if (rowWidget)
                QVERIFY2(rowWidget->lensItem() == lensOf(shown), where);
        }
        QCOMPARE(panel.box("focalLengthSpinBox")->metricValue(), fresh.box("focalLengthSpinBox")->metricValue());
    }
}

// A fish-eye camera limits the object height to its own height. That limit has to arrive with the
// loaded group and disappear again with the next camera of another kind.
void TstVexmarWidgetChain::loadedFishEyeGroupCapsObjectHeight()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(3);
    CameraAndLensGroup fishEye = addCurrent(panel);
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    const CameraAndLensGroup common = addCurrent(panel);

    panel.widget->onShowCameraListItemPara(fishEye);
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 3.0);
    panel.widget->onShowCameraListItemPara(common);
    // A limit of 3 left over from the fish-eye group would cut off taller objects of the common
    // camera.
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 100.0);

    // A saved object above the camera is brought down to it, as applying does.
    fishEye.fieldOfViewParameter.objectHeight = 5;
    SignalRecorder recorder(panel.widget.get());
    panel.widget->onShowCameraListItemPara(fishEye);
    QCOMPARE(panel.box("heightSpinBox")->metricValue(), 3.0);
    // The reduced height must be in the record that is sent as well as in the box, otherwise the
    // side view would draw the saved 5 m.
    QCOMPARE(recorder.last<FieldOfViewParameter>("signalShowCameraListItemPara", 3).objectHeight, 3.f);
}

void TstVexmarWidgetChain::loadedThermalGroupShowsSavedValues()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Thermal E"), ThermalCamera));
    CameraAndLensGroup group = addCurrent(panel);
    // Both values are replaced after saving, so they differ from anything the panel computes by
    // itself and can only have come from the group.
    group.fieldOfViewParameter.firePointWidth = 0.5;
    group.fieldOfViewParameter.firePointMaxDistance = 123.4f;
    QVERIFY(panel.choose(QStringLiteral("Common A"), CommonCamera));
    // Makes sure that the thermal inputs are hidden before the load, so their being visible
    // afterwards is the load's doing.
    QVERIFY(!panel.shows("ThermalParaWidget"));

    SignalRecorder recorder(panel.widget.get());
    panel.widget->onShowCameraListItemPara(group);
    QVERIFY(panel.shows("ThermalParaWidget"));
    QCOMPARE(panel.lensList()->currentRow(), 1); // the thermal lens
    const FieldOfViewParameter loaded = recorder.last<FieldOfViewParameter>("signalShowCameraListItemPara", 3);
    QCOMPARE(loaded.firePointWidth, 0.5f);
    QCOMPARE(loaded.firePointMaxDistance, 123.4f);
}

// A group read from storage may hold values that are no numbers. One of them would spread through
// the trigonometry to every derived value, so it has to be stopped before anything is sent.
void TstVexmarWidgetChain::loadedGroupWithBrokenNumbersStaysFinite()
{
    Panel panel;
    CameraAndLensGroup group = addCurrent(panel);
    const float inf = std::numeric_limits<float>::infinity();
    group.installationParameter.height = inf;
    // NaN is tried as well as infinity because it behaves differently: comparisons with it are
    // false, so a range check that looks for "too small" or "too large" lets it through.
    group.lensItem.customizedFocalLength = std::numeric_limits<float>::quiet_NaN();
    group.lensItem.customizedVerticalFov = inf;
    group.fieldOfViewParameter.objectDistance = inf;

    SignalRecorder recorder(panel.widget.get());
    panel.widget->onShowCameraListItemPara(group);
    // Each group signal is checked separately, as they are sent one after the other and a bad
    // value in any of them would reach its receiver.
    for (const QString &name : kGroupSignals)
        QVERIFY(allFinite(recorder.last<CameraAndLensGroup>(name)));
    QVERIFY(allFinite(recorder.last<FieldOfViewParameter>("signalShowCameraListItemPara", 3)));
}

// Supplies main() with the application object that widgets need. The generated file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstVexmarWidgetChain)
#include "tst_vexmarwidget_chain.moc"
