// Draws the preview panel's skin pictures into the skin folder. The pictures
// are committed; run this again after changing a drawing:
//
//   g++ -std=c++17 -fPIC make_preview_skin.cpp -o /tmp/make_preview_skin \
//       $(pkg-config --cflags --libs Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_preview_skin src/platform/Morvane/skin
//
// Everything is drawn from simple shapes with a fixed random seed, so a run
// gives the same pictures again.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// The output folder, set once in main before the first save().
QString g_root;

// Writes one picture as PNG below g_root and reports it. A failure is returned rather than ending
// the program, so main can go on with the other pictures.
bool save(const QImage &image, const QString &relativePath)
{
    const QString path = g_root + QLatin1Char('/') + relativePath;
    // QImage::save makes no folders, so they are made first; if that fails, the save below fails
    // and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(relativePath), image.width(), image.height());
    return true;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without the fill everything not drawn on would
    // show garbage.
    image.fill(Qt::transparent);
    return image;
}

// The size is in pixels, not points, so the lettering fits its boards whatever the screen
// resolution. Where the family is not installed Qt takes another, and the lettering looks
// different.
QFont font(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// ---- the street scene ----------------------------------------------------

const int SceneW = 552;
const int SceneH = 268;
// Y grows downwards: sky and facades end at 172, the pavement takes the 26 rows to 198, and the
// road the rest down to 268.
const int Pavement = 172; // foot of the facades
const int Kerb = 198;     // far edge of the road

void drawSky(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, Pavement);
    sky.setColorAt(0, QColor(118, 168, 222));
    sky.setColorAt(1, QColor(206, 226, 240));
    p.fillRect(0, 0, SceneW, Pavement, sky);
    p.setPen(Qt::NoPen);
    // The white is translucent, so it gets denser where ellipses overlap and neighbouring puffs
    // read as one cloud.
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QRectF &puff : {QRectF(60, 14, 46, 16), QRectF(84, 8, 40, 20), QRectF(110, 16, 38, 14),
                               QRectF(380, 20, 50, 14), QRectF(404, 12, 36, 18)})
        p.drawEllipse(puff);
}

// Draws one window into r, with a sill below it that sticks out by 2 on each side. It takes one
// number from rng, so adding or removing a window changes the random details of everything drawn
// after it.
void drawWindow(QPainter &p, const QRectF &r, const QColor &frame, QRandomGenerator &rng)
{
    p.setPen(QPen(frame, 1.2));
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0, QColor(150, 186, 214));
    glass.setColorAt(0.55, QColor(70, 98, 130));
    glass.setColorAt(1, QColor(120, 150, 180));
    p.setBrush(glass);
    p.drawRect(r);
    // The glazing bars: one down the middle and one 40 % from the top, which is 8.8 down in a
    // window 22 high.
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.4), QPointF(r.right(), r.top() + r.height() * 0.4));
    // A drawn curtain or a plant here and there.
    const int what = rng.bounded(5);
    p.setPen(Qt::NoPen);
    // Of five equally likely values, 0 gives a curtain over the left 30 %, 1 a plant in the lower
    // left corner, and 2 to 4 leave the window bare.
    if (what == 0) {
        p.setBrush(QColor(228, 206, 160));
        p.drawRect(QRectF(r.left() + 1, r.top() + 1, r.width() * 0.3, r.height() - 2));
    } else if (what == 1) {
        p.setBrush(QColor(60, 130, 60));
        p.drawEllipse(QRectF(r.left() + 2, r.bottom() - 6, 6, 5));
    }
    p.setBrush(QColor(210, 210, 205));
    p.drawRect(QRectF(r.left() - 2, r.bottom(), r.width() + 4, 2));
}

