// The preview panel: its pages and page buttons, the target height, units,
// the thermal picture's size and the shrink button; and the panel fed by a
// real input panel through the connections the main window makes.

#include "AdaptiveSBox.h"
#include "LensCalculator.h"
#include "MonitorMainWindow.h"
#include "MonitorSimulate.h"
#include "PixelPicture.h"
#include "PixelPictureTypes.h"
#include "PreviewMath.h"
#include "TestedConnect.h"
#include "ThermalRatioSimulate.h"
#include "VexmarWidgetFixture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using VexmarWidgetFixture::Panel;

namespace {

// The connections of the main window whose receiver is the preview panel,
// in the main window's order.
bool connectToInputPanel(VexmarWidget *input, MonitorMainWindow *preview)
{
    // Using &= on the bool still runs the right-hand side after a failure, so one failed
    // connection doesn't stop the later ones from being attempted; the caller gets false if at
    // least one failed.
    bool ok = true;
    ok &= VX_CONNECT(input, SIGNAL(signalSetClosePixelDensityVisible(bool)), preview,
                     SLOT(onSetClosePixelDensityVisible(bool)));
    ok &= VX_CONNECT(input, SIGNAL(signalSetPixelDensity(CameraAndLensGroup)), preview,
                     SLOT(onSetPixelDensity(CameraAndLensGroup)));
    ok &= VX_CONNECT(input, SIGNAL(signalShowRatioImage(RationType)), preview,
                     SLOT(onShowRatioImage(RationType)));
    ok &= VX_CONNECT(input, SIGNAL(signalHideRatioImage()), preview, SLOT(onHideRatioImage()));
    ok &= VX_CONNECT(input, SIGNAL(signalSetSensorRatio(Fraction)), preview,
                     SLOT(onSetRatioImageSizeBySensorRatio(Fraction)));
    ok &= VX_CONNECT(input, SIGNAL(signalObjectTypeChanged(ObjectType)), preview,
                     SLOT(onObjectTypeChanged(ObjectType)));
    // This signal has two overloads, with four floats and with three. The text signatures keep
    // them apart, so both need a connection of their own to the slot with the same arguments.
    ok &= VX_CONNECT(input, SIGNAL(signalProPortionChanged(float, float, float, float)), preview,
                     SLOT(onProPortionChanged(float, float, float, float)));
    ok &= VX_CONNECT(input, SIGNAL(signalProPortionChanged(float, float, float)), preview,
                     SLOT(onProPortionChanged(float, float, float)));
    ok &= VX_CONNECT(input, SIGNAL(signalSendCameraAndLensGroupInfo(CameraAndLensGroup)), preview,
                     SLOT(onGetCameraAndLensGroupInfo(CameraAndLensGroup)));
    return ok;
}

// Handles on the panel's parts by object name and type.
struct Preview
{
    // Until a unit is set the height label reads plain "Height", as unitChangeBeforeTheUnitIsSet
    // shows. Setting metric here gives the tests that use Preview one known start, "Height(m):".
    Preview() { window.setMeasureSystem(Metric); }

