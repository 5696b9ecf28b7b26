/*
 * Checks the graphics items of a side view, and the placing of a label among taken places, through
 * their getters and the pixels they paint. A test that looks at pixels paints one item by itself
 * on white, without a scene, and then reads the picture in item coordinates; the painting and the
 * reading must use the same area rectangle. Where a test has a partner ending in _data, Qt Test
 * runs that partner first and then calls the test once per row. Two of these tables hold factories
 * instead of items, so each row builds a fresh item that the test then owns and deletes.
 */
#include "AxisItem.h"
#include "CircleEffectItem.h"
#include "ImageEffectItem.h"
#include "ItemParameter.h"
#include "LabelPlacement.h"
#include "LineItem.h"
#include "PolygonItem.h"
#include "RectEffectItem.h"
#include "SectorItem.h"
#include "SegmentItem.h"
#include "TriangleItem.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Not-a-number and infinity stand for what a division by a zero or unset scale yields. NaN
// compares unequal to everything, itself included, so it can slip through range checks that stop
// ordinary bad numbers.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Paints the item alone on white; the image covers `area` in item coordinates.
QImage paintItem(QGraphicsItem *item, const QRect &area)
{
    // The picture is as large as the area, one pixel per item unit, so pixel (0, 0) shows the
    // area's top left corner.
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. The white ground also serves as the mark for
    // "nothing painted here" in the tests below.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the area's corner to the picture's origin. With the area (-40, -40, 380, 80), item
    // point (100, 3) lands on pixel (140, 43).
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    // Painting has to end before the image is handed out, as the painter still refers to it.
    painter.end();
    return image;
}

// Undoes the shift made in paintItem. The point must lie inside the area, since QImage has no
// valid colour for a position outside the picture.
QColor pixelAt(const QImage &image, const QRect &area, const QPoint &itemPoint)
{
    return image.pixelColor(itemPoint - area.topLeft());
}

// The brightest pixel around a point: the hatch only ever darkens, so this is
// the plain zone fill.
QColor fillAround(const QImage &image, const QRect &area, const QPoint &itemPoint)
{
    // Black is the lowest possible sum, so the first brighter pixel replaces it. The search covers
    // 9 by 9 pixels, and white beats any zone colour: a probe point therefore has to be more than
    // 4 pixels away from unpainted ground, or the result is white instead of the fill.
    QColor best(Qt::black);
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QColor c = pixelAt(image, area, itemPoint + QPoint(dx, dy));
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue())
                best = c;
        }
    }
    return best;
}

