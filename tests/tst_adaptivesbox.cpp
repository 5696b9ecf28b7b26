/*
 * Checks that the spin box and the edit keep an exact metric value while showing it rounded in
 * metric or British units. The tests set values through the program's setters, then act as a user
 * with steps, keys and focus events, and compare shown text, stored value and emitted signals.
 * Throughout, a value set by setMetricValue must stay silent, while a user's change is reported in
 * metric units. The default locale is shared by all tests, so a test that changes it has to put it
 * back.
 */
#include "AdaptiveEdit.h"
#include "AdaptiveSBox.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

// QtTest runs the private slots in the order declared, initTestCase first. A slot named with _data
// fills the table for the test of the same name, which then runs once per row with a fresh box.
class TstAdaptiveSBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void showsMetricValueConverted_data();
    void showsMetricValueConverted();
    void unitSwitchChangesOnlyTheDisplay();
    void storedBoundsShowAtNextRefresh();
    void valueOutsideRangeIsKeptButShownClamped();
    void refreshAfterRefreshEndsAsOneRefresh_data();
    void refreshAfterRefreshEndsAsOneRefresh();
    void shownValueAndNotify_data();
    void shownValueAndNotify();
    void typedValueIsReportedInMetric();
    void untouchedTextKeepsExactValue_data();
    void untouchedTextKeepsExactValue();
    void userData();
    void typedSeparatorIsTheDecimalPoint_data();
    void typedSeparatorIsTheDecimalPoint();

    void editText_data();
    void editText();
    void editIsEmptyUntilFirstSetter();

private:
    static void setUp(AdaptiveSBox &box, int measureSystem, int unitType);
};

void TstAdaptiveSBox::initTestCase()
{
    // Expected texts are written with a point, and a widget takes the default locale when it is
    // created, so this must precede the first box.
    QLocale::setDefault(QLocale::c());
}

// System 1 is metric and 2 British; unit type 1 means metres or feet, type 2 millimetres or
// inches. One decimal with a step of 0.1 makes a single step move the last digit shown.
void TstAdaptiveSBox::setUp(AdaptiveSBox &box, int measureSystem, int unitType)
{
    box.setMeasureSystem(measureSystem);
    box.setUnitType(unitType);
    box.setDecimals(1);
    box.setSingleStep(0.1);
}

void TstAdaptiveSBox::showsMetricValueConverted_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<int>("unitType");
    QTest::addColumn<double>("metric");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownAfterStep");
    QTest::addColumn<double>("emittedAfterStep");

    QTest::newRow("metres") << 1 << 1 << 4.0 << "4.0" << "4.1" << 4.1;
    // 4 m is 13.123 ft, shown as 13.1. The step starts from the shown number, so it gives 13.2 ft
    // or 4.02336 m; a step from the unrounded value would give about 4.0305 m.
    QTest::newRow("feet") << 2 << 1 << 4.0 << "13.1" << "13.2" << 13.2 * 0.3048;
    // 12 mm is 0.472 in, shown as 0.5; one step leads to 0.6 in, which is 15.24 mm.
    QTest::newRow("inches") << 2 << 2 << 12.0 << "0.5" << "0.6" << 15.24;
    // Any system but 1 is British.
    QTest::newRow("unknown system as feet") << 7 << 1 << 4.0 << "13.1" << "13.2" << 4.02336;
}

void TstAdaptiveSBox::showsMetricValueConverted()
{
    QFETCH(int, measureSystem);
    QFETCH(int, unitType);
    QFETCH(double, metric);
    QFETCH(QString, shown);
    QFETCH(QString, shownAfterStep);
    QFETCH(double, emittedAfterStep);

    AdaptiveSBox box;
    setUp(box, measureSystem, unitType);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    box.setMetricValue(metric);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.metricValue(), metric);
    // Setting the value from the program emits nothing; the step below is the first change that
    // counts as the user's.
    QCOMPARE(spy.count(), 0);

    box.stepUp();
    QCOMPARE(box.text(), shownAfterStep);
    QCOMPARE(spy.count(), 1);
    // Compared with a tolerance because the conversion factors are not exact in binary.
    QVERIFY(qFuzzyCompare(spy.at(0).at(0).toDouble(), emittedAfterStep));
    QVERIFY(qFuzzyCompare(box.metricValue(), emittedAfterStep));
}