    // Finds a button by its object name. A wrong name gives a null pointer, which the callers use
    // without a check, so renaming a button in the panel ends the test run with a crash, not with
    // a failed comparison.
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QLatin1String(name));
    }
    // isVisibleTo asks whether the button would be seen if the window were shown, so the answer
    // holds in tests that never show the window. isVisible would be false there.
    bool shows(const char *name) const { return button(name)->isVisibleTo(&window); }
    // The stack's index: 0 is the photo with the densities, 1 the ratio picture, 2 the thermal
    // picture. The tables below use these numbers.
    int page() const
    {
        return window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
    }
    // Goes through the buttons in page order and returns the name of the first checked one, or an
    // empty string if none is checked.
    QString checkedPageButton() const
    {
        for (const char *name : {"pixelPicBtn", "ratioImageBtn", "thermalRatioBtn"})
            if (button(name)->isChecked())
                return QLatin1String(name);
        return QString();
    }
    QLabel *label(const char *name) const { return window.findChild<QLabel *>(QLatin1String(name)); }
    // Finds the label by the start of its text, because that part stays the same while the unit
    // behind it changes between "(m):" and "(ft):". Returns null if no label matches.
    QLabel *heightLabel() const
    {
        for (QLabel *l : window.findChildren<QLabel *>())
            if (l->text().startsWith(QLatin1String("Height")))
                return l;
        return nullptr;
    }
    // The three lookups here go by type alone and return the first match, so a second widget of
    // the same type in the panel could make them ambiguous.
    AdaptiveSBox *targetBox() const { return window.findChild<AdaptiveSBox *>(); }
    MonitorSimulate *monitor() const { return window.findChild<MonitorSimulate *>(); }
    ThermalRatioSimulate *thermal() const { return window.findChild<ThermalRatioSimulate *>(); }
    // Matches the whole visible text, so a changed or translated caption gives null.
    QRadioButton *radio(const QString &text) const
    {
        for (QRadioButton *r : window.findChildren<QRadioButton *>())
            if (r->text() == text)
                return r;
        return nullptr;
    }

    MonitorMainWindow window;
};

// One ordinary camera with known geometry, used as the start for the density and ratio tests.
// Fields not set here keep the defaults of their types. A test that needs another camera copies
// the result and changes single fields.
CameraAndLensGroup commonGroup()
{
    CameraAndLensGroup g;
    g.cameraItem.shapeId = CommonCamera;
    g.cameraItem.vPixel = 1080;
    g.lensItem.customizedVerticalFov = 30;
    g.lensItem.customizedHorizontalFov = 50;
    g.installationParameter.height = 4;
    g.installationParameter.tilt = 10;
    g.fieldOfViewParameter.blindDistance = 5;
    g.fieldOfViewParameter.objectDistance = 30;
    return g;
}

// The expected far height comes from the same calculator class and the group's own values, so the
// tests check what the panel passes on and divides, not the geometry itself. The result is a
// float, which keeps the ratios below in single precision.
float farHeightOf(const CameraAndLensGroup &g)
{
    return LensCalculator().upperEdgeHeightAtDistance(
        g.installationParameter.height, g.installationParameter.tilt,
        g.lensItem.customizedVerticalFov, g.fieldOfViewParameter.objectDistance);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name without that ending, which then runs once per row with its
// own Preview.
class TestMonitorMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name, once, before the first test.
    void initTestCase() { VexmarWidgetFixture::prepareTestCase(); }

    void startState();
    void pageSwitching_data();
    void pageSwitching();
    void pageButtonsShowTheirPages();
    void everyPageFitsInsideTheBorder_data();
    void everyPageFitsInsideTheBorder();
    void unitTexts();
    void unitChangeBeforeTheUnitIsSet();
    void thermalPictureTakesTheSensorShape_data();
    void thermalPictureTakesTheSensorShape();
    void shrinkButtonAsksToHideThenShow();
    void objectChoice();
    void targetHeightDrivesTheRatioPicture();

    void followsTheInputPanelPerCameraKind_data();
    void followsTheInputPanelPerCameraKind();
    void inputPanelEditsReachThePictures();
};