// A zone colour at opacity 0.4 over white.
QColor zoneOnWhite(const QString &name)
{
    const QColor c(name);
    // White contributes 0.6 * 255 = 153 to each channel. For "#ffc119", that is 255, 193, 25, the
    // result is 255, 230, 163.
    auto mix = [](int v) { return int(std::lround(0.4 * v + 0.6 * 255)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Compares channel by channel, limits included, to leave room for rounding and blending. The
// default of 6 still tells the palest zone from bare white: "#dadada" becomes 240 on white, 15
// below 255.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Demands exact white over the whole picture, so even one faint antialiased pixel counts as
// painted.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

bool isFiniteRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
           && std::isfinite(r.height());
}

using ItemFactory = std::function<QGraphicsItem *()>;

} // namespace

// Lets a factory travel through a QVariant, which is how Qt Test stores table columns. The macro
// has to stand at global scope, after the alias is declared and before the first column of this
// type is used.
Q_DECLARE_METATYPE(ItemFactory)

class TstSideViewItems : public QObject
{
    Q_OBJECT

private slots:
    void axisLabels_data();
    void axisLabels();
    void axisDrawsOnlyTheAxesItHas();

    void boundsAndShapes_data();
    void boundsAndShapes();
    void degenerateInputStaysFinite_data();
    void degenerateInputStaysFinite();

    void bandZoneColours();
    void bandLabelsOnlyForDetectableZones();
    void thermalPolygonsShareTheirZone();
    void fishEyeRings();
    void fishEyeRectangles();

    void sectorTextPosition_data();
    void sectorTextPosition();
    void sectorWithoutSpanDrawsOnlyItsText();

    void segmentOfNoLengthPaintsNothing_data();
    void segmentOfNoLengthPaintsNothing();
    void triangleLabelPlacement_data();
    void triangleLabelPlacement();

    void labelShift_data();
    void labelShift();
};

void TstSideViewItems::axisLabels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("xLabels");
    QTest::addColumn<QStringList>("yLabels");
    QTest::addColumn<int>("lastX");

    // A length of 550 holds five full steps of 100, which with the origin makes six labels; each
    // step is worth 100 * 0.1 = 10. The height of 0 still leaves the origin's "0" in the y list.
    QTest::newRow("metres") << 550 << 0 << 0.1
                            << QStringList{"0", "10", "20", "30", "40", "50"} << QStringList{"0"}
                            << 50;
    QTest::newRow("feet") << 550 << 0 << 0.3
                          << QStringList{"0", "30", "60", "90", "120", "150"} << QStringList{"0"}
                          << 150;
    // Both directions at once: 430 holds four steps and 230 holds two, each worth 100 * 0.25 = 25.
    // The rest of 30 gets no label.
    QTest::newRow("quarter scale") << 430 << 230 << 0.25
                                   << QStringList{"0", "25", "50", "75", "100"}
                                   << QStringList{"0", "25", "50"} << 100;
    // One unit short of the first step, so the origin's label is all that remains.
    QTest::newRow("short axis") << 99 << 0 << 0.1 << QStringList{"0"} << QStringList{"0"} << 0;
    // The number of labels follows from the length alone: 250 gives two steps and the origin, even
    // though all of them read 0.
    QTest::newRow("scale 0") << 250 << 0 << 0.0 << QStringList{"0", "0", "0"} << QStringList{"0"}
                             << 0;
    // Undefined values must come out as 0 in both the texts and the integer. Converting NaN to int
    // has no defined result in C++, so it has to be caught before the conversion.
    QTest::newRow("scale not a number") << 250 << 0 << NaN << QStringList{"0", "0", "0"}
                                        << QStringList{"0"} << 0;
}

void TstSideViewItems::axisLabels()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    QFETCH(QStringList, xLabels);
    QFETCH(QStringList, yLabels);
    QFETCH(int, lastX);

    AxisItem axis(100, 30);
    axis.setXScale(scale);
    axis.setYScale(scale);
    axis.setAxis(width, height);
    QCOMPARE(axis.xLabels(), xLabels);
    QCOMPARE(axis.yLabels(), yLabels);
    QCOMPARE(axis.lastXLabelValue(), lastX);
    QVERIFY(isFiniteRect(axis.boundingRect()));
}

void TstSideViewItems::axisDrawsOnlyTheAxesItHas()
{
    AxisItem axis(100, 30);
    // Before setAxis is called the item already has two lines, in their own grey, but no labels.
    QCOMPARE(axis.lines().size(), 2);
    QCOMPARE(axis.lines().first().color, QColor("#89919f"));
    QVERIFY(axis.xLabels().isEmpty());
    QCOMPARE(axis.lastXLabelValue(), 0);

    axis.setAxis(0, 200);
    QCOMPARE(axis.lines().size(), 1);
    // The y coordinate grows downwards in Qt, so an axis 200 high ends at -200.
    QCOMPARE(axis.lines().first().p2, QPointF(0, -200));
    QCOMPARE(axis.lines().first().color, QColor(Qt::black));

    // A second call replaces the axes of the first: were the lines added up, there would be two
    // here.
    axis.setAxis(300, 0);
    QCOMPARE(axis.lines().size(), 1);
    QCOMPARE(axis.lines().first().p2, QPointF(300, 0));

    // The y axis's own "0" is never drawn: a horizontal axis leaves the
    // place left of the origin empty.
    const QRect area(-40, -40, 380, 80);
    // The item still has the horizontal axis set just above, 300 long, which fits into the area
    // with room on each side for labels.
    const QImage image = paintItem(&axis, area);
    bool leftOfOrigin = false;
    for (int y = -30; y < 0; ++y)
        for (int x = -30; x < -2; ++x)
            leftOfOrigin |= pixelAt(image, area, QPoint(x, y)) != QColor(Qt::white);
    QVERIFY(!leftOfOrigin);
    // The x labels sit under the axis.
    bool underAxis = false;
    // The rows start at 3, clear of the axis line at y = 0, and the columns start at the first
    // step of 100.
    for (int y = 3; y < 18; ++y)
        for (int x = 100; x < 120; ++x)
            underAxis |= pixelAt(image, area, QPoint(x, y)) != QColor(Qt::white);
    QVERIFY(underAxis);
}