// The leftmost house, from x 0 to 124. Wall and joints come first because windows and door are
// painted over them.
void drawBrickBuilding(QPainter &p, QRandomGenerator &rng)
{
    const QRectF wall(0, 44, 124, Pavement - 44);
    p.fillRect(wall, QColor(160, 74, 52));
    // Mortar joints: the finest texture of the scene.
    p.setPen(QPen(QColor(196, 150, 128), 0.8));
    // Rows are 5 high. The last starts at 169 and its joints run to 174, past the foot of the
    // wall; the pavement, drawn later, covers the rest.
    for (int row = 0; 44 + row * 5 < Pavement; ++row) {
        const double y = 44 + row * 5;
        p.drawLine(QPointF(0, y), QPointF(124, y));
        // Odd rows start 6 further right, half of a brick's 12, so the joints of neighbouring rows
        // are staggered.
        for (double x = (row % 2) * 6; x < 124; x += 12)
            p.drawLine(QPointF(x, y), QPointF(x, y + 5));
    }
    p.fillRect(QRectF(0, 40, 126, 6), QColor(120, 60, 44));
    // Columns start at 10, 39, 68 and 97, and the last ends at 115, inside the 124 wide wall. The
    // lowest row ends at 138, above the door at 144.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            drawWindow(p, QRectF(10 + col * 29, 56 + row * 30, 18, 22), QColor(235, 230, 220), rng);
    // Door with its number.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 32));
    p.drawRect(QRectF(50, 144, 20, 28));
    // Text takes its colour from the pen, which was off for the door.
    p.setPen(QColor(240, 220, 160));
    p.setFont(font(7, true));
    p.drawText(QRectF(50, 136, 20, 8), Qt::AlignCenter, QStringLiteral("17"));
}

// Spans x 124 to 252. Its cornice reaches 2 over the brick wall on the left, so that house must be
// drawn first.
void drawShopBuilding(QPainter &p, QRandomGenerator &rng)
{
    const QRectF wall(124, 62, 128, Pavement - 62);
    p.fillRect(wall, QColor(236, 222, 190));
    p.fillRect(QRectF(122, 58, 132, 6), QColor(200, 184, 150));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            drawWindow(p, QRectF(134 + col * 30, 72 + row * 28, 18, 20), QColor(250, 250, 245), rng);
    // Sign board and striped awning.
    p.fillRect(QRectF(128, 126, 120, 14), QColor(40, 70, 60));
    p.setPen(QColor(250, 236, 190));
    p.setFont(font(11, true));
    p.drawText(QRectF(128, 126, 120, 14), Qt::AlignCenter, QStringLiteral("BAKERY & CO"));
    for (int i = 0; i < 12; ++i) {
        p.setPen(Qt::NoPen);
        // Even stripes are red and odd ones off-white. Twelve of them, each 10 wide, cover x 130
        // to 250; the lower edge is shifted by 2, which slants them.
        p.setBrush(i % 2 ? QColor(250, 250, 245) : QColor(196, 52, 48));
        QPolygonF stripe;
        stripe << QPointF(130 + i * 10, 140) << QPointF(140 + i * 10, 140)
               << QPointF(142 + i * 10, 150) << QPointF(132 + i * 10, 150);
        p.drawPolygon(stripe);
    }
    // Shop window with loaves on shelves.
    p.setBrush(QColor(90, 70, 50));
    // The pen is still off from the awning loop, so the shop window, the loaves and the door get
    // no outline.
    p.drawRect(QRectF(132, 152, 80, 20));
    p.setBrush(QColor(210, 160, 90));
    // The offset alternates between 0 and 7, which puts five loaves on the shelf at y 156 and four
    // on the one at 163.
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QRectF(136 + i * 8.2, 156 + (i % 2) * 7, 7, 4));
    p.setBrush(QColor(70, 50, 40));
    p.drawRect(QRectF(218, 150, 20, 22));
    p.setBrush(QColor(230, 200, 120));
    p.drawEllipse(QRectF(234, 160, 2, 2));
}

// Spans x 252 to 330, between the shop and the office. Its cornice sticks out by 2 on both sides
// and lies over these two, which are drawn before it.
void drawNarrowBuilding(QPainter &p, QRandomGenerator &rng)
{
    p.fillRect(QRectF(252, 28, 78, Pavement - 28), QColor(122, 140, 160));
    p.fillRect(QRectF(250, 24, 82, 6), QColor(90, 104, 120));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            drawWindow(p, QRectF(262 + col * 34, 38 + row * 30, 22, 22), QColor(230, 236, 240), rng);
    p.fillRect(QRectF(270, 146, 40, 26), QColor(50, 56, 64));
    p.setPen(QColor(255, 255, 255));
    p.setFont(font(8, true));
    p.drawText(QRectF(258, 128, 58, 10), Qt::AlignCenter, QStringLiteral("PHARMACY"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 80));
    // Two bars, each 10 long and 3 thick, cross at (321, 133) and form the green cross beside the
    // sign.
    p.drawRect(QRectF(316, 131.5, 10, 3));
    p.drawRect(QRectF(319.5, 128, 3, 10));
}