void TstAdaptiveSBox::unitSwitchChangesOnlyTheDisplay()
{
    AdaptiveSBox box;
    setUp(box, 1, 1);
    box.setMetricMaximum(50);
    box.setMetricValue(4);
    box.setUserData(QVariant(2.8f), 0);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    box.setMeasureSystem(2);
    QCOMPARE(box.text(), QStringLiteral("13.1"));
    // 50 m is 164.04 ft, rounded to the one decimal shown.
    QCOMPARE(box.maximum(), 164.0);
    box.setMeasureSystem(1);
    QCOMPARE(box.text(), QStringLiteral("4.0"));
    QCOMPARE(box.maximum(), 50.0);

    // The display rounding never feeds back into the stored value.
    QCOMPARE(box.metricValue(), 4.0);
    // User data is not a length to the box, so the switch of units leaves it unconverted.
    QCOMPARE(box.userData(0).toFloat(), 2.8f);
    QCOMPARE(spy.count(), 0);
}

void TstAdaptiveSBox::storedBoundsShowAtNextRefresh()
{
    AdaptiveSBox box;
    setUp(box, 1, 1);
    QCOMPARE(box.maximum(), 999999.0);

    box.setMetricMaximum(50);
    // The setter only stores the bound; the spin box keeps its old maximum until something
    // refreshes it, here the change of system.
    QCOMPARE(box.maximum(), 999999.0);
    box.setMeasureSystem(2);
    QCOMPARE(box.minimum(), 0.0);
    QCOMPARE(box.maximum(), 164.0);

    // A range set on the spin box itself lasts only until the next refresh.
    box.setMaximum(10);
    box.setMetricValue(1);
    // The stored 50 m replaces the 10 set directly, and it appears in feet because the system is
    // still British.
    QCOMPARE(box.maximum(), 164.0);
}

void TstAdaptiveSBox::valueOutsideRangeIsKeptButShownClamped()
{
    AdaptiveSBox box;
    setUp(box, 1, 1);
    box.setMetricMaximum(50);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    box.setMetricValue(60);
    QCOMPARE(box.text(), QStringLiteral("50.0"));
    // The limit acts on the display alone: 60 stays stored while the box shows 50.0.
    QCOMPARE(box.metricValue(), 60.0);
    QCOMPARE(spy.count(), 0);
}

void TstAdaptiveSBox::refreshAfterRefreshEndsAsOneRefresh_data()
{
    QTest::addColumn<QVector<double>>("first");
    QTest::addColumn<QVector<double>>("second");
    QTest::addColumn<int>("decimalsAfter");

    // minimum, maximum, value
    QTest::newRow("same numbers") << QVector<double>{0, 10, 5} << QVector<double>{0, 10, 5} << 1;
    // With one decimal both minimums show as 0.0 and both maximums as 10.0, but with three they
    // differ. A refresh skipped because the rounded numbers match would therefore be found after
    // the change of decimals.
    QTest::newRow("bounds equal when rounded")
        << QVector<double>{0.04, 9.96, 5} << QVector<double>{0.041, 9.961, 5} << 3;
    QTest::newRow("minimum above maximum") << QVector<double>{5, 2, 3} << QVector<double>{5, 2, 3} << 1;
    QTest::newRow("bounds cross over") << QVector<double>{5, 2, 3} << QVector<double>{1, 8, 7} << 1;
    QTest::newRow("value beyond maximum") << QVector<double>{0, 10, 20} << QVector<double>{0, 10, 20} << 1;
    QTest::newRow("value equal when rounded")
        << QVector<double>{0, 10, 1.23} << QVector<double>{0, 10, 1.234} << 2;
    // The first refresh shows 20 clamped to 10; the second raises the maximum to 30, so the full
    // 20 must appear again.
    QTest::newRow("value back in range") << QVector<double>{0, 10, 20} << QVector<double>{0, 30, 20} << 1;
}

// A box refreshed again, mostly with what it already shows, ends exactly as a
// box refreshed once with the second numbers, also after its decimals change.
void TstAdaptiveSBox::refreshAfterRefreshEndsAsOneRefresh()
{
    QFETCH(QVector<double>, first);
    QFETCH(QVector<double>, second);
    QFETCH(int, decimalsAfter);
    // The value goes last because setting it refreshes the box, which brings the stored bounds
    // into effect.
    const auto refresh = [](AdaptiveSBox &box, const QVector<double> &numbers) {
        box.setMetricMinimum(numbers.at(0));
        box.setMetricMaximum(numbers.at(1));
        box.setMetricValue(numbers.at(2));
    };
    AdaptiveSBox twice;
    AdaptiveSBox once;
    for (AdaptiveSBox *box : {&twice, &once})
        setUp(*box, 1, 1);
    refresh(twice, first);
    refresh(twice, second);
    refresh(once, second);
    // The first pass compares the boxes as refreshed, the second after both have taken the new
    // number of decimals.
    for (int step = 0; step < 2; ++step) {
        QCOMPARE(twice.minimum(), once.minimum());
        QCOMPARE(twice.maximum(), once.maximum());
        QCOMPARE(twice.value(), once.value());
        QCOMPARE(twice.text(), once.text());
        twice.setDecimals(decimalsAfter);
        once.setDecimals(decimalsAfter);
    }
}