// The bounds tell Qt where an item may paint, while the shape is its outline for hits and
// collisions. Both are tested because several items keep them apart on purpose.
void TstSideViewItems::boundsAndShapes_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QRectF>("shapeBounds");

    // The larger height of 60 is centred on y = 0, giving -30 to 30. The bounds run on to a fixed
    // 9999 whatever the length, while the shape stops at the real 200.
    QTest::newRow("band") << ItemFactory([] {
        auto *item = new ImageEffectItem;
        item->setGeometry(20, 60, 200);
        return item;
    }) << QRectF(0, -30, 9999, 60) << QRectF(0, -30, 200, 60);
    QTest::newRow("rings") << ItemFactory([] {
        auto *item = new CircleEffectItem;
        item->addRing(RingParameter(0, 20, "#0fd885"));
        item->addRing(RingParameter(20, 40, "#ffc119"));
        return item;
    }) << QRectF(-20, -20, 40, 40) << QRectF(-20, -20, 40, 40);
    // Without rings there is nothing to enclose, and both rectangles are null.
    QTest::newRow("no rings") << ItemFactory([] { return new CircleEffectItem; }) << QRectF()
                              << QRectF();
    QTest::newRow("fish-eye bands") << ItemFactory([] {
        auto *item = new RectEffectItem;
        item->addRect(RectParameter(10, 50, 30, "#0fd885"));
        item->addRect(RectParameter(50, 90, 40, "#ffc119"));
        return item;
    }) << QRectF(10, -15, 80, 30) << QRectF(10, -15, 80, 30);
    QTest::newRow("no fish-eye bands") << ItemFactory([] { return new RectEffectItem; })
                                       << QRectF() << QRectF();
    QTest::newRow("sector") << ItemFactory([] { return new SectorItem; })
                            << QRectF(-65, -65, 130, 130) << QRectF(-65, -65, 130, 130);
    // The length of 80 is centred on x = 0, from -40 to 40, in a strip that starts 10 below the
    // origin.
    QTest::newRow("segment") << ItemFactory([] {
        auto *item = new SegmentItem;
        item->setSegment(80, "8.0");
        return item;
    }) << QRectF(-40, 10, 80, 20) << QRectF(-40, 10, 80, 20);
    // The bounds come from the size: 40 wide around x = 0, and from -100 to 30, which is the
    // height plus a strip of 30 below. The shape comes from the points alone and covers the right
    // half.
    QTest::newRow("triangle") << ItemFactory([] {
        auto *item = new TriangleItem;
        item->setSize(40, 100);
        item->setPoints({QPointF(0, -100), QPointF(0, 0), QPointF(20, 0)});
        return item;
    }) << QRectF(-20, -100, 40, 130) << QRectF(0, -100, 20, 100);
    // The outline is 7 wide, so it adds 3.5 on each side and 3.5 beyond each end: 100 + 7 = 107.
    QTest::newRow("line") << ItemFactory([] {
        auto *item = new LineItem;
        item->addLine(LineParameter(QPointF(0, 0), QPointF(100, 0), Qt::red, Qt::DashLine, 1));
        return item;
    }) << QRectF(-3.5, -3.5, 107, 7) << QRectF(-3.5, -3.5, 107, 7); // square caps
    // The bounds are a fixed quadrant up and to the right of the origin. The shape joins both
    // polygons: x from 0 to 60 and y from -50 to -10.
    QTest::newRow("thermal polygons") << ItemFactory([] {
        auto *item = new PolygonItem;
        item->insert(3, {QPointF(0, -10), QPointF(20, -30), QPointF(0, -30)});
        item->insert(1, {QPointF(20, -10), QPointF(60, -50), QPointF(20, -50)});
        return item;
    }) << QRectF(0, -9999, 9999, 9999) << QRectF(0, -50, 60, 40);
}

