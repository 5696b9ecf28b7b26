/*
 * Tests two graphics items with Qt Test: a handle that can be confined to a line, and the arrow
 * child that turns it. The pure calculations, constrainedPosition and rotationTowards, are checked
 * against data tables without a scene. The drag tests put a handle into a shown view, send mouse
 * events to its viewport and compare the resulting position and rotation. Painting is checked by
 * rendering an item straight into an image and counting or comparing pixels. Each test builds its
 * own items, so the only shared setup is the picture resources, which must be registered first.
 */
#include "OneDimensionalMoveItem.h"
#include "RotateItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const char *const AnchorNormal = ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/anchrPoint_nor.png";
const char *const AnchorHover = ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/anchrPoint_hover.png";
const char *const Camera = ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/CARAMA.png";

// A view showing scene coordinates 1:1 with the scene origin at the
// viewport's centre, so that mouse events land where a test says.
struct ViewFixture
{
    // Declared before the view so that it is destroyed after it. The scene then deletes the items
    // added to it, which is why the drag tests allocate them with new and never delete them.
    QGraphicsScene scene;
    QGraphicsView view;

    ViewFixture()
    {
        // The scene rectangle has the same size as the frameless viewport without scroll bars,
        // which gives the 1:1 mapping: scene (-100, -50) lands on viewport pixel (200, 250).
        scene.setSceneRect(-300, -300, 600, 600);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(600, 600);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the view was not shown");
    }

    // For a move, button is NoButton while buttons still holds the left one; for a release it is
    // the other way round.
    void send(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        // The position is rounded to a whole pixel, so tests that expect an exact position use
        // whole coordinates.
        const QPoint pos = view.mapFromScene(scenePos);
        QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons,
                          Qt::NoModifier);
        // Mouse input reaches a graphics view through its viewport. sendEvent returns only after
        // the event has been handled, so callers can check results at once.
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Presses, moves in five equal steps and releases. The last step (i == steps) already lies on
    // the target, so the release adds no movement. From (-100, -50) to (-60, -120) each step is
    // (8, -14).
    void drag(const QPointF &from, const QPointF &to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const int steps = 5;
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

// Puts the item's origin at the image's centre, so item coordinates from -20 to 20 are visible.
// Hovering is simulated through the style option alone; no scene or mouse is involved.
QImage paintHandle(QGraphicsItem *item, bool hovered)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(20, 20);
    QStyleOptionGraphicsItem option;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

double angleBetween(const QPointF &a, const QPointF &b)
{
    const double d = std::atan2(a.y(), a.x()) - std::atan2(b.y(), b.x());
    // remainder folds the difference into half a turn either way, so directions of 179 and -179
    // degrees are 2 apart, not 358, and whole extra turns do not count.
    return std::abs(std::remainder(d, 2 * 3.14159265358979)) * 180 / 3.14159265358979;
}

} // namespace

// Qt Test runs the private slots in declaration order, after initTestCase. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row.
class TstDragHandles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void staysOnItsLine_data();
    void staysOnItsLine();
    void programPositionsFollowTheLine();
    void mouseDragStaysOnLineAndInRange();
    void anchorAndSize();

    void rotationTowards_data();
    void rotationTowards();
    void rotateDragPointsArrowAtMouse();
    void rotateDragRightOfMastSnaps();
    void hiddenArrowTakesNoPress();

    void hoverPictureAndMissingPictures();
};

void TstDragHandles::initTestCase()
{
    // Nothing else here uses the toolkit library that carries the skin, so
    // the linker would leave it and its pictures out.
    Q_INIT_RESOURCE(installview);
    QVERIFY(QFile::exists(Camera));
}