// Spans x 330 to 462 and has no random detail, so it takes no generator. It is drawn before the
// other houses, whose cornices lap over its edges by 2 on either side.
void drawOfficeBuilding(QPainter &p)
{
    const QRectF wall(330, 8, 132, Pavement - 8);
    QLinearGradient glass(wall.topLeft(), wall.bottomRight());
    glass.setColorAt(0, QColor(170, 200, 226));
    glass.setColorAt(0.5, QColor(86, 120, 156));
    glass.setColorAt(1, QColor(140, 170, 196));
    p.fillRect(wall, glass);
    p.setPen(QPen(QColor(210, 218, 226), 1));
    // Whole-number steps stay exact in a double, so x does reach 462 and the right edge gets its
    // line: thirteen lines for twelve panes of 11.
    for (double x = 330; x <= 462; x += 11)
        p.drawLine(QPointF(x, 8), QPointF(x, 150));
    for (double y = 8; y <= 150; y += 9)
        p.drawLine(QPointF(330, y), QPointF(462, y));
    // Entrance and the company lettering over it.
    p.fillRect(QRectF(330, 150, 132, 22), QColor(60, 66, 74));
    p.fillRect(QRectF(376, 154, 40, 18), QColor(150, 180, 200));
    p.setPen(QColor(250, 250, 250));
    p.setFont(font(8));
    p.drawText(QRectF(366, 140, 96, 10), Qt::AlignCenter, QStringLiteral("NORTHGATE HOUSE"));
}

// Spans x 462 to the right edge at 552. The six windows and the six lines of the menu take one
// random number each.
void drawCafeBuilding(QPainter &p, QRandomGenerator &rng)
{
    p.fillRect(QRectF(462, 50, 90, Pavement - 50), QColor(232, 196, 92));
    p.fillRect(QRectF(460, 46, 92, 6), QColor(190, 150, 60));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            drawWindow(p, QRectF(470 + col * 27, 60 + row * 30, 16, 22), QColor(250, 246, 230), rng);
    p.fillRect(QRectF(464, 124, 86, 14), QColor(30, 30, 30));
    p.setPen(QColor(250, 210, 120));
    p.setFont(font(11, true));
    p.drawText(QRectF(464, 124, 86, 14), Qt::AlignCenter, QStringLiteral("CAFE LUNA"));
    p.fillRect(QRectF(468, 142, 78, 30), QColor(110, 80, 50));
    p.fillRect(QRectF(472, 145, 34, 24), QColor(160, 190, 210));
    // Menu board with fine writing.
    p.fillRect(QRectF(512, 146, 24, 22), QColor(40, 44, 40));
    p.setPen(QPen(QColor(235, 235, 225), 0.7));
    // A line is 10 to 18 long and so ends at 533 at the latest, inside the board, which ends at
    // 536.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(515, 150 + i * 3), QPointF(515 + 10 + rng.bounded(9), 150 + i * 3));
}