void TstSideViewItems::boundsAndShapes()
{
    QFETCH(ItemFactory, make);
    QFETCH(QRectF, bounds);
    QFETCH(QRectF, shapeBounds);

    // The factory returns a bare pointer and the item joins no scene, so the test has to delete
    // it, also when a check fails and returns early.
    std::unique_ptr<QGraphicsItem> item(make());
    QCOMPARE(item->boundingRect(), bounds);
    const QRectF shape = item->shape().boundingRect();
    // Stroked outlines carry sub-pixel rounding.
    QVERIFY2(std::abs(shape.left() - shapeBounds.left()) < 0.01
                 && std::abs(shape.top() - shapeBounds.top()) < 0.01
                 && std::abs(shape.width() - shapeBounds.width()) < 0.01
                 && std::abs(shape.height() - shapeBounds.height()) < 0.01,
             qPrintable(QString("shape bounds %1 %2 %3 %4")
                            .arg(shape.left())
                            .arg(shape.top())
                            .arg(shape.width())
                            .arg(shape.height())));
}

// Lengths of zero, empty lists and undefined numbers, each set through the item's ordinary
// setters.
void TstSideViewItems::degenerateInputStaysFinite_data()
{
    QTest::addColumn<ItemFactory>("make");

    QTest::newRow("zero-length line") << ItemFactory([] {
        auto *item = new LineItem;
        item->addLine(LineParameter(QPointF(5, 5), QPointF(5, 5), Qt::black, Qt::SolidLine, 1));
        return item;
    });
    // The start is valid and the end is not, so a check of the first point alone would not catch
    // this line.
    QTest::newRow("line to nowhere") << ItemFactory([] {
        auto *item = new LineItem;
        item->addLine(LineParameter(QPointF(0, 0), QPointF(NaN, Inf), Qt::black, Qt::SolidLine, 1));
        return item;
    });
    QTest::newRow("band without zones or size") << ItemFactory([] { return new ImageEffectItem; });
    // Geometry, zone limits and scale are all undefined, and the text is switched on so that
    // painting meets the bad numbers with labels enabled as well.
    QTest::newRow("band of undefined size") << ItemFactory([] {
        auto *item = new ImageEffectItem;
        item->setGeometry(NaN, Inf, -Inf);
        item->setZones({{1, EffectZone(NaN, 10, 0, Inf)}});
        item->setScale(NaN);
        item->setShowText(true);
        return item;
    });
    // One polygon has no points at all, the other has points whose coordinates are partly
    // undefined.
    QTest::newRow("empty thermal polygon") << ItemFactory([] {
        auto *item = new PolygonItem;
        item->insert(2, {});
        item->insert(1, {QPointF(NaN, 0), QPointF(1, Inf)});
        return item;
    });
    QTest::newRow("ring of undefined radius") << ItemFactory([] {
        auto *item = new CircleEffectItem;
        item->addRing(RingParameter(NaN, Inf, "#0fd885"));
        return item;
    });
    QTest::newRow("fish-eye band of undefined size") << ItemFactory([] {
        auto *item = new RectEffectItem;
        item->addRect(RectParameter(NaN, Inf, -Inf, "#0fd885"));
        return item;
    });
    QTest::newRow("arc of 0 degrees") << ItemFactory([] {
        auto *item = new SectorItem;
        item->setSector(180, 0, "0");
        return item;
    });
    QTest::newRow("arc of 360 degrees") << ItemFactory([] {
        auto *item = new SectorItem;
        item->setSector(0, 360, "360");
        return item;
    });
    QTest::newRow("arc of undefined angles") << ItemFactory([] {
        auto *item = new SectorItem;
        item->setSector(NaN, Inf, "?");
        return item;
    });
    QTest::newRow("segment of undefined length") << ItemFactory([] {
        auto *item = new SegmentItem;
        item->setSegment(NaN, "?");
        return item;
    });
    // Dividing a length by 0 gives infinity and 0 / 0 gives NaN; these values arrive here as size,
    // points and value.
    QTest::newRow("triangle from a scale of 0") << ItemFactory([] {
        auto *item = new TriangleItem;
        item->setSize(Inf, NaN);
        item->setPoints({QPointF(0, -Inf), QPointF(0, 0), QPointF(NaN, 0)});
        item->setValue(NaN);
        return item;
    });
}