// The rows define the directions: 2 holds x at the fixed value and limits y, 1 holds y and limits
// x, and 0 passes the position through, ignoring both the fixed value and the range.
void TstDragHandles::staysOnItsLine_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("fixed");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QPointF>("proposed");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("vertical, below range") << 2 << 0.0 << true << -500.0 << 0.0 << QPointF(37, 80)
                                           << QPointF(0, 0);
    QTest::newRow("vertical, above range") << 2 << 0.0 << true << -500.0 << 0.0
                                           << QPointF(-5, -700) << QPointF(0, -500);
    QTest::newRow("vertical, unlimited") << 2 << 12.0 << false << 0.0 << 0.0 << QPointF(10, -20)
                                         << QPointF(12, -20);
    QTest::newRow("horizontal, unlimited") << 1 << 0.0 << false << 0.0 << 0.0
                                           << QPointF(123456, -40) << QPointF(123456, 0);
    QTest::newRow("horizontal, limited") << 1 << 5.0 << true << 0.0 << 300.0 << QPointF(-40, 7)
                                         << QPointF(0, 5);
    QTest::newRow("free") << 0 << 9.0 << true << 0.0 << 1.0 << QPointF(-40, 70)
                          << QPointF(-40, 70);
    // The maximum wins when the bounds are reversed: 50 is raised to at least 10, stays 50, then
    // is cut to -10. Swapping the bounds would give 10 instead.
    QTest::newRow("minimum above maximum") << 2 << 0.0 << true << 10.0 << -10.0
                                           << QPointF(0, 50) << QPointF(0, -10);
    QTest::newRow("range from a scale of 0") << 2 << 0.0 << true << -Inf << 0.0
                                             << QPointF(0, -1e9) << QPointF(0, -1e9);
    // A NaN bound counts as no bound on that side, and the other bound still applies.
    QTest::newRow("undefined bound") << 2 << 0.0 << true << NaN << 0.0 << QPointF(0, -30)
                                     << QPointF(0, -30);
    // An undefined coordinate falls back to the current position, here y = -7, while x still takes
    // the fixed value.
    QTest::newRow("undefined position") << 2 << 0.0 << true << -100.0 << 0.0
                                        << QPointF(NaN, NaN) << QPointF(0, -7);
    // Without a usable fixed coordinate there is no line to hold to, so y keeps its proposed 3.
    QTest::newRow("undefined fixed coordinate") << 1 << NaN << false << 0.0 << 0.0
                                                << QPointF(40, 3) << QPointF(40, 3);
}

void TstDragHandles::staysOnItsLine()
{
    QFETCH(int, direction);
    QFETCH(double, fixed);
    QFETCH(bool, limited);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QPointF, proposed);
    QFETCH(QPointF, expected);

    // No row proposes y = -7, so that value in a result can only come from the fallback.
    const QPointF current(0, -7);
    QCOMPARE(OneDimensionalMoveItem::constrainedPosition(proposed, current, direction, fixed,
                                                         limited, minimum, maximum),
             expected);
}

void TstDragHandles::programPositionsFollowTheLine()
{
    OneDimensionalMoveItem handle(AnchorNormal);
    handle.setDirection(2, 0);
    handle.setPos(10, -20);
    QCOMPARE(handle.pos(), QPointF(0, -20));
    handle.setLimit(true, -10, 0);
    handle.setPos(0, -30);
    QCOMPARE(handle.pos(), QPointF(0, -10));
    // Neither coordinate is finite, so the handle must stay where the previous call left it.
    handle.setPos(NaN, Inf);
    QCOMPARE(handle.pos(), QPointF(0, -10));
}

void TstDragHandles::mouseDragStaysOnLineAndInRange()
{
    ViewFixture f;
    auto *vertical = new OneDimensionalMoveItem(AnchorNormal);
    vertical->setSize(8, 8);
    vertical->setDirection(2, -100);
    vertical->setLimit(true, -200, 0);
    vertical->setPos(-100, -50);
    f.scene.addItem(vertical);

    // Each drag starts where the last one left the handle; with an 8 by 8 handle, a press
    // elsewhere would miss it. The 40 units of sideways movement are dropped.
    f.drag(QPointF(-100, -50), QPointF(-60, -120));
    QCOMPARE(vertical->pos(), QPointF(-100, -120));
    f.drag(QPointF(-100, -120), QPointF(-150, -280)); // past the range's end
    QCOMPARE(vertical->pos(), QPointF(-100, -200));
    f.drag(QPointF(-100, -200), QPointF(-100, 150));
    QCOMPARE(vertical->pos(), QPointF(-100, 0));

    auto *horizontal = new OneDimensionalMoveItem(AnchorNormal);
    horizontal->setSize(8, 8);
    horizontal->setDirection(1, 100);
    horizontal->setPos(0, 100);
    f.scene.addItem(horizontal);
    // No limit was set here, so x follows the mouse all the way and only y is held.
    f.drag(QPointF(0, 100), QPointF(250, 30));
    QCOMPARE(horizontal->pos(), QPointF(250, 100));
}