// Comes after the houses, because it covers what hangs below their foot at y 172, and before the
// tree, the bicycle, the person and the car, which stand on it.
void drawPavementAndRoad(QPainter &p, QRandomGenerator &rng)
{
    p.fillRect(QRectF(0, Pavement, SceneW, Kerb - Pavement), QColor(196, 192, 184));
    p.setPen(QPen(QColor(170, 166, 158), 0.8));
    for (double y = Pavement + 6; y < Kerb; y += 7)
        p.drawLine(QPointF(0, y), QPointF(SceneW, y));
    // Each joint leans 6 to the left on its way down, which turns the slabs into slanted shapes.
    for (double x = 0; x < SceneW; x += 14)
        p.drawLine(QPointF(x, Pavement), QPointF(x - 6, Kerb));
    // The kerbstone covers y 195 to 199 and so meets the first row of the road.
    p.fillRect(QRectF(0, Kerb - 3, SceneW, 4), QColor(150, 148, 142));

    // 70 rows from y 199 would reach 269; the painter clips the one beyond the picture.
    p.fillRect(QRectF(0, Kerb + 1, SceneW, SceneH - Kerb), QColor(74, 76, 80));
    // Grain of the asphalt.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        // Shades run from 60 to 99 around the road's grey of about 76, so some grains are darker
        // than the road and others lighter.
        const int shade = 60 + rng.bounded(40);
        p.setBrush(QColor(shade, shade, shade + 4));
        p.drawRect(QRectF(rng.bounded(SceneW), Kerb + 1 + rng.bounded(SceneH - Kerb), 1.2, 1.2));
    }
    // The dashes of the lane line are 26 long with gaps of 22.
    p.setBrush(QColor(236, 236, 230));
    for (double x = 8; x < SceneW; x += 48)
        p.drawRect(QRectF(x, 240, 26, 3));
    // Zebra crossing.
    for (int i = 0; i < 5; ++i) {
        QPolygonF band;
        // Each band is 13.5 lower and 6 wider than the one before, from 90 wide at y 202 to 114 at
        // y 256, so the crossing widens towards the viewer.
        const double y0 = Kerb + 4 + i * 13.5;
        band << QPointF(18 - i * 3, y0) << QPointF(108 + i * 3, y0) << QPointF(110 + i * 3, y0 + 7)
             << QPointF(16 - i * 3, y0 + 7);
        p.drawPolygon(band);
    }
}

// Draws a tree around x, its trunk from y 120 to 186. The leaves come last: their crown, of radius
// 30 around y 100, hides the top of the trunk.
void drawTree(QPainter &p, double x, QRandomGenerator &rng)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 70, 44));
    p.drawRect(QRectF(x - 3, 120, 6, Pavement + 14 - 120));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(x - 10, Pavement + 13, 20, 3));
    // Many small leaves: they merge into one blob when detail is lost.
    for (int i = 0; i < 520; ++i) {
        const double a = rng.generateDouble() * 2 * M_PI;
        // The square root spreads the leaves evenly over the disc. Without it half of them would
        // crowd into the inner half of the radius, a quarter of the area. A draw of 0.25 gives
        // 0.5, a leaf 15 from the centre.
        const double r = std::sqrt(rng.generateDouble());
        const double lx = x + std::cos(a) * r * 30;
        const double ly = 100 + std::sin(a) * r * 30;
        // Green lies between 100 and 179 while red stays below 70 and blue below 60, so a leaf is
        // green whatever is drawn.
        const int g = 100 + rng.bounded(80);
        p.setBrush(QColor(40 + rng.bounded(30), g, 40 + rng.bounded(20)));
        p.drawEllipse(QRectF(lx - 1.6, ly - 1.2, 3.2, 2.4));
    }
}

void drawStreetSign(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 84, 90));
    p.drawRect(QRectF(230, 120, 2.5, Pavement + 12 - 120));
    // The plate is painted over the post, whose top end at y 120 lies behind it.
    p.setBrush(QColor(24, 80, 160));
    p.drawRoundedRect(QRectF(207, 112, 48, 14), 2, 2);
    p.setPen(QColor(255, 255, 255));
    p.setFont(font(8, true));
    p.drawText(QRectF(207, 112, 48, 14), Qt::AlignCenter, QStringLiteral("Harbour St"));
}