void TstSideViewItems::degenerateInputStaysFinite()
{
    QFETCH(ItemFactory, make);
    std::unique_ptr<QGraphicsItem> item(make());
    // Qt works with both rectangles when it places and repaints items, so they must be finite
    // numbers even where the input was not.
    QVERIFY(isFiniteRect(item->boundingRect()));
    QVERIFY(isFiniteRect(item->shape().boundingRect()));
    paintItem(item.get(), QRect(-100, -100, 200, 200)); // must not crash
}

void TstSideViewItems::bandZoneColours()
{
    ImageEffectItem band;
    band.setGeometry(40, 40, 400);
    // The key chooses the colour and the last two numbers give the stretch along the band. Each
    // probe below sits in the middle of its stretch of 100, far enough from the borders for
    // fillAround.
    QMap<int, EffectZone> zones;
    zones.insert(3, EffectZone(40, 40, 0, 100));
    zones.insert(2, EffectZone(40, 40, 100, 200));
    zones.insert(1, EffectZone(40, 40, 200, 300));
    zones.insert(0, EffectZone(40, 40, 300, 400));
    band.setZones(zones);
    const QRect area(-10, -30, 420, 60);
    QImage image = paintItem(&band, area);
    QVERIFY(near(fillAround(image, area, QPoint(50, 0)), zoneOnWhite("#0fd885")));
    QVERIFY(near(fillAround(image, area, QPoint(150, 0)), zoneOnWhite("#ffc119")));
    QVERIFY(near(fillAround(image, area, QPoint(250, 0)), zoneOnWhite("#1f95e2")));
    QVERIFY(near(fillAround(image, area, QPoint(350, 0)), zoneOnWhite("#dadada")));
    // Outside the band's outline nothing is painted.
    QCOMPARE(pixelAt(image, area, QPoint(50, -25)), QColor(Qt::white));

    // A key that is no zone keeps the colour of the zone before it.
    QMap<int, EffectZone> odd;
    // QMap is walked in ascending order of its keys, so the zone before key 7 is key 1. The
    // stretch from 200 to 300 therefore takes the blue of zone 1.
    odd.insert(1, EffectZone(40, 40, 0, 100));
    odd.insert(7, EffectZone(40, 40, 200, 300));
    band.setZones(odd);
    image = paintItem(&band, area);
    QVERIFY(near(fillAround(image, area, QPoint(250, 0)), zoneOnWhite("#1f95e2")));
}