// What the panel shows before it has received any camera: the thermal page, with the button of the
// ordinary ratio picture hidden. Later tests count on this, for instance pageSwitching, which
// takes no step to reach page 2.
void TestMonitorMainWindow::startState()
{
    Preview p;
    QCOMPARE(p.page(), 2);
    QVERIFY(p.shows("thermalRatioBtn") && p.shows("pixelPicBtn") && !p.shows("ratioImageBtn"));
    QCOMPARE(p.checkedPageButton(), QStringLiteral("thermalRatioBtn"));
    QVERIFY(p.radio(QStringLiteral("People"))->isChecked());
    QCOMPARE(p.targetBox()->metricValue(), 2.0);
    QCOMPARE(p.targetBox()->toolTip(), QStringLiteral("2.0"));
    // Both pictures begin at 146 x 117, the size the thermal one also returns to when a sensor
    // ratio has a zero denominator.
    QCOMPARE(p.monitor()->size(), QSize(146, 117));
    QCOMPARE(p.thermal()->size(), QSize(146, 117));
    QCOMPARE(p.heightLabel()->text(), QStringLiteral("Height(m):"));
    QCOMPARE(p.heightLabel()->toolTip(), QStringLiteral("Height"));
    QCOMPARE(p.button("shrinkBtn")->size(), QSize(20, 20));
    QVERIFY(p.window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestMonitorMainWindow::pageSwitching_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("call"); // a ratio type, or -1 for hiding the ratio pictures
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("ratioShown");
    QTest::addColumn<bool>("thermalShown");

    // From either ratio page the panel follows the call: 1 leads to the thermal page, while 2 and
    // the values 0 and 3 lead to the ordinary one. Hiding the ratio pictures falls back to page 0.
    for (int start : {1, 2}) {
        const QByteArray from = "from ratio page " + QByteArray::number(start);
        QTest::newRow(from + ", thermal") << start << 1 << 2 << false << true;
        QTest::newRow(from + ", common") << start << 2 << 1 << true << false;
        QTest::newRow(from + ", 0 as common") << start << 0 << 1 << true << false;
        QTest::newRow(from + ", 3 as common") << start << 3 << 1 << true << false;
        QTest::newRow(from + ", hidden") << start << -1 << 0 << false << false;
    }
    // Someone looking at the photo stays there: from page 0 the calls change which buttons are
    // offered but not the page.
    QTest::newRow("pixel page stays, thermal") << 0 << 1 << 0 << false << true;
    QTest::newRow("pixel page stays, common") << 0 << 2 << 0 << true << false;
    QTest::newRow("pixel page stays, hidden") << 0 << -1 << 0 << false << false;
}

void TestMonitorMainWindow::pageSwitching()
{
    QFETCH(int, startPage);
    QFETCH(int, call);
    QFETCH(int, page);
    QFETCH(bool, ratioShown);
    QFETCH(bool, thermalShown);

    Preview p;
    // Page 2 needs no step, as a new panel starts there. The comparison after this block makes
    // sure the start page was really reached before the call under test.
    if (startPage == 0)
        p.button("pixelPicBtn")->click();
    else if (startPage == 1)
        p.window.onShowRatioImage(CommonRatio);
    QCOMPARE(p.page(), startPage);

    // -1 marks the call without a ratio type. The other numbers are cast unchecked, so that values
    // outside the two named types reach the panel too.
    if (call < 0)
        p.window.onHideRatioImage();
    else
        p.window.onShowRatioImage(static_cast<RationType>(call));
    QCOMPARE(p.page(), page);
    // Indexed by page number, so the order must match the stack: the checked button has to belong
    // to the page on show.
    const char *checked[] = {"pixelPicBtn", "ratioImageBtn", "thermalRatioBtn"};
    QCOMPARE(p.checkedPageButton(), QString::fromLatin1(checked[page]));
    QCOMPARE(p.shows("ratioImageBtn"), ratioShown);
    QCOMPARE(p.shows("thermalRatioBtn"), thermalShown);
    QVERIFY(p.shows("pixelPicBtn"));
}

// Walks through the pages by clicking. The hide call followed by the show call stands for a
// fish-eye camera being replaced by a common one while the photo is open.
void TestMonitorMainWindow::pageButtonsShowTheirPages()
{
    Preview p;
    p.button("pixelPicBtn")->click();
    QCOMPARE(p.page(), 0);
    p.window.onHideRatioImage();
    p.window.onShowRatioImage(CommonRatio);
    QCOMPARE(p.page(), 0); // a fish-eye camera followed by a common one keeps the photo
    QVERIFY(p.shows("ratioImageBtn"));
    p.button("ratioImageBtn")->click();
    QCOMPARE(p.page(), 1);
    QCOMPARE(p.checkedPageButton(), QStringLiteral("ratioImageBtn"));
    // The common ratio has hidden this button, but click() works on a hidden button as long as it
    // is enabled, so the link between button and page can still be checked.
    p.button("thermalRatioBtn")->click();
    QCOMPARE(p.page(), 2);
    QCOMPARE(p.checkedPageButton(), QStringLiteral("thermalRatioBtn"));
}

void TestMonitorMainWindow::everyPageFitsInsideTheBorder_data()
{
    QTest::addColumn<QString>("pageButton");
    // The row's value is the object name of the page button; the test clicks it and also derives
    // the ratio type from it.
    QTest::newRow("photo and densities") << "pixelPicBtn";
    QTest::newRow("ratio picture") << "ratioImageBtn";
    QTest::newRow("thermal picture") << "thermalRatioBtn";
}

// At the size the main window gives it, every part of a page lies inside the
// panel's one-pixel border, and the photo inside its own frame: nothing is
// pushed below the panel.
void TestMonitorMainWindow::everyPageFitsInsideTheBorder()
{
    QFETCH(QString, pageButton);
    Preview p;
    // Picks the type that offers the button about to be clicked. The photo page can be reached
    // with either type and takes the common one.
    p.window.onShowRatioImage(pageButton == QLatin1String("thermalRatioBtn") ? ThermalRatio : CommonRatio);
    p.window.setFixedSize(300, 180);
    p.window.show();
    // Geometry is read only after the window is exposed, because the layouts place the parts when
    // the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    p.button(qPrintable(pageButton))->click();

    // For a 300 x 180 window this leaves x from 1 to 298 and y from 1 to 178.
    const QRect inside = p.window.rect().adjusted(1, 1, -1, -1);
    auto *page = p.window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget();
    // findChildren also goes into nested widgets, so parts inside a frame are checked as well.
    // Hidden parts are skipped, since their geometry need not be up to date.
    for (QWidget *part : page->findChildren<QWidget *>()) {
        if (!part->isVisibleTo(&p.window))
            continue;
        // A nested part's position is relative to its own parent, so it is mapped to the window
        // before it is compared with the window's rectangle.
        const QRect place(part->mapTo(&p.window, QPoint()), part->size());
        QVERIFY2(inside.contains(place), qPrintable(part->objectName() + QLatin1Char(' ')
                                                   + QString::number(place.bottom())));
    }
    if (pageButton == QLatin1String("pixelPicBtn")) {
        auto *photo = page->findChild<QWidget *>(QStringLiteral("pixelDensityWidget"));
        auto *frame = page->findChild<QFrame *>(QStringLiteral("frame"));
        // pos() counts from the photo's parent and contentsRect() from the frame itself, so this
        // comparison needs the photo to be a direct child of the frame.
        QVERIFY(frame->contentsRect().contains(QRect(photo->pos(), photo->size())));
        // Without a least height the test would also pass with a photo squeezed to almost nothing.
        QVERIFY(photo->height() > 80);
    }
}

// Switches from metric to feet and back and expects the very same texts again. The density text is
// kept from the first metric state, so rounding that piled up through the conversions would show.
void TestMonitorMainWindow::unitTexts()
{
    Preview p;
    p.window.onSetPixelDensity(commonGroup());
    p.window.setMeasureSystem(Metric); // a second call must not add a second unit
    QCOMPARE(p.heightLabel()->text(), QStringLiteral("Height(m):"));
    const QString metricFar = p.label("longShotVarLabel")->text();
    QVERIFY(metricFar.endsWith(QLatin1String("px/m")));

    p.window.onChangeUnitSystem(Metric);
    QCOMPARE(p.heightLabel()->text(), QStringLiteral("Height(m):"));
    QCOMPARE(p.label("longShotVarLabel")->text(), metricFar);

    p.window.onChangeUnitSystem(British);
    QCOMPARE(p.heightLabel()->text(), QStringLiteral("Height(ft):"));
    // 2.0 m are about 6.56 ft, shown as 6.6. The metric value must stay 2.0 and not be taken back
    // from the rounded text, as 6.6 ft would give about 2.01 m.
    QCOMPARE(p.targetBox()->text(), QStringLiteral("6.6"));
    QCOMPARE(p.targetBox()->metricValue(), 2.0);
    QVERIFY(p.label("longShotVarLabel")->text().endsWith(QLatin1String("px/ft")));

    p.window.onChangeUnitSystem(Metric);
    QCOMPARE(p.heightLabel()->text(), QStringLiteral("Height(m):"));
    QCOMPARE(p.label("longShotVarLabel")->text(), metricFar);
    QCOMPARE(p.targetBox()->text(), QStringLiteral("2.0"));
}

void TestMonitorMainWindow::unitChangeBeforeTheUnitIsSet()
{
    // A bare window and not a Preview, whose constructor would already set the unit.
    MonitorMainWindow window;
    QLabel *height = nullptr;
    // The label has no unit yet, so its whole text is compared. The loop leaves the pointer null
    // if nothing matches, which the next check catches.
    for (QLabel *l : window.findChildren<QLabel *>())
        if (l->text() == QLatin1String("Height"))
            height = l;
    QVERIFY(height);
    window.onChangeUnitSystem(British);
    // The label takes no unit from a change that comes before setMeasureSystem, while the box and
    // the density text do switch to feet.
    QCOMPARE(height->text(), QStringLiteral("Height"));
    QCOMPARE(window.findChild<AdaptiveSBox *>()->text(), QStringLiteral("6.6"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("longShotVarLabel"))->text(),
             QStringLiteral("0px/ft"));
}

// Wide, square-like and tall shapes, a zero width, and two ratios with a zero denominator, which
// cannot be divided out and lead to the default size.
void TestMonitorMainWindow::thermalPictureTakesTheSensorShape_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::newRow("5/4") << 5 << 4;
    QTest::newRow("16/9") << 16 << 9;
    QTest::newRow("tall 3/4") << 3 << 4;
    QTest::newRow("0/1: no width") << 0 << 1;
    QTest::newRow("0/0: default") << 0 << 0;
    QTest::newRow("x/0: default") << 4 << 0;
}