void TstDragHandles::anchorAndSize()
{
    OneDimensionalMoveItem handle(Camera);
    QCOMPARE(handle.boundingRect(), QRectF(-10, -10, 20, 20));
    QCOMPARE(handle.rotateItem()->pos(), QPointF(-55, 0));
    QVERIFY(!handle.rotateItem()->isVisible());
    QCOMPARE(handle.rotateItem()->type(), 1);
    QCOMPARE(handle.rotateItem()->boundingRect(), QRectF(-7, -7, 14, 14));

    handle.setSize(44, 24);
    handle.setAnchor(1);
    // Anchor 1 puts the item's origin at the middle of the right edge, so the box reaches from x =
    // -44 to 0. Anchor 0 centres it again, from -22 to 22.
    QCOMPARE(handle.boundingRect(), QRectF(-44, -12, 44, 24));
    QCOMPARE(handle.shape().boundingRect(), QRectF(-44, -12, 44, 24));
    QCOMPARE(handle.rotateItem()->pos(), QPointF(-55, 0)); // the size does not move the arrow
    handle.setAnchor(0);
    QCOMPARE(handle.boundingRect(), QRectF(-22, -12, 44, 24));
}

// The arrow sits left of the handle's origin and y grows downwards, so a quarter turn of 90 points
// it up. Results are not reduced to one turn: straight left gives 360, and left and above goes on
// to about 405.
void TstDragHandles::rotationTowards_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<double>("rotation");

    QTest::newRow("origin keeps the rotation") << QPointF(0, 0) << 33.0;
    QTest::newRow("straight above") << QPointF(0, -10) << 90.0;
    QTest::newRow("straight below") << QPointF(0, 10) << 270.0;
    QTest::newRow("straight left") << QPointF(-10, 0) << 360.0;
    QTest::newRow("straight right") << QPointF(10, 0) << 180.0;
    QTest::newRow("left and above") << QPointF(-10, -10) << 405.0013;
    QTest::newRow("left and below") << QPointF(-10, 10) << 314.9987;
    QTest::newRow("right and above") << QPointF(10, -10) << 134.9987;
    QTest::newRow("right and below") << QPointF(10, 10) << 225.0013;
    QTest::newRow("undefined point") << QPointF(NaN, 1) << 33.0;
}

void TstDragHandles::rotationTowards()
{
    QFETCH(QPointF, p);
    QFETCH(double, rotation);
    // The tolerance is tighter than the 0.0013 by which the diagonal rows differ from multiples of
    // 45, so an exact 405 would fail. A NaN result fails too, since the comparison is then false.
    QVERIFY2(std::abs(RotateItem::rotationTowards(p, 33.0) - rotation) < 1e-4,
             qPrintable(QString::number(RotateItem::rotationTowards(p, 33.0), 'f', 6)));
}

void TstDragHandles::rotateDragPointsArrowAtMouse()
{
    ViewFixture f;
    auto *camera = new OneDimensionalMoveItem(Camera);
    camera->setSize(44, 24);
    camera->setAnchor(1);
    camera->setDirection(2, -20);
    camera->setPos(-20, -50);
    camera->setRotateItemVisible(true);
    f.scene.addItem(camera);

    RotateItem *arrow = camera->rotateItem();
    const QPointF arrowCentre = arrow->mapToScene(QPointF(0, 0));
    // The arrow's offset of (-55, 0) added to the camera's (-20, -50).
    QCOMPARE(arrowCentre, QPointF(-75, -50));
    QVERIFY(camera->isOnRotateItem(arrowCentre));

    const QPointF mouse(-120, -130);
    f.drag(arrowCentre, mouse);
    QCOMPARE(arrow->referencePosition(), QPointF(-20, -50));
    // The last point is relative to the camera's position: (-120, -130) becomes (-100, -80).
    QCOMPARE(arrow->lastPoint(), mouse - QPointF(-20, -50));
    QCOMPARE(camera->pos(), QPointF(-20, -50)); // turned, not moved
    const QPointF towardsArrow = arrow->mapToScene(QPointF(0, 0)) - camera->pos();
    // Compares directions rather than rotation values, so a result one whole turn higher passes as
    // well.
    QVERIFY2(angleBetween(towardsArrow, mouse - camera->pos()) < 0.1,
             qPrintable(QString::number(camera->rotation())));
}