void TstSideViewItems::bandLabelsOnlyForDetectableZones()
{
    ImageEffectItem band;
    band.setGeometry(60, 60, 400);
    band.setScale(0.5);
    QMap<int, EffectZone> zones;
    zones.insert(3, EffectZone(60, 60, 0, 100));
    zones.insert(2, EffectZone(60, 60, 100, 200));
    zones.insert(0, EffectZone(60, 60, 200, 300));
    band.setZones(zones);
    // The label is the zone's far end times the scale, with one decimal: 100 * 0.5 gives "50.0".
    QCOMPARE(ImageEffectItem::zoneLabel(zones.value(3), 0.5), QString("50.0"));

    const QRect area(-10, -40, 420, 80);
    // The picture without text must be taken before the text is switched on. The two pictures then
    // differ in the labels alone, while fill, hatch and borders cancel out.
    const QImage plain = paintItem(&band, area);
    band.setShowText(true);
    const QImage labelled = paintItem(&band, area);
    // Looks for a difference in the 24 columns just right of a zone's end, where its label is
    // expected.
    auto labelAt = [&](int endX) {
        for (int y = -14; y < 2; ++y)
            for (int x = endX + 1; x < endX + 25; ++x)
                if (pixelAt(plain, area, QPoint(x, y)) != pixelAt(labelled, area, QPoint(x, y)))
                    return true;
        return false;
    };
    QVERIFY(labelAt(100));
    QVERIFY(labelAt(200));
    QVERIFY(!labelAt(300)); // the undetectable zone has no number
}

void TstSideViewItems::thermalPolygonsShareTheirZone()
{
    PolygonItem item;
    // Two separate polygons of the same zone: the second insert adds to the first and does not
    // replace it.
    item.insert(2, {QPointF(0, 0), QPointF(40, 0), QPointF(40, -40), QPointF(0, -40)});
    item.insert(2, {QPointF(100, 0), QPointF(140, 0), QPointF(140, -40), QPointF(100, -40)});
    item.insert(3, {});
    QCOMPARE(item.zones().count(2), 2);
    const QRect area(-10, -50, 170, 60);
    const QImage image = paintItem(&item, area);
    QVERIFY(near(fillAround(image, area, QPoint(20, -20)), zoneOnWhite("#ffc119")));
    QVERIFY(near(fillAround(image, area, QPoint(120, -20)), zoneOnWhite("#ffc119")));
    // x = 70 lies in the gap between 40 and 100. If the two were joined into one outline, this
    // pixel would be coloured.
    QCOMPARE(pixelAt(image, area, QPoint(70, -20)), QColor(Qt::white));

    item.clear();
    QVERIFY(item.zones().isEmpty());
    QVERIFY(isBlank(paintItem(&item, area)));
}

void TstSideViewItems::fishEyeRings()
{
    CircleEffectItem rings;
    QVERIFY(isBlank(paintItem(&rings, QRect(-60, -60, 120, 120))));

    // A ring without width is the whole half disc.
    rings.addRing(RingParameter(30, 30, "#0fd885"));
    const QRect area(-60, -60, 120, 120);
    QImage image = paintItem(&rings, area);
    // The probe reads x from 4 to 12, inside the right half, which is the painted one.
    QVERIFY(near(fillAround(image, area, QPoint(8, 0)), zoneOnWhite("#0fd885")));
    QCOMPARE(pixelAt(image, area, QPoint(-10, 0)), QColor(Qt::white)); // left half stays empty

    // A ring with width leaves its inside to the rings before it.
    rings.clear();
    // The second ring starts where the first ends. The probe at 8 would show a mix of both colours
    // if the second also filled its inside, as the fills are translucent. The probe at 36 lies
    // between 20 and 50, and 55 is past the outer edge.
    rings.addRing(RingParameter(0, 20, "#0fd885"));
    rings.addRing(RingParameter(20, 50, "#ffc119"));
    image = paintItem(&rings, area);
    QVERIFY(near(fillAround(image, area, QPoint(8, 0)), zoneOnWhite("#0fd885")));
    QVERIFY(near(fillAround(image, area, QPoint(36, 0)), zoneOnWhite("#ffc119")));
    QCOMPARE(pixelAt(image, area, QPoint(0, 55)), QColor(Qt::white));
}