void TestMonitorMainWindow::thermalPictureTakesTheSensorShape()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    Preview p;
    p.window.resize(300, 260);
    p.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    // The room for the picture is the page's size after layout. The thermal page is the current
    // one at the start, so it has been laid out once the window is exposed.
    const QSize page = p.window.findChild<QWidget *>(QStringLiteral("thermalImageRatioPage"))->size();
    QVERIFY(!page.isEmpty());

    Fraction ratio;
    ratio.numerator = numerator;
    ratio.denominator = denominator;
    p.window.onSetRatioImageSizeBySensorRatio(ratio);
    const QSize picture = p.thermal()->size();
    // Returns before thermalPictureSize is asked, since the next comparison dereferences its
    // result and so needs a ratio for which there is a size.
    if (denominator == 0) {
        QCOMPARE(picture, QSize(146, 117));
        return;
    }
    QCOMPARE(picture, *PreviewMath::thermalPictureSize(page, ratio));
    // The picture must be the largest of its shape that fits: inside the page, and touching it in
    // at least one direction. With 0/1 the width is 0, so the height has to fill the page.
    QVERIFY(picture.width() <= page.width() && picture.height() <= page.height());
    QVERIFY(picture.width() == page.width() || picture.height() == page.height());
}

// Nothing answers the signal here, so the panel must flip its own state from click to click: true
// asks to hide, false to show again, then true once more.
void TestMonitorMainWindow::shrinkButtonAsksToHideThenShow()
{
    Preview p;
    QSignalSpy spy(&p.window, SIGNAL(hideMonitorMainWindow(bool)));
    p.button("shrinkBtn")->click();
    p.button("shrinkBtn")->click();
    p.button("shrinkBtn")->click();
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(spy.at(2).at(0).toBool(), true);
}