void TstAdaptiveSBox::shownValueAndNotify_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<double>("metric");

    QTest::newRow("feet") << 2 << 3.048;
    QTest::newRow("metres") << 1 << 10.0;
}

void TstAdaptiveSBox::shownValueAndNotify()
{
    QFETCH(int, measureSystem);
    QFETCH(double, metric);

    AdaptiveSBox box;
    setUp(box, measureSystem, 1);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    // Takes a number in the unit on display, unlike setMetricValue: 10 in a British box means 10
    // ft, stored and reported as 3.048 m.
    box.setShownValueAndNotify(10);
    QCOMPARE(box.text(), QStringLiteral("10.0"));
    QVERIFY(qFuzzyCompare(box.metricValue(), metric));
    QCOMPARE(spy.count(), 1);
    QVERIFY(qFuzzyCompare(spy.at(0).at(0).toDouble(), metric));

    // The same value again is reported again.
    box.setShownValueAndNotify(10);
    QCOMPARE(spy.count(), 2);
}

void TstAdaptiveSBox::typedValueIsReportedInMetric()
{
    AdaptiveSBox box;
    setUp(box, 2, 1);
    box.setMetricValue(1);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    // With the old text selected, the first key replaces it instead of adding to it.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("20"));
    // Each key may report a value of its own, so the number of signals is left open and the last
    // one is checked: 20 ft is 6.096 m.
    QVERIFY(spy.count() >= 1);
    QVERIFY(qFuzzyCompare(spy.last().at(0).toDouble(), 20 * 0.3048));
    QVERIFY(qFuzzyCompare(box.metricValue(), 6.096));
}

// Enter, leaving the box or stepping back to the text the program showed
// keeps the value behind that text, whatever decimals the box shows.
void TstAdaptiveSBox::untouchedTextKeepsExactValue_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<int>("unitType");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("metric");

    // 8 mm is 0.315 in and shows as 0.3, which read back would be 7.62 mm. With two decimals the
    // text 0.31 would still give 7.874 mm, so more digits alone do not preserve the value.
    QTest::newRow("8 mm in inches, 1 decimal") << 2 << 2 << 1 << 8.0;
    QTest::newRow("8 mm in inches, 2 decimals") << 2 << 2 << 2 << 8.0;
    QTest::newRow("4 m in feet") << 2 << 1 << 1 << 4.0;
    QTest::newRow("metres with more digits than shown") << 1 << 1 << 1 << 4.04;
    QTest::newRow("millimetres with more digits than shown") << 1 << 2 << 1 << 7.62;
    // Far above the default maximum of 999999, so the text shows the limit while the stored value
    // is 1e7.
    QTest::newRow("clamped into the range") << 1 << 1 << 1 << 1e7;
}

void TstAdaptiveSBox::untouchedTextKeepsExactValue()
{
    QFETCH(int, measureSystem);
    QFETCH(int, unitType);
    QFETCH(int, decimals);
    QFETCH(double, metric);

    AdaptiveSBox box;
    setUp(box, measureSystem, unitType);
    // Replaces the single decimal from setUp; the step remains 0.1.
    box.setDecimals(decimals);
    box.setMetricValue(metric);
    const QString shown = box.text();
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    QTest::keyClick(&box, Qt::Key_Return);
    // Sent straight to the box, so the test does not depend on a window system that really moves
    // the focus.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&box, &leave);
    QCOMPARE(box.metricValue(), metric);
    QCOMPARE(spy.count(), 0);

    // Retyped as it was, or stepped away and back: the exact value again.
    box.selectAll();
    QTest::keyClicks(&box, shown);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.metricValue(), metric);
    // For 8 mm the box goes from 0.3 to 0.2 in and back to 0.3. The step down must really change
    // the value, otherwise the return to exactly 8 would prove nothing.
    box.stepDown();
    QVERIFY(box.metricValue() != metric);
    box.stepUp();
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.metricValue(), metric);
    // The receiver must get the exact value too, not the one converted from the rounded text.
    QCOMPARE(spy.constLast().at(0).toDouble(), metric);

    // Switching units back and forth moves nothing either.
    box.setMeasureSystem(measureSystem == 1 ? 2 : 1);
    box.setMeasureSystem(measureSystem);
    // Return makes the box read its text again, which is where a rounded value could slip in after
    // the two switches.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.metricValue(), metric);
}