void TstSideViewItems::fishEyeRectangles()
{
    RectEffectItem bands;
    QVERIFY(isBlank(paintItem(&bands, QRect(-10, -40, 120, 80))));
    // With no band to ask, the height is 0 and not an error.
    QCOMPARE(bands.firstHeight(), 0.0);

    bands.addRect(RectParameter(0, 50, 40, "#0fd885"));
    bands.addRect(RectParameter(50, 100, 40, "#dadada"));
    QCOMPARE(bands.firstHeight(), 40.0);
    const QRect area(-10, -40, 120, 80);
    const QImage image = paintItem(&bands, area);
    QVERIFY(near(fillAround(image, area, QPoint(25, 0)), zoneOnWhite("#0fd885")));
    QVERIFY(near(fillAround(image, area, QPoint(75, 0)), zoneOnWhite("#dadada")));
    // A height of 40 is centred on y = 0 and ends at -20, so -30 is outside.
    QCOMPARE(pixelAt(image, area, QPoint(25, -30)), QColor(Qt::white));
}

// Angles are in degrees with 0 pointing right and 180 pointing left. A text belongs to a sector
// with one edge on the horizontal, and the row tells on which side and at what height it is put.
void TstSideViewItems::sectorTextPosition_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QPointF>("position");

    // Ends on the left horizontal, as 167.5 + 12.5 = 180.
    QTest::newRow("tilt down") << 167.5 << 12.5 << true << QPointF(-95, -4);
    QTest::newRow("tilt up") << 180.0 << 5.0 << true << QPointF(-95, 14);
    // -180 is the same direction as 180, so the position must equal that of the row above.
    QTest::newRow("backwards") << -180.0 << 5.0 << true << QPointF(-95, 14);
    // The end counts as well as the start: -45 + 45 = 0 is the right horizontal.
    QTest::newRow("half field of view") << -45.0 << 45.0 << true << QPointF(70, 14);
    QTest::newRow("from zero, clockwise") << 0.0 << -30.0 << true << QPointF(70, -4);
    // Runs from 30 to 50 and touches neither horizontal, so there is no text.
    QTest::newRow("elsewhere") << 30.0 << 20.0 << false << QPointF();
}

void TstSideViewItems::sectorTextPosition()
{
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(bool, hasText);
    QFETCH(QPointF, position);

    QPointF actual;
    QCOMPARE(SectorItem::textPosition(start, span, &actual), hasText);
    // Without a text the position has no meaning and is left unchecked.
    if (hasText)
        QCOMPARE(actual, position);
}

void TstSideViewItems::sectorWithoutSpanDrawsOnlyItsText()
{
    SectorItem sector;
    sector.setSector(180, 0, "0");
    // Reaches further to the right than to the left, so that the text at x = 95 falls inside the
    // picture.
    const QRect area(-70, -70, 200, 140);
    QImage image = paintItem(&sector, area);
    // No pie: the disc's inside stays white; the text sits at (95, -4).
    QCOMPARE(pixelAt(image, area, QPoint(-30, -5)), QColor(Qt::white));
    bool text = false;
    for (int y = -16; y < -2; ++y)
        for (int x = 95; x < 110; ++x)
            text |= pixelAt(image, area, QPoint(x, y)) != QColor(Qt::white);
    QVERIFY(text);

    sector.setSector(167.5, 12.5, "12.5");
    image = paintItem(&sector, area);
    // From 167 to 179 degrees: the wedge just above the backward horizontal,
    // up to the backward prolongation of a lens tilted down.
    QVERIFY(near(pixelAt(image, area, QPoint(-50, -5)), zoneOnWhite("#1f95e2")));
    QCOMPARE(pixelAt(image, area, QPoint(-50, 5)), QColor(Qt::white));
}

void TstSideViewItems::segmentOfNoLengthPaintsNothing_data()
{
    QTest::addColumn<double>("length");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -40.0;
    // NaN is neither above nor below zero, so a plain test for a length of zero or less does not
    // catch it.
    QTest::newRow("not a number") << NaN;
}