void TestMonitorMainWindow::objectChoice()
{
    Preview p;
    // The values arrive while People is chosen. The later click on Boat has to use them without a
    // new signal, which gives the third over the first: 10 / 3.4, about 2.94.
    p.window.onProPortionChanged(3.4f, 0.6f, 10.0f);
    p.radio(QStringLiteral("Boat"))->click();
    QCOMPARE(p.thermal()->objectType(), int(Boat));
    QCOMPARE(p.thermal()->heightRatio(), 10.0f / 3.4f);

    // From the input panel: the picture follows, the radio buttons stay.
    p.window.onObjectTypeChanged(Car);
    QCOMPARE(p.thermal()->objectType(), int(Car));
    QVERIFY(p.radio(QStringLiteral("Boat"))->isChecked());
}

// Follows the far ratio, target height over far height, through edits of the box and new cameras.
// The order matters: each check relies on the height or camera left by the steps before it.
void TestMonitorMainWindow::targetHeightDrivesTheRatioPicture()
{
    Preview p;
    // Before any camera: the heights are 0 and the picture keeps its start.
    p.targetBox()->setShownValueAndNotify(3);
    QCOMPARE(p.monitor()->farRatio(), 0.3f);

    const CameraAndLensGroup common = commonGroup();
    p.window.onGetCameraAndLensGroupInfo(common);
    // Receiving the camera is enough to apply the height of 3 entered earlier; the box isn't
    // touched again.
    QCOMPARE(p.monitor()->farRatio(), 3 / farHeightOf(common));
    p.targetBox()->setShownValueAndNotify(1.5);
    QCOMPARE(p.monitor()->farRatio(), 1.5f / farHeightOf(common));

    // A thermal camera feeds the thermal picture; the target height still
    // feeds the ordinary one from the kept camera.
    CameraAndLensGroup thermal = common;
    thermal.cameraItem.shapeId = ThermalCamera;
    thermal.installationParameter.height = 6;
    const float thermalBefore = p.thermal()->heightRatio();
    p.window.onGetCameraAndLensGroupInfo(thermal);
    // The thermal camera's arrival leaves the ordinary picture at its old ratio. Only the next
    // edit of the box, to 2, computes it again, now with the thermal camera's far height.
    QCOMPARE(p.monitor()->farRatio(), 1.5f / farHeightOf(common));
    // The thermal picture divides 1.7 by the far height, whatever the target box says: the value
    // is the same after the box goes to 2.
    QCOMPARE(p.thermal()->heightRatio(), float(1.7 / farHeightOf(thermal)));
    QVERIFY(p.thermal()->heightRatio() != thermalBefore);
    p.targetBox()->setShownValueAndNotify(2);
    QCOMPARE(p.monitor()->farRatio(), 2 / farHeightOf(thermal));
    QCOMPARE(p.thermal()->heightRatio(), float(1.7 / farHeightOf(thermal)));
}