void TstAdaptiveSBox::userData()
{
    AdaptiveSBox box;
    QVERIFY(!box.userData(0).isValid());
    // An index never set gives an invalid QVariant, which converts to 0, so callers can read it
    // without a check.
    QCOMPARE(box.userData(0).toDouble(), 0.0);

    box.setUserData(2.8, 0);
    box.setUserData(12.0, 1);
    // Overwrites index 0 and must leave index 1 alone.
    box.setUserData(4.0, 0);
    QCOMPARE(box.userData(0).toDouble(), 4.0);
    QCOMPARE(box.userData(1).toDouble(), 12.0);
}

// Each separator typed shows at once as the locale's decimal point; a
// thousands separator is refused, never read into the number.
void TstAdaptiveSBox::typedSeparatorIsTheDecimalPoint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<double>("value");

    // The comma becomes the point, 2 fills the single decimal, and 3 and 4 are refused, which
    // leaves 1.2 and not 1234.
    QTest::newRow("en_US comma") << "en_US" << "1,234" << "1.2" << 1.2;
    QTest::newRow("C comma") << "C" << "12,5" << "12.5" << 12.5;
    QTest::newRow("de_DE point") << "de_DE" << "4.5" << "4,5" << 4.5;
    // The second separator is refused because the number already has one, and the 1 because the
    // decimal is used up.
    QTest::newRow("de_DE point, then comma") << "de_DE" << "4.5,1" << "4,5" << 4.5;
    QTest::newRow("fr_FR point") << "fr_FR" << "1234.5" << "1234,5" << 1234.5;
    // Taken from Qt's locale data, since the character is not ASCII and need not be the same in
    // each Qt release.
    const QString frenchGroup = QLocale(QStringLiteral("fr_FR")).groupSeparator();
    QTest::newRow("fr_FR thousands separator") << "fr_FR" << "1" + frenchGroup + "234" << "1234" << 1234.0;
}

void TstAdaptiveSBox::typedSeparatorIsTheDecimalPoint()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shownWhileTyping);
    QFETCH(double, value);

    // The box picks up this locale as it is created and keeps it; the default goes back to C at
    // once, so a failing check further down cannot leave it changed for later tests.
    QLocale::setDefault(QLocale(locale));
    AdaptiveSBox box;
    QLocale::setDefault(QLocale::c());
    setUp(box, 1, 1);
    // Leaves room for 1234.5, since a spin box refuses digits that would exceed its maximum. The
    // bound takes effect with the value set next.
    box.setMetricMaximum(10000);
    box.setMetricValue(1);
    QSignalSpy spy(&box, SIGNAL(signalValueChanged(double)));

    box.selectAll();
    // QTest types only ASCII characters as keys; the others go as text.
    for (const QChar c : typed) {
        if (c.unicode() < 0x80)
            QTest::keyClick(&box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Checked before Return, so the text must already be right during typing and not just after
    // the box tidies it.
    QCOMPARE(box.text(), shownWhileTyping);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.metricValue(), value);
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.constLast().at(0).toDouble(), value);
}

void TstAdaptiveSBox::editText_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<int>("unitType");
    QTest::addColumn<QString>("text");

    QTest::newRow("metres") << 1 << 1 << "100.0";
    // 100 m is 328.08 ft. The same stored 100 with unit type 2 means millimetres, which is 3.94 in
    // and shows as 3.9.
    QTest::newRow("feet") << 2 << 1 << "328.1";
    QTest::newRow("inches") << 2 << 2 << "3.9";
    QTest::newRow("millimetres") << 1 << 2 << "100.0";
}

void TstAdaptiveSBox::editText()
{
    QFETCH(int, measureSystem);
    QFETCH(int, unitType);
    QFETCH(QString, text);

    AdaptiveEdit edit;
    // The value is set before unit and system, so the later setters must rewrite the text from the
    // stored number.
    edit.setMetricValue(100, 1);
    edit.setUnitType(unitType);
    edit.setMeasureSystem(measureSystem);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.metricValue(), 100.0);
}

void TstAdaptiveSBox::editIsEmptyUntilFirstSetter()
{
    AdaptiveEdit edit;
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    // Any first setter fills the text; no value was given, so it shows zero.
    edit.setMeasureSystem(1);
    QCOMPARE(edit.text(), QStringLiteral("0.0"));
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAdaptiveSBox)
#include "tst_adaptivesbox.moc"