void TstSideViewItems::segmentOfNoLengthPaintsNothing()
{
    QFETCH(double, length);
    SegmentItem segment;
    segment.setSegment(length, "1.0");
    QVERIFY(isBlank(paintItem(&segment, QRect(-60, -40, 120, 80))));
    QVERIFY(isFiniteRect(segment.boundingRect()));

    // The same item paints again once it has a valid length, which shows that the blank picture
    // came from the length and that a bad value leaves no lasting mark.
    segment.setSegment(80, "8.0");
    QVERIFY(!isBlank(paintItem(&segment, QRect(-60, -40, 120, 80))));
}

void TstSideViewItems::triangleLabelPlacement_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<QPointF>("label");

    QTest::newRow("wide") << 80.0 << false << QPointF(-20, 40);
    // The limit of 40 itself counts as narrow. The label position equals that of the wide row, so
    // the flag alone tells the two apart here.
    QTest::newRow("exactly 40") << 40.0 << true << QPointF(-20, 40);
    QTest::newRow("narrow") << 20.0 << true << QPointF(-25, 40);
}

void TstSideViewItems::triangleLabelPlacement()
{
    QFETCH(double, width);
    QFETCH(bool, narrow);
    QFETCH(QPointF, label);
    QCOMPARE(TriangleItem::usesNarrowLabel(width), narrow);
    QCOMPARE(TriangleItem::labelPosition(width), label);

    TriangleItem triangle;
    triangle.setSize(width, 100);
    triangle.setValue(4);
    // The value is shown with one decimal, so 4 becomes "4.0".
    QCOMPARE(triangle.label(), QString("Blind Aera 4.0"));
    // With fewer than two points there is no area, but the label still shows.
    triangle.setPoints({QPointF(0, 0)});
    // One point encloses nothing. What is painted below can therefore not be the area.
    QVERIFY(triangle.shape().isEmpty());
    QVERIFY(!isBlank(paintItem(&triangle, QRect(-60, -20, 200, 80))));
}

QTEST_MAIN(TstSideViewItems)
void TstSideViewItems::labelShift_data()
{
    QTest::addColumn<QVector<QRectF>>("taken");
    QTest::addColumn<double>("shift");
    const QRectF label(0, 0, 30, 10); // moved in steps of 12, at most 2 each way
    QTest::newRow("free") << QVector<QRectF>{QRectF(40, 0, 10, 10)} << 0.0;
    // The taken place begins at x = 30, just where the label ends. A shared edge is no overlap, so
    // the label stays.
    QTest::newRow("edges touch only") << QVector<QRectF>{QRectF(30, 0, 10, 10)} << 0.0;
    // The label's rows 0 to 10 meet 5 to 15. One step up it covers -12 to -2, which is free; one
    // step down is not considered before that.
    QTest::newRow("covered: up first") << QVector<QRectF>{QRectF(20, 5, 10, 10)} << -12.0;
    // Both the label's own place and the one above it are taken, so the first step down, 12 to 22,
    // wins before a second step up is tried.
    QTest::newRow("up taken: down") << QVector<QRectF>{label, label.translated(0, -12)} << 12.0;
    // The taken rows run from -14 to 24 and cover the first step both ways. Two steps up the label
    // covers -24 to -14 and merely touches them. Two steps down would be free at 24 to 34 too, but
    // up goes first.
    QTest::newRow("one line each way taken")
        << QVector<QRectF>{QRectF(0, -14, 30, 38)} << -24.0;
    // Rows -40 to 50 cover all five places, from -24 to 34. The label then keeps its place and
    // overlaps, as it is not moved beyond two steps.
    QTest::newRow("nowhere free: stays") << QVector<QRectF>{QRectF(0, -40, 30, 90)} << 0.0;
}

void TstSideViewItems::labelShift()
{
    QFETCH(QVector<QRectF>, taken);
    QFETCH(double, shift);
    // The rectangle, the step of 12 and the limit of 2 must agree with the label described in the
    // table, as the expected shifts are worked out from them.
    QCOMPARE(LabelPlacement::freeShift(QRectF(0, 0, 30, 10), taken, 12, 2), shift);
}

#include "tst_sideviewitems.moc"