// Builds a figure 57 high upwards from foot, the ground line at y 188, and around x. The parts are
// offsets from these two, so changing one moves the whole figure. Later parts cover earlier ones:
// the face must come before hair, eyes and mouth.
void drawPerson(QPainter &p, double x)
{
    const double foot = Pavement + 16;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 70)); // trousers
    p.drawRect(QRectF(x - 5, foot - 22, 4.5, 22));
    p.drawRect(QRectF(x + 0.5, foot - 22, 4.5, 22));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(x - 6, foot - 2, 6, 2));
    p.drawRect(QRectF(x + 0.5, foot - 2, 6, 2));
    p.setBrush(QColor(196, 40, 40)); // jacket
    p.drawRoundedRect(QRectF(x - 7, foot - 44, 14, 24), 3, 3);
    p.drawRect(QRectF(x - 10, foot - 42, 3.5, 18));
    p.drawRect(QRectF(x + 6.5, foot - 42, 3.5, 18));
    p.setBrush(QColor(230, 188, 150)); // face and hands
    p.drawEllipse(QRectF(x - 5, foot - 56, 10, 12));
    p.drawEllipse(QRectF(x - 10, foot - 25, 3.5, 3.5));
    p.drawEllipse(QRectF(x + 6.5, foot - 25, 3.5, 3.5));
    p.setBrush(QColor(60, 40, 24)); // hair
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so 180 * 16 fills
    // the upper half of the ellipse: a cap of hair above the eyes.
    p.drawChord(QRectF(x - 5.5, foot - 57, 11, 8), 0, 180 * 16);
    p.setBrush(QColor(20, 20, 20)); // eyes and mouth: gone first at low detail
    p.drawEllipse(QRectF(x - 3, foot - 51.5, 1.6, 1.6));
    p.drawEllipse(QRectF(x + 1.4, foot - 51.5, 1.6, 1.6));
    p.setBrush(QColor(160, 80, 70));
    p.drawRect(QRectF(x - 1.5, foot - 47.5, 3, 0.9));
    p.setBrush(QColor(120, 84, 40)); // bag
    p.drawRoundedRect(QRectF(x + 8, foot - 30, 8, 10), 1.5, 1.5);
}

// x is the hub of the left wheel. The hubs are 24 apart and 7 above the ground line at y 186,
// which is the wheels' radius, so the wheels just touch it.
void drawBicycle(QPainter &p, double x)
{
    const double y = Pavement + 14;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 30), 1.4));
    p.drawEllipse(QPointF(x, y - 7), 7, 7);
    p.drawEllipse(QPointF(x + 24, y - 7), 7, 7);
    p.setPen(QPen(QColor(150, 150, 150), 0.5));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 8;
        for (double cx : {x, x + 24})
            p.drawLine(QPointF(cx - 6 * std::cos(a), y - 7 - 6 * std::sin(a)),
                       QPointF(cx + 6 * std::cos(a), y - 7 + 6 * std::sin(a)));
    }
    p.setPen(QPen(QColor(20, 120, 160), 1.6));
    QPolygonF frame;
    // One stroke draws the whole frame from hub to hub. Its last point returns to the second,
    // which adds the tube from the pedals up to the saddle.
    frame << QPointF(x, y - 7) << QPointF(x + 9, y - 18) << QPointF(x + 21, y - 18)
          << QPointF(x + 24, y - 7) << QPointF(x + 12, y - 7) << QPointF(x + 9, y - 18);
    p.drawPolyline(frame);
    p.drawLine(QPointF(x + 21, y - 18), QPointF(x + 20, y - 22));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(x + 7, y - 20), QPointF(x + 12, y - 20));
    p.drawLine(QPointF(x + 18, y - 22), QPointF(x + 22, y - 22));
}