// ---- with the input panel ---------------------------------------------------

void TestMonitorMainWindow::followsTheInputPanelPerCameraKind_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("ratioShown");
    QTest::addColumn<bool>("thermalShown");
    QTest::addColumn<bool>("closeShown");
    QTest::newRow("common") << "Common A" << int(CommonCamera) << 1 << true << false << true;
    QTest::newRow("bolt") << "Bolt B" << int(BoltCamera) << 1 << true << false << true;
    QTest::newRow("fish eye") << "Fish C" << int(FishEyeCamera) << 0 << false << false << false;
    QTest::newRow("eagle eye") << "Eagle D" << int(EagleEyeCamera) << 1 << true << false << true;
    // After the fish-eye camera the close figure must come back for a thermal one too.
    QTest::newRow("thermal") << "Thermal E" << int(ThermalCamera) << 2 << false << true << true;
    QTest::newRow("dome") << "Dome F" << int(DomeCamera) << 1 << true << false << true;
}

void TestMonitorMainWindow::followsTheInputPanelPerCameraKind()
{
    QFETCH(QString, model);
    QFETCH(int, shapeId);
    QFETCH(int, page);
    QFETCH(bool, ratioShown);
    QFETCH(bool, thermalShown);
    QFETCH(bool, closeShown);

    Panel input;
    Preview p;
    // Connecting has to come before emitInitialParameters, because signals sent earlier are not
    // kept and the panel would miss the first camera.
    QVERIFY(connectToInputPanel(input.widget.get(), &p.window));
    input.widget->emitInitialParameters();
    QCOMPARE(p.page(), 1); // the first camera is a common one
    QVERIFY(p.label("longShotVarLabel")->text().endsWith(QLatin1String("px/m")));

    // Via the fish-eye camera, so every kind also leaves the pixel page behind it.
    QVERIFY(input.choose(QStringLiteral("Fish C"), FishEyeCamera));
    QCOMPARE(p.page(), 0);
    // Leaves page 0 by hand, since the panel otherwise stays there when a ratio picture is offered
    // again. In the fish-eye row, choosing the same model once more must bring page 0 back.
    p.button("thermalRatioBtn")->click();
    QVERIFY(input.choose(model, shapeId));

    QCOMPARE(p.page(), page);
    QCOMPARE(p.shows("ratioImageBtn"), ratioShown);
    QCOMPARE(p.shows("thermalRatioBtn"), thermalShown);
    // isHidden looks at the label's own state. Visibility to the window would be false whenever
    // the photo page isn't the current one.
    QCOMPARE(!p.label("closeShotVarLabel")->isHidden(), closeShown);
    QVERIFY(!p.label("longShotVarLabel")->text().startsWith(QLatin1String("100")));
    if (shapeId == ThermalCamera) {
        // 640 x 512 pixels: the picture takes the sensor's 5:4 shape.
        const QSize size = p.thermal()->size();
        // At 5:4 the two products are equal, as with 150 x 120: 600 and 600. One pixel of rounding
        // in the height moves the difference by 5, hence the tolerance.
        QVERIFY2(qAbs(size.width() * 4 - size.height() * 5) <= 5,
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QVERIFY(p.thermal()->heightRatio() != 0.5f);
    }
}

// Changes single fields of the input panel and looks for the effect on the preview, with nothing
// between them but the connections.
void TestMonitorMainWindow::inputPanelEditsReachThePictures()
{
    Panel input;
    Preview p;
    QVERIFY(connectToInputPanel(input.widget.get(), &p.window));
    input.widget->emitInitialParameters();

    // A longer object distance lowers the far density.
    const int farBefore = p.label("longShotVarLabel")->text().remove(QStringLiteral("px/m")).toInt();
    input.box("distanceSpinBox")->setShownValueAndNotify(
        input.box("distanceSpinBox")->metricValue() * 2);
    const int farAfter = p.label("longShotVarLabel")->text().remove(QStringLiteral("px/m")).toInt();
    QVERIFY2(farAfter > 0 && farAfter < farBefore,
             qPrintable(QStringLiteral("%1 -> %2").arg(farBefore).arg(farAfter)));

    // The input panel's target height reaches the ordinary ratio picture.
    const float farShare = p.monitor()->farRatio();
    QVERIFY(farShare > 0 && farShare < 10);
    input.box("targetHeightSpinBox")->setShownValueAndNotify(4);
    // The ratio grows in step with the target height, so 4 doubles it because the input panel
    // starts at 2. Another start value there would need another factor here.
    QCOMPARE(p.monitor()->farRatio(), farShare * 2);

    // The input panel's object choice reaches the thermal picture.
    input.child<QComboBox>("objectTypeCbx")->setCurrentIndex(Boat);
    QCOMPARE(p.thermal()->objectType(), int(Boat));
}

// Creates the application and runs the slots. The generated moc code is included after it because
// a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestMonitorMainWindow)
#include "tst_monitormainwindow.moc"
