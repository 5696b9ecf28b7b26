/*
 * Checks how the thermal panel turns target sizes, a focal length and a pixel size into maximum
 * distances, and how it shows them in metres or feet. The tests find the form's widgets by object
 * name, drive them or the panel's setters, then read back the shown texts and the collected
 * record. Each test builds its own panel, so the default locale set at the start is the one state
 * they share. The expected distances follow size times focal length / pixel size / n times 1000,
 * with n being 2 for fire point, 4 for invade and 5 for temperature alarm.
 */
#include "AdaptiveEdit.h"
#include "AdaptiveSBox.h"
#include "ThermalParaWidget.h"
#include "VexmarStruct.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

// Qt Test runs the private slots in the order declared here, initTestCase first. distances_data is
// no test of its own: it supplies the rows for distances.
class TstThermalParaWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsWithUnitSizesAndZeroDistances();
    void distances_data();
    void distances();
    void smallerDimensionDecides();
    void sizeChangeRecomputesOnlyItsTarget();
    void captionUnits();
    void storedSizeAboveRangeIsKept();
    void foldSurvivesUnitSwitch();
    void tooltipsKeepConstructionTexts();

private:
    template<typename T>
    static T *child(ThermalParaWidget &panel, const char *name)
    {
        // The lookup gives null when the name is missing or belongs to another widget type. The
        // run then aborts with that name, instead of crashing later on a null pointer.
        T *widget = panel.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("missing form object %s", name);
        return widget;
    }
    static QString text(ThermalParaWidget &panel, const char *editName)
    {
        return child<AdaptiveEdit>(panel, editName)->text();
    }
};

namespace {
const char *const kBoxes[] = {"firePointWidthSpinBox", "firePointHeightSpinBox",
                              "invadeWidthSpinBox",    "invadeHeightSpinBox",
                              "tempAlarmWidthSpinBox", "tempAlarmHeightSpinBox"};
const char *const kEdits[] = {"firePointDistanceEdit", "invadeDistanceEdit",
                              "tempAlarmDistanceEdit"};
} // namespace

void TstThermalParaWidget::initTestCase()
{
    // The texts are compared with a decimal point, as in "735.3". A host locale that writes a
    // decimal comma would break them, so this comes before the first panel is built.
    QLocale::setDefault(QLocale::c());
}

void TstThermalParaWidget::startsWithUnitSizesAndZeroDistances()
{
    ThermalParaWidget panel;
    for (const char *name : kBoxes) {
        QCOMPARE(child<AdaptiveSBox>(panel, name)->text(), QStringLiteral("1.0"));
        QCOMPARE(child<AdaptiveSBox>(panel, name)->maximum(), 50.0);
    }
    for (const char *name : kEdits) {
        QCOMPARE(text(panel, name), QStringLiteral("0.0"));
        QVERIFY(!child<AdaptiveEdit>(panel, name)->isEnabled());
    }
    // No camera yet: a pixel size of 0 gives 0, never a division by zero.
    panel.setFocalLengthAndPixelSize(25, 0);
    for (const char *name : kEdits)
        QCOMPARE(text(panel, name), QStringLiteral("0.0"));
}

void TstThermalParaWidget::distances_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("firePoint");
    QTest::addColumn<QString>("invade");
    QTest::addColumn<QString>("tempAlarm");
    QTest::addColumn<QString>("box");

    // For a 1 m target, 1 * 25 / 17 * 1000 is 1470.59; divided by 2, 4 and 5 it gives 735.3, 367.6
    // and 294.1.
    QTest::newRow("metres") << 1 << "735.3" << "367.6" << "294.1" << "1.0";
    // The same distances times 3.2808399: 735.29 m becomes 2412.4 ft. The 1 m boxes show 3.3.
    QTest::newRow("feet") << 2 << "2412.4" << "1206.2" << "965.0" << "3.3";
}

