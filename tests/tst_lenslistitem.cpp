/*
 * Builds a parentless LensListItem, gives it a lens and a unit system, and reads the outcome back
 * from its two labels, found by object name. The data-driven test covers fixed and zoom lenses in
 * both units; the other two cover a row with no lens and a change of unit after the lens is set.
 * Each test makes its own row, so nothing carries over between them.
 */
#include "LensListItem.h"

#include <QLabel>
#include <QtTest>

class TstLensListItem : public QObject
{
    Q_OBJECT

private slots:
    void focalText_data();
    void focalText();
    void formTextsUntilALensIsSet();
    void unitSwitch();
};

namespace {
LensItem lens(const QString &model, float minFocal, float maxFocal)
{
    LensItem item;
    item.id = 7;
    item.model = model;
    item.minFocal = minFocal;
    item.maxFocal = maxFocal;
    return item;
}

QString labelText(LensListItem &row, const char *name)
{
    return row.findChild<QLabel *>(QString::fromLatin1(name))->text();
}
} // namespace

void TstLensListItem::focalText_data()
{
    QTest::addColumn<float>("minFocal");
    QTest::addColumn<float>("maxFocal");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("text");

    QTest::newRow("fixed mm") << 4.0f << 4.0f << int(Metric) << "4.0mm";
    // 4.0 / 25.4 = 0.157, shown with two decimals as 0.16; millimetres get one decimal.
    QTest::newRow("fixed in") << 4.0f << 4.0f << int(British) << "0.16in";
    QTest::newRow("zoom mm") << 2.8f << 12.0f << int(Metric) << "2.8-12.0mm";
    QTest::newRow("zoom in") << 2.8f << 12.0f << int(British) << "0.11-0.47in";
    // A range that rounds to one value still reads as a range.
    QTest::newRow("near range") << 4.0f << 4.04f << int(Metric) << "4.0-4.0mm";
}

void TstLensListItem::focalText()
{
    QFETCH(float, minFocal);
    QFETCH(float, maxFocal);
    QFETCH(int, measureSystem);
    QFETCH(QString, text);

    // The panel's order: lens first, then the unit system.
    LensListItem row(nullptr);
    row.setLensItem(lens(QStringLiteral("LX-4"), minFocal, maxFocal));
    row.setMeasureSystem(MeasureSystem(measureSystem));
    QCOMPARE(labelText(row, "lensModelLabel"), QStringLiteral("LX-4"));
    QCOMPARE(labelText(row, "paraLabel"), text);
    QCOMPARE(row.lensItem().id, 7);
    // The row keeps the focal length in millimetres: in the British rows too, 12.0 comes back as
    // 12.0 and not as 0.47.
    QCOMPARE(row.lensItem().maxFocal, maxFocal);
}

void TstLensListItem::formTextsUntilALensIsSet()
{
    LensListItem row(nullptr);
    QCOMPARE(labelText(row, "lensModelLabel"), QStringLiteral("LensModel"));
    QCOMPARE(labelText(row, "paraLabel"), QStringLiteral("Para:"));
    // The stored system again: nothing is rebuilt.
    row.setMeasureSystem(Metric);
    QCOMPARE(labelText(row, "paraLabel"), QStringLiteral("Para:"));
    QCOMPARE(row.lensItem().model, QString());
}

void TstLensListItem::unitSwitch()
{
    LensListItem row(nullptr);
    row.setLensItem(lens(QStringLiteral("Z"), 2.8f, 12.0f));
    row.setMeasureSystem(British);
    QCOMPARE(labelText(row, "paraLabel"), QStringLiteral("0.11-0.47in"));
    // Switching back shows that the text is made from the stored lens, not from the rounded
    // inches: 0.47 * 25.4 would give 11.9mm, not 12.0mm.
    row.setMeasureSystem(Metric);
    QCOMPARE(labelText(row, "paraLabel"), QStringLiteral("2.8-12.0mm"));
    QCOMPARE(labelText(row, "lensModelLabel"), QStringLiteral("Z"));
}

QTEST_MAIN(TstLensListItem)
#include "tst_lenslistitem.moc"