void TstDragHandles::rotateDragRightOfMastSnaps()
{
    ViewFixture f;
    auto *camera = new OneDimensionalMoveItem(Camera);
    camera->setPos(-20, -50);
    camera->setRotateItemVisible(true);
    f.scene.addItem(camera);
    const QPointF arrowCentre = camera->rotateItem()->mapToScene(QPointF(0, 0));

    f.drag(arrowCentre, QPointF(40, 0)); // right of x = 0, below the camera
    // The mouse ends at y = 0, below the camera's -50, and -90 turns the arrow straight down. The
    // second drag ends above the camera and expects the opposite turn.
    QCOMPARE(camera->rotation(), -90.0);
    // The first drag swung the arrow to (-20, 5), so its centre must be looked up again before
    // pressing.
    f.drag(camera->rotateItem()->mapToScene(QPointF(0, 0)), QPointF(40, -100));
    QCOMPARE(camera->rotation(), 90.0);
}

void TstDragHandles::hiddenArrowTakesNoPress()
{
    ViewFixture f;
    auto *camera = new OneDimensionalMoveItem(Camera);
    camera->setPos(-20, -50);
    f.scene.addItem(camera);
    const QPointF arrowCentre = camera->rotateItem()->mapToScene(QPointF(0, 0));
    QVERIFY(!camera->isOnRotateItem(arrowCentre));

    // The press at (-75, -50) is also outside the camera's default 20 by 20 box, so it should
    // neither turn nor move it.
    f.drag(arrowCentre, QPointF(-100, -150));
    QCOMPARE(camera->rotation(), 0.0);
    QCOMPARE(camera->pos(), QPointF(-20, -50));

    camera->setRotateItemVisible(true);
    QVERIFY(camera->isOnRotateItem(arrowCentre));
    // The arrow's box reaches 7 units from its centre, so a point 10 units away misses it.
    QVERIFY(!camera->isOnRotateItem(arrowCentre + QPointF(10, 0)));
}

void TstDragHandles::hoverPictureAndMissingPictures()
{
    OneDimensionalMoveItem anchor(AnchorNormal);
    anchor.setHoverPixmap(AnchorHover);
    anchor.setSize(16, 16);
    const QImage normal = paintHandle(&anchor, false);
    const QImage hovered = paintHandle(&anchor, true);
    QVERIFY(paintedPixels(normal) > 100);
    QVERIFY(normal != hovered);
    // setPixmap sets both looks.
    anchor.setPixmap(AnchorNormal);
    // Setting the normal picture replaces the hover picture, so a separate hover look has to be
    // set after it.
    QCOMPARE(paintHandle(&anchor, true), normal);

    // A picture that does not load leaves a plain marker, never nothing.
    OneDimensionalMoveItem missing(":/no/such/picture.png");
    QVERIFY(paintedPixels(paintHandle(&missing, false)) > 100);
    RotateItem arrow(":/no/such/arrow.svg");
    QVERIFY(paintedPixels(paintHandle(&arrow, false)) > 10);
    RotateItem realArrow(":/CommonSkin/Drafmoor/Images/Drafmoore/PaintBorard/icon_rotate.svg");
    // The bar is higher than for the fallback marker above, which only has to cover more than 10
    // pixels.
    QVERIFY(paintedPixels(paintHandle(&realArrow, false)) > 100);
}

// The items and the view need the QApplication this macro creates. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstDragHandles)
#include "tst_draghandles.moc"