void TstThermalParaWidget::distances()
{
    QFETCH(int, measureSystem);
    QFETCH(QString, firePoint);
    QFETCH(QString, invade);
    QFETCH(QString, tempAlarm);
    QFETCH(QString, box);

    ThermalParaWidget panel;
    panel.changeMeasureSystem(measureSystem);
    // The unit is already switched when the distances are computed, so in the feet row the
    // conversion has to happen on the way to the edits.
    panel.setFocalLengthAndPixelSize(25, 17);

    QCOMPARE(text(panel, "firePointDistanceEdit"), firePoint);
    QCOMPARE(text(panel, "invadeDistanceEdit"), invade);
    QCOMPARE(text(panel, "tempAlarmDistanceEdit"), tempAlarm);
    for (const char *name : kBoxes)
        QCOMPARE(child<AdaptiveSBox>(panel, name)->text(), box);

    // The record always gets metres.
    FieldOfViewParameter fieldOfView;
    // A field that filling the record must leave alone; the last check expects the 12 again.
    fieldOfView.objectDistance = 12;
    panel.fillFieldOfViewParameter(fieldOfView);
    QCOMPARE(fieldOfView.firePointWidth, 1.0f);
    // Comparing rounded tenths keeps float noise out: 735.294 * 10 rounds to 7353, in the feet row
    // too.
    QCOMPARE(qRound(fieldOfView.firePointMaxDistance * 10), 7353);
    QCOMPARE(qRound(fieldOfView.invasionRangeMaxDistance * 10), 3676);
    QCOMPARE(qRound(fieldOfView.foreignObjectMaxDistance * 10), 2941);
    QCOMPARE(fieldOfView.objectDistance, 12.0f);
}

void TstThermalParaWidget::smallerDimensionDecides()
{
    ThermalParaWidget panel;
    // With 0.5 m against 2 m the smaller one counts: 0.5 * 25 / 17 / 2 * 1000 is 367.6, half the
    // distance of a 1 m target.
    child<AdaptiveSBox>(panel, "firePointWidthSpinBox")->setMetricValue(0.5);
    child<AdaptiveSBox>(panel, "firePointHeightSpinBox")->setMetricValue(2);
    panel.setFocalLengthAndPixelSize(25, 17);
    QCOMPARE(text(panel, "firePointDistanceEdit"), QStringLiteral("367.6"));

    // Swapping the two sizes must not change the result, so neither width nor height has a special
    // role.
    QCOMPARE(ThermalParaWidget::targetMaxDistance(4, 2, 0.5f, 25, 17, false),
             ThermalParaWidget::targetMaxDistance(4, 0.5f, 2, 25, 17, false));
}

void TstThermalParaWidget::sizeChangeRecomputesOnlyItsTarget()
{
    ThermalParaWidget panel;
    // The optics are set before the record is loaded. The other way round, this call would
    // recompute the distances and overwrite the stored 11, 22 and 33.
    panel.setFocalLengthAndPixelSize(25, 17);
    FieldOfViewParameter stored;
    stored.firePointWidth = stored.firePointHeight = 1;
    stored.invasionRangeWidth = stored.invasionRangeHeight = 1;
    stored.foreignObjectWidth = stored.foreignObjectHeight = 1;
    stored.firePointMaxDistance = 11;
    stored.invasionRangeMaxDistance = 22;
    stored.foreignObjectMaxDistance = 33;
    panel.setFieldOfViewParameter(stored);
    // Stored distances show until something recomputes them.
    QCOMPARE(text(panel, "invadeDistanceEdit"), QStringLiteral("22.0"));

    // A user step: 1.0 -> 1.1 m wide, the 1 m height still decides.
    child<AdaptiveSBox>(panel, "invadeWidthSpinBox")->stepUp();
    QCOMPARE(text(panel, "invadeDistanceEdit"), QStringLiteral("367.6"));
    QCOMPARE(text(panel, "firePointDistanceEdit"), QStringLiteral("11.0"));
    QCOMPARE(text(panel, "tempAlarmDistanceEdit"), QStringLiteral("33.0"));

    // After a unit switch the boxes still report changes.
    panel.changeMeasureSystem(2);
    // One shown foot is 0.3048 m and is now smaller than the 1 m width, so it decides. Converted
    // back to feet the distance is 294.1, the number a 1 m target gives in metres.
    child<AdaptiveSBox>(panel, "tempAlarmHeightSpinBox")->setShownValueAndNotify(1.0);
    QCOMPARE(text(panel, "tempAlarmDistanceEdit"),
             QString::number(25 * 0.3048 / 17 / 5 * 1000 * 3.2808399, 'f', 1));
}