// x is the left end of a car 120 long, and the ground line is at y 228. It faces left, with the
// pale headlamp at x and the red lamp and number plate at the other end.
void drawCar(QPainter &p, double x)
{
    const double ground = Kerb + 30;
    p.setPen(Qt::NoPen);
    // Comes first, so that the wheels stand on the shadow instead of lying under it.
    p.setBrush(QColor(0, 0, 0, 60)); // shadow
    p.drawEllipse(QRectF(x - 4, ground - 4, 128, 8));
    QPainterPath body;
    // The outline runs clockwise from the lower left corner over bonnet, windscreen and roof to
    // the tail; closing the path adds the straight underside.
    body.moveTo(x, ground - 8);
    body.lineTo(x, ground - 22);
    body.quadTo(x + 2, ground - 27, x + 14, ground - 28);
    body.lineTo(x + 32, ground - 30);
    body.lineTo(x + 44, ground - 44);
    body.lineTo(x + 82, ground - 44);
    body.lineTo(x + 98, ground - 30);
    body.quadTo(x + 118, ground - 28, x + 120, ground - 20);
    body.lineTo(x + 120, ground - 8);
    body.closeSubpath();
    // The gradient is vertical, so only its y values count and x can stay 0 wherever the car
    // stands.
    QLinearGradient paint(0, ground - 44, 0, ground - 8);
    paint.setColorAt(0, QColor(70, 120, 200));
    paint.setColorAt(1, QColor(24, 54, 120));
    p.setBrush(paint);
    p.drawPath(body);
    p.setBrush(QColor(170, 200, 226));
    QPolygonF front, rear;
    front << QPointF(x + 36, ground - 30) << QPointF(x + 46, ground - 41) << QPointF(x + 62, ground - 41)
          << QPointF(x + 62, ground - 30);
    rear << QPointF(x + 65, ground - 30) << QPointF(x + 65, ground - 41) << QPointF(x + 80, ground - 41)
         << QPointF(x + 92, ground - 30);
    p.drawPolygon(front);
    p.drawPolygon(rear);
    p.setPen(QPen(QColor(16, 36, 80), 0.8));
    // The door line continues the middle of the pillar, which is 3 wide between the windows at x +
    // 62 and x + 65.
    p.drawLine(QPointF(x + 63.5, ground - 28), QPointF(x + 63.5, ground - 10));
    p.drawLine(QPointF(x + 58, ground - 24), QPointF(x + 62, ground - 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 180));
    p.drawRect(QRectF(x + 1, ground - 22, 4, 4));
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(x + 116, ground - 22, 4, 5));
    // Number plate at the rear corner; readable only at full detail.
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(x + 100, ground - 18, 19, 7));
    p.setPen(QColor(20, 20, 20));
    p.setFont(font(5, true));
    p.drawText(QRectF(x + 100, ground - 18, 19, 7), Qt::AlignCenter, QStringLiteral("QV 273"));
    // The wheels come after the body and cover its lower edge, so no wheel arches need to be cut
    // out.
    for (double wx : {x + 24, x + 96}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 24, 24));
        p.drawEllipse(QPointF(wx, ground - 8), 9, 9);
        p.setBrush(QColor(190, 190, 196));
        p.drawEllipse(QPointF(wx, ground - 8), 5, 5);
        p.setPen(QPen(QColor(110, 110, 116), 0.8));
        for (int i = 0; i < 5; ++i) {
            // Five spokes stand 72 degrees apart; at 4.6 long they stay inside the light disc,
            // whose radius is 5.
            const double a = i * 2 * M_PI / 5;
            p.drawLine(QPointF(wx, ground - 8), QPointF(wx + 4.6 * std::cos(a), ground - 8 + 4.6 * std::sin(a)));
        }
    }
}

// A post from y 60 to 188 with an arm to the left. The lamp head spans x - 18 to x - 10 and so
// overlaps the end of the arm, which begins at x - 14.
void drawLamp(QPainter &p, double x)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 54, 60));
    p.drawRect(QRectF(x - 1.5, 60, 3, Pavement + 16 - 60));
    p.drawRect(QRectF(x - 14, 60, 14, 2.5));
    p.setBrush(QColor(250, 236, 170));
    p.drawEllipse(QRectF(x - 18, 60, 8, 5));
}

// Paints the scene from back to front: later shapes cover earlier ones, so the order of the calls
// is the order of depth. One generator passes through the drawings, so reordering the calls, or
// changing how many numbers one takes, also changes the random details that follow.
QImage scenePhoto()
{
    // The picture needs no fill, since sky, pavement and road together cover every pixel.
    QImage image(SceneW, SceneH, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRandomGenerator rng(20261217);
    drawSky(p);
    drawOfficeBuilding(p);
    drawBrickBuilding(p, rng);
    drawShopBuilding(p, rng);
    drawNarrowBuilding(p, rng);
    drawCafeBuilding(p, rng);
    drawPavementAndRoad(p, rng);
    drawTree(p, 104, rng);
    drawBicycle(p, 20);
    drawStreetSign(p);
    drawPerson(p, 348);
    drawLamp(p, 530);
    drawCar(p, 396);
    return image;
}

// ---- markers, trees and objects ------------------------------------------

// A camera on the left, its view opening to the right, and a bar across the
// view near the camera (close) or at its far end (far).
QImage rangeMarker(double barAt, const QColor &colour)
{
    QImage image = canvas(26, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The view gets the bar's colour at low opacity, so the bar stands out against it.
    p.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 60));
    QPolygonF cone;
    cone << QPointF(5, 9) << QPointF(25, 1) << QPointF(25, 17);
    p.drawPolygon(cone);
    p.setBrush(QColor(70, 76, 86));
    p.drawRoundedRect(QRectF(0, 6, 7, 6), 1.5, 1.5);
    // barAt runs from 0 at the tip of the view to 1 at its wide end. 0.25 puts a bar 6 high at x
    // 10, and 1.0 one 18 high at x 25; either is 1 longer than the view on both sides.
    const double x = 5 + barAt * 20;
    const double half = 1 + barAt * 8;
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, 9 - half), QPointF(x, 9 + half));
    return image;
}