void TstThermalParaWidget::captionUnits()
{
    ThermalParaWidget panel;
    auto *label = child<QLabel>(panel, "firePointWidthLabel");
    auto *distanceLabel = child<QLabel>(panel, "tempAlarmMaxDistanceLabel");

    panel.changeMeasureSystem(1);
    QCOMPARE(label->text(), QStringLiteral("Fire point width"));
    // Choosing metres through changeMeasureSystem left the caption of a new panel bare;
    // setMeasureSystem with the same value does add the unit.
    panel.setMeasureSystem(1);
    QCOMPARE(label->text(), QStringLiteral("Fire point width(m):"));
    QCOMPARE(distanceLabel->text(), QStringLiteral("Max distance(m):"));

    panel.changeMeasureSystem(2);
    QCOMPARE(label->text(), QStringLiteral("Fire point width(ft):"));
    // Repeating the current system must not append a second "(ft)" to the caption.
    panel.changeMeasureSystem(2);
    QCOMPARE(label->text(), QStringLiteral("Fire point width(ft):"));
    panel.changeMeasureSystem(1);
    QCOMPARE(distanceLabel->text(), QStringLiteral("Max distance(m):"));
}

void TstThermalParaWidget::storedSizeAboveRangeIsKept()
{
    ThermalParaWidget panel;
    FieldOfViewParameter stored;
    stored.firePointWidth = 60;
    stored.firePointHeight = 60;
    stored.invasionRangeWidth = stored.invasionRangeHeight = 1;
    stored.foreignObjectWidth = stored.foreignObjectHeight = 1;
    panel.setFieldOfViewParameter(stored);

    auto *width = child<AdaptiveSBox>(panel, "firePointWidthSpinBox");
    QCOMPARE(width->text(), QStringLiteral("50.0"));
    // The box shows its limit of 50 but keeps the stored 60, so loading and collecting a record
    // does not alter it.
    QCOMPARE(width->metricValue(), 60.0);

    panel.setFocalLengthAndPixelSize(25, 17);
    // The kept 60 goes into the calculation and gives 44117.6; the shown 50 would give 36764.7.
    QCOMPARE(text(panel, "firePointDistanceEdit"),
             QString::number(60 * 25 / 17.0 / 2 * 1000, 'f', 1));

    FieldOfViewParameter collected;
    panel.fillFieldOfViewParameter(collected);
    QCOMPARE(collected.firePointWidth, 60.0f);
    QCOMPARE(collected.firePointHeight, 60.0f);

    // A value above the range is not accepted from the user.
    auto *invadeWidth = child<AdaptiveSBox>(panel, "invadeWidthSpinBox");
    invadeWidth->setValue(70);
    QCOMPARE(invadeWidth->metricValue(), 50.0);
}

void TstThermalParaWidget::foldSurvivesUnitSwitch()
{
    ThermalParaWidget panel;
    // isVisible is false for children of a hidden window, so the panel has to be shown before the
    // fold can be checked.
    panel.show();
    auto *button = child<QPushButton>(panel, "shrinkBtn");
    auto *body = child<QWidget>(panel, "widget");
    QVERIFY(button->isChecked());
    QVERIFY(body->isVisible());

    button->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!body->isVisible());

    // Neither a unit switch nor a recalculation may unfold the body, yet the distances must still
    // be computed while it is hidden.
    panel.changeMeasureSystem(2);
    panel.setFocalLengthAndPixelSize(25, 17);
    QVERIFY(!body->isVisible());
    FieldOfViewParameter collected;
    panel.fillFieldOfViewParameter(collected);
    QCOMPARE(qRound(collected.firePointMaxDistance * 10), 7353);

    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(body->isVisible());
}

void TstThermalParaWidget::tooltipsKeepConstructionTexts()
{
    ThermalParaWidget panel;
    panel.setMeasureSystem(1);
    // The caption has "(m):" added by now, while the tooltip still has the text from construction.
    QCOMPARE(child<QLabel>(panel, "firePointWidthLabel")->toolTip(),
             QStringLiteral("Fire point width"));
    QCOMPARE(child<QLabel>(panel, "m_thermalLabel")->toolTip(),
             QStringLiteral("Thermal Intelligent Para: "));
    QCOMPARE(child<AdaptiveSBox>(panel, "invadeHeightSpinBox")->toolTip(), QStringLiteral("1.0"));
    QCOMPARE(child<AdaptiveEdit>(panel, "invadeDistanceEdit")->toolTip(), QStringLiteral("0.0"));
    QCOMPARE(panel.firstTabWidget(), child<QWidget>(panel, "firePointWidthSpinBox"));
}

QTEST_MAIN(TstThermalParaWidget)
#include "tst_thermalparawidget.moc"