// Shape and leaf clumps are fractions of w and h, so the tree scales with the picture. The seed
// gives each tree its own clumps, the same on every run.
QImage tree(int w, int h, const QColor &leaves, const QColor &trunk, quint32 seed)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    QPolygonF stem;
    stem << QPointF(w * 0.44, h * 0.5) << QPointF(w * 0.56, h * 0.5) << QPointF(w * 0.6, h)
         << QPointF(w * 0.4, h);
    p.drawPolygon(stem);
    QRandomGenerator rng(seed);
    const QRectF crown(w * 0.06, 0, w * 0.88, h * 0.68);
    // The dark crown goes first and shows between the lighter clumps as shade.
    p.setBrush(leaves.darker(125));
    p.drawEllipse(crown);
    for (int i = 0; i < 26; ++i) {
        const double a = rng.generateDouble() * 2 * M_PI;
        // The factor 0.6 holds the centres of the clumps well inside the crown, at most 15.84
        // sideways for a width of 60. The clumps themselves can still bulge past its outline,
        // which makes it uneven.
        const double r = 0.6 * std::sqrt(rng.generateDouble());
        const double cx = crown.center().x() + std::cos(a) * r * crown.width() / 2;
        const double cy = crown.center().y() + std::sin(a) * r * crown.height() / 2;
        const double s = w * (0.16 + 0.1 * rng.generateDouble());
        // i % 3 is zero for every third clump from the first on, so nine of the 26 are lit.
        p.setBrush(i % 3 ? leaves : leaves.lighter(118));
        p.drawEllipse(QPointF(cx, cy), s, s * 0.9);
    }
    return image;
}

// Warm colours, as a white-hot thermal camera shows a body.
QRadialGradient heat(const QPointF &centre, double radius)
{
    // Points beyond the radius keep the last colour, as a gradient pads by default.
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(255, 255, 236));
    g.setColorAt(0.45, QColor(255, 214, 80));
    g.setColorAt(0.8, QColor(236, 110, 30));
    g.setColorAt(1, QColor(170, 40, 40));
    return g;
}

// 60 pixels for 0.5 m and 204 for 1.7 m both make 120 pixels a metre; changing one side alone
// would distort the figure.
QImage person()
{
    // 0.5 m by 1.7 m.
    QImage image = canvas(60, 204);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // One brush serves all parts. The gradient lies in picture coordinates, so the heat runs
    // through head, trunk and limbs as through one body, hottest at (30, 80).
    p.setBrush(heat(QPointF(30, 80), 110));
    p.drawEllipse(QRectF(18, 2, 24, 28));        // head
    p.drawRoundedRect(QRectF(13, 32, 34, 74), 10, 10); // trunk
    p.drawRoundedRect(QRectF(2, 36, 11, 62), 5, 5);    // arms
    p.drawRoundedRect(QRectF(47, 36, 11, 62), 5, 5);
    p.drawRoundedRect(QRectF(15, 100, 13, 102), 5, 5); // legs
    p.drawRoundedRect(QRectF(32, 100, 13, 102), 5, 5);
    return image;
}

// 160 pixels for 2.3 m make about 70 a metre. The car reaches from its roof at y 44 to its tyres
// at 158, which is about 1.6 m.
QImage car()
{
    // 2.3 m by 2.3 m: the car seen from the front, with room above it.
    QImage image = canvas(160, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(heat(QPointF(80, 120), 120));
    QPainterPath body;
    // The outline is symmetrical about x 80: a point at 42 has its partner at 160 - 42 = 118. A
    // change on one side needs the same on the other, and so do lamps and tyres.
    body.moveTo(12, 140);
    body.lineTo(12, 100);
    body.quadTo(14, 86, 30, 84);
    body.lineTo(42, 52);
    body.quadTo(46, 44, 58, 44);
    body.lineTo(102, 44);
    body.quadTo(114, 44, 118, 52);
    body.lineTo(130, 84);
    body.quadTo(146, 86, 148, 100);
    body.lineTo(148, 140);
    body.closeSubpath();
    p.drawPath(body);
    // Windscreen and grille get flat dark tones instead of the heat brush, so they stand out from
    // the warm body.
    p.setBrush(QColor(120, 40, 70));
    QPolygonF screen;
    screen << QPointF(48, 56) << QPointF(112, 56) << QPointF(122, 82) << QPointF(38, 82);
    p.drawPolygon(screen);
    p.setBrush(QColor(255, 255, 245));
    p.drawEllipse(QRectF(20, 96, 22, 12));
    p.drawEllipse(QRectF(118, 96, 22, 12));
    p.setBrush(QColor(140, 50, 60));
    p.drawRoundedRect(QRectF(56, 100, 48, 14), 3, 3);
    p.drawRoundedRect(QRectF(14, 138, 26, 20), 4, 4); // tyres
    p.drawRoundedRect(QRectF(120, 138, 26, 20), 4, 4);
    return image;
}

// 160 pixels for 10 m make 16 a metre, in both directions.
QImage boat()
{
    // 10 m by 10 m: hull, cabin and mast.
    QImage image = canvas(160, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(heat(QPointF(80, 110), 120));
    QPolygonF hull;
    hull << QPointF(2, 118) << QPointF(158, 118) << QPointF(136, 156) << QPointF(22, 156);
    p.drawPolygon(hull);
    // The cabin reaches 2 below the deck at y 118, and the mast 2 below the cabin roof at 82, so
    // no gap shows at the smoothed edges.
    p.drawRoundedRect(QRectF(44, 82, 62, 38), 4, 4);
    p.drawRect(QRectF(76, 8, 5, 76));
    QPolygonF flag;
    flag << QPointF(81, 10) << QPointF(104, 17) << QPointF(81, 24);
    p.drawPolygon(flag);
    p.setBrush(QColor(120, 40, 70));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(52 + i * 18, 90, 10, 10));
    return image;
}

// The preview panel's shrink button: a chevron down (slide the panel away)
// or up (bring it back).
QImage chevron(bool down)
{
    // The two pictures mirror each other about y 10: 8 becomes 12 and 13 becomes 7, so the chevron
    // turns over without shifting.
    QImage image = canvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 98, 110), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF line;
    if (down)
        line << QPointF(5, 8) << QPointF(10, 13) << QPointF(15, 8);
    else
        line << QPointF(5, 12) << QPointF(10, 7) << QPointF(15, 12);
    p.drawPolyline(line);
    return image;
}

} // namespace

// Ends with 2 for a wrong call, 1 when a picture could not be written, and 0 when all were.
int main(int argc, char **argv)
{
    // Drawing text needs a QGuiApplication, so it is made before the first picture.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <skin folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    const QString common = QStringLiteral("CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/");
    bool ok = save(scenePhoto(),
                   QStringLiteral("CommonSkin/PixelDensity/Images/VexmarPlugin/ProductSel/PixelDensity/scene_photo.png"));
    // &= evaluates its right side even after a failure, where && would stop, so the remaining
    // pictures are still written.
    ok &= save(rangeMarker(0.25, QColor(46, 160, 90)), common + QStringLiteral("PixelDensity/rangel1.png"));
    ok &= save(rangeMarker(1.0, QColor(45, 120, 220)), common + QStringLiteral("PixelDensity/rangel2.png"));
    // The far and the close tree have the same size and differ in leaf colour, trunk colour and
    // seed.
    ok &= save(tree(60, 100, QColor(96, 150, 90), QColor(120, 96, 74), 7),
               common + QStringLiteral("RatioImage/farTree.png"));
    ok &= save(tree(60, 100, QColor(46, 130, 50), QColor(104, 70, 40), 11),
               common + QStringLiteral("RatioImage/closeTree.png"));
    ok &= save(person(), common + QStringLiteral("RatioImage/01-01.png"));
    ok &= save(car(), common + QStringLiteral("RatioImage/01-02.png"));
    ok &= save(boat(), common + QStringLiteral("RatioImage/01-03.png"));
    ok &= save(chevron(true), common + QStringLiteral("PixelDensity/shrink_down.png"));
    ok &= save(chevron(false), common + QStringLiteral("PixelDensity/shrink_up.png"));
    return ok ? 0 : 1;
}
