// The installation scene: positions, scale, pixel-density bands and labels
// against the lens formulas worked out by hand, finiteness over extreme
// inputs, and dragging with real mouse events through a view.

#include "AxisItem.h"
#include "CircleEffectItem.h"
#include "ImageEffectItem.h"
#include "InstallSceneGeometry.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "LineItem.h"
#include "OneDimensionalMoveItem.h"
#include "PolygonItem.h"
#include "RectEffectItem.h"
#include "RotateItem.h"
#include "SectorItem.h"
#include "SegmentItem.h"
#include "TriangleItem.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QLocale>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace InstallSceneGeometry;

namespace {

// One installation as the input panel describes it.
struct Installation
{
    int shapeId = CommonCamera;
    double height = 4;
    double tilt = 20;
    double verticalFov = 40;
    double horizontalFov = 70;
    double distance = 20;
    double objectHeight = 1.7;
    double d500 = 0; // identification
    double d250 = 0; // recognition
    double d30 = 0;  // detection
    double d500Far = -1;
    double d250Far = -1;
    double d30Far = -1;
    double blindRadius = 0;
};

} // namespace

Q_DECLARE_METATYPE(Installation)

namespace {

// The lens as the catalogue gives it, turned into fields of view and the
// distances of 500, 250 and 30 pixels per metre (the panel's arithmetic).
Installation fromLens(int shapeId, double height, double tilt, double focal, double sensorWidth,
                      double sensorHeight, int pixels, double distance, double objectHeight)
{
    Installation i;
    i.shapeId = shapeId;
    i.height = height;
    i.tilt = tilt;
    i.horizontalFov = qRadiansToDegrees(2 * std::atan(sensorWidth / 2 / focal));
    i.verticalFov = qRadiansToDegrees(2 * std::atan(sensorHeight / 2 / focal));
    const double perMetre = 2 * std::tan(qDegreesToRadians(i.horizontalFov / 2));
    i.d500 = pixels / (perMetre * 500);
    i.d250 = pixels / (perMetre * 250);
    i.d30 = pixels / (perMetre * 30);
    i.distance = distance;
    i.objectHeight = objectHeight;
    return i;
}

// A view of the given size with the scene set up as the side view does it.
class SceneView
{
public:
    explicit SceneView(int width = 622, int height = 300)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(width, height);
        scene = new InstallWidgetScene(&view);
        scene->setSceneRectangle(QRectF(-120, 20 - height / 2, width, height));
        view.setScene(scene);
        scene->initItems();
    }

    void show()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    void apply(const Installation &i)
    {
        CameraItem camera;
        camera.shapeId = i.shapeId;
        InstallationParameter installation;
        installation.height = float(i.height);
        installation.tilt = float(i.tilt);
        CustomizedLensItem lens;
        lens.customizedVerticalFov = float(i.verticalFov);
        lens.customizedHorizontalFov = float(i.horizontalFov);
        FieldOfViewParameter field;
        field.objectDistance = float(i.distance);
        field.objectHeight = float(i.objectHeight);
        field.identificationMaxDistance = float(i.d500);
        field.recognitionMaxDistance = float(i.d250);
        field.detectionMaxDistance = float(i.d30);
        field.identificationMaxDistance2 = float(i.d500Far);
        field.recognitionMaxDistance2 = float(i.d250Far);
        field.detectionMaxDistance2 = float(i.d30Far);
        field.eagleEyeBlindRadius = float(i.blindRadius);

        // The drawing record as the side view widget makes it.
        const DrawingParameter d = InstallViewWidget::drawingParameterFor(installation, lens, field);
        scene->setParameters(d, camera, installation, lens, field);
        scene->drawScene();
    }

    QPoint viewPoint(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }

    void mouse(QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons buttons)
    {
        const QPoint pos = viewPoint(scenePoint);
        sendMouse(type, pos, buttons);
    }

    void sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        QWidget *viewport = view.viewport();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    QGraphicsView view;
    InstallWidgetScene *scene = nullptr;
};

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool finiteRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
           && std::isfinite(r.height());
}

QString describe(const QGraphicsItem *item)
{
    return QStringLiteral("item type %1 z %2").arg(item->type()).arg(item->zValue());
}

} // namespace

class tst_InstallWidgetScene : public QObject
{
    Q_OBJECT

private:
    static AxisItem *sideAxis(InstallWidgetScene *s) { return s->m_sideAxis; }
    static OneDimensionalMoveItem *camera(InstallWidgetScene *s) { return s->m_camera; }
    static OneDimensionalMoveItem *nearPoint(InstallWidgetScene *s) { return s->m_nearPoint; }
    static ImageEffectItem *sideBand(InstallWidgetScene *s) { return s->m_sideBand; }
    static ImageEffectItem *topBand(InstallWidgetScene *s) { return s->m_topBand; }

    // Every line, polygon, position, rotation and bounding rectangle is finite.
    static QString firstNonFinite(InstallWidgetScene *s)
    {
        for (QGraphicsItem *item : s->items()) {
            if (!finitePoint(item->pos()) || !std::isfinite(item->rotation())
                || !finiteRect(item->boundingRect()) || !finiteRect(item->sceneBoundingRect()))
                return describe(item);
        }
        for (LineItem *line : {s->m_upperEdgeLine, s->m_lowerEdgeLine, s->m_axisLine,
                               s->m_topUpperLine, s->m_topLowerLine, s->m_heightLine}) {
            for (const LineParameter &l : line->lines()) {
                if (!finitePoint(l.p1) || !finitePoint(l.p2))
                    return QStringLiteral("line");
            }
        }
        const auto zones = s->m_thermalPolygon->zones();
        for (const QVector<QPointF> &polygon : zones) {
            for (const QPointF &p : polygon) {
                if (!finitePoint(p) || std::fabs(p.x()) > 1e6 || std::fabs(p.y()) > 1e6)
                    return QStringLiteral("thermal polygon");
            }
        }
        for (ImageEffectItem *band : {s->m_sideBand, s->m_topBand}) {
            for (const EffectZone &z : band->zones()) {
                if (!std::isfinite(z.startHeight) || !std::isfinite(z.endHeight)
                    || !std::isfinite(z.startX) || !std::isfinite(z.endX))
                    return QStringLiteral("band zone");
            }
        }
        return QString();
    }

    // Every number of the scene with its place: axis ticks, zone ends and the
    // blind area stay where they are; the numbers on patches may move.
    struct Label
    {
        QString name;
        QRectF rect;
        bool movable;
    };
    static QVector<Label> labels(InstallWidgetScene *s)
    {
        QVector<Label> result;
        const auto add = [&](const QGraphicsItem *item, const QString &name,
                             const QVector<QRectF> &rects, bool movable) {
            if (!item->isVisible())
                return;
            for (const QRectF &rect : rects) {
                if (!rect.isEmpty())
                    result.append({name, item->mapRectToScene(rect), movable});
            }
        };
        add(s->m_sideAxis, QStringLiteral("side axis"), s->m_sideAxis->labelRects(), false);
        add(s->m_topAxis, QStringLiteral("top axis"), s->m_topAxis->labelRects(), false);
        add(s->m_sideBand, QStringLiteral("side zone"), s->m_sideBand->labelRects(), false);
        add(s->m_topBand, QStringLiteral("top zone"), s->m_topBand->labelRects(), false);
        add(s->m_blindTriangle, QStringLiteral("blind area"), {s->m_blindTriangle->labelRect()}, false);
        add(s->m_sideRangeSegment, QStringLiteral("side range"), {s->m_sideRangeSegment->labelRect()}, true);
        add(s->m_topRangeSegment, QStringLiteral("top range"), {s->m_topRangeSegment->labelRect()}, true);
        add(s->m_heightSegment, QStringLiteral("height"), {s->m_heightSegment->labelRect()}, true);
        add(s->m_tiltSector, QStringLiteral("tilt"), {s->m_tiltSector->labelRect()}, true);
        add(s->m_hFovSector, QStringLiteral("horizontal angle"), {s->m_hFovSector->labelRect()}, true);
        return result;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // The scene traces every redraw; thousands of them would bury the results.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    // -- Pure arithmetic -----------------------------------------------------

    void lineRectIntersections_data();
    void lineRectIntersections();
    void rayEndFollowsTheEdge();
    void bandZones_data();
    void bandZones();
    void fishEyeSteps_data();
    void fishEyeSteps();
    void fitScale_data();
    void fitScale();
    void foldedAngles_data();
    void foldedAngles();
    void thermalCaseBothEdgesDownByHand();
    void thermalCasesStayFinite_data();
    void thermalCasesStayFinite();
    void sectorTexts();

    // -- The scene -----------------------------------------------------------

    void installations_data();
    void installations();
    void startsWithEverythingAtZero();
    void scaleFollowsTheDistance();
    void commonBandsAndLabelsByHand();
    void labelsInBothUnits();
    void thermalPolygonsByHand();
    void fishEyeRingsStopAtTheObject();
    void eagleEyeBlindArea();
    void numbersNeverHideOneAnother_data();
    void numbersNeverHideOneAnother();
    void narrowLensSeesNoGroundBeforeTheObject();
    void cameraOnTheGroundHasAFiniteNearPoint();
    void sceneWithoutAView();
    void finiteAfterExtremeInputs();
    void drawingFaults_data();
    void drawingFaults();
    void pressKeepsTheScaleAndLinesFollowTheCamera();
    void unitSwitch();

    // -- Dragging through a view --------------------------------------------

    void dragCameraStopsAtFiftyMetresInTheUnitShown_data();
    void dragCameraStopsAtFiftyMetresInTheUnitShown();
    void dragDistanceStopsAtTheFoot();
    void dragValuesStayInThePanelsRanges();
    void hiddenRotateArrowStartsNoRotation();
    void rotateArrowReportsATiltInRange();
    void pressEndsWithoutARelease_data();
    void pressEndsWithoutARelease();
};

// ---------------------------------------------------------------------------

void tst_InstallWidgetScene::lineRectIntersections_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QVector<QPointF>>("expected");
    // Rectangle x -100..482, y 0..80 (upward), the side view of 622 x 300.
    QTest::newRow("outside") << QPointF(0, 90) << -20.0 << QVector<QPointF>{};
    QTest::newRow("vertical") << QPointF(0, 40) << -90.0
                              << QVector<QPointF>{QPointF(0, 0), QPointF(0, 80)};
    QTest::newRow("horizontal") << QPointF(0, 40) << 180.0
                                << QVector<QPointF>{QPointF(-100, 40), QPointF(482, 40)};
    // 45 degrees down from (0, 40): ground at x = 40, back edge at y = 80 + ... off,
    // top at x = -40.
    QTest::newRow("down 45") << QPointF(0, 40) << -45.0
                             << QVector<QPointF>{QPointF(-40, 80), QPointF(40, 0)};
    // Through the corner (-100, 80) and the ground at x = -20: the corner once.
    QTest::newRow("corner") << QPointF(-60, 40) << -45.0
                            << QVector<QPointF>{QPointF(-100, 80), QPointF(-20, 0)};
}

void tst_InstallWidgetScene::lineRectIntersections()
{
    QFETCH(QPointF, start);
    QFETCH(double, angle);
    QFETCH(QVector<QPointF>, expected);
    const QVector<QPointF> points =
        InstallSceneGeometry::lineRectIntersections(start, angle, -100, 482, 0, 80);
    QCOMPARE(points.size(), expected.size());
    // Either order: a corner may be found by either of its edges.
    for (const QPointF &e : expected) {
        bool found = false;
        for (const QPointF &p : points)
            found = found || (std::fabs(p.x() - e.x()) < 1e-9 && std::fabs(p.y() - e.y()) < 1e-9);
        QVERIFY2(found, qPrintable(QStringLiteral("(%1, %2)").arg(e.x()).arg(e.y())));
    }
}

void tst_InstallWidgetScene::rayEndFollowsTheEdge()
{
    const QPointF camera(0, 40);
    QPointF end;
    // Lower edge straight down: the ground, not the top of the area.
    QVERIFY(rayEnd(InstallSceneGeometry::lineRectIntersections(camera, -90, -100, 482, 0, 80),
                   camera, -90, &end));
    QCOMPARE(end, QPointF(0, 0));
    // Lower edge pointing back and up (tilt -170, half field 10): behind the camera.
    QVERIFY(rayEnd(InstallSceneGeometry::lineRectIntersections(camera, 160, -100, 482, 0, 80),
                   camera, 160, &end));
    QVERIFY(end.x() < 0);
    QVERIFY(!rayEnd({}, camera, 0, &end));
}

void tst_InstallWidgetScene::bandZones_data()
{
    QTest::addColumn<QVector<double>>("abcrm");
    QTest::addColumn<QString>("expected"); // "zone:from-to ..."
    QTest::newRow("c and r inside") << QVector<double>{10, 60, 20, 40, 80}
                                    << "3:0-10 2:10-30 1:30-50";
    QTest::newRow("all inside") << QVector<double>{0, 100, 20, 40, 80}
                                << "3:0-20 2:20-40 1:40-80 0:80-100";
    QTest::newRow("all before the band") << QVector<double>{50, 100, 10, 20, 30} << "0:0-50";
    QTest::newRow("detection only") << QVector<double>{50, 100, 10, 20, 200} << "1:0-50";
    QTest::newRow("recognition only") << QVector<double>{50, 100, 10, 200, 300} << "2:0-50";
    QTest::newRow("identification only") << QVector<double>{50, 100, 200, 300, 400} << "3:0-50";
    QTest::newRow("reversed band keeps") << QVector<double>{100, 50, 10, 20, 30} << "keep";
}

void tst_InstallWidgetScene::bandZones()
{
    QFETCH(QVector<double>, abcrm);
    QFETCH(QString, expected);
    bool keeps = false;
    const QVector<ZoneSpan> spans =
        InstallSceneGeometry::bandZones(abcrm[0], abcrm[1], abcrm[2], abcrm[3], abcrm[4], &keeps);
    QStringList texts;
    for (const ZoneSpan &span : spans)
        texts << QStringLiteral("%1:%2-%3").arg(span.zone).arg(span.from).arg(span.to);
    QCOMPARE(keeps ? QStringLiteral("keep") : texts.join(QLatin1Char(' ')), expected);
}

void tst_InstallWidgetScene::fishEyeSteps_data()
{
    QTest::addColumn<QVector<double>>("distances"); // d30 d250 d500 d30' d250' d500' far
    QTest::addColumn<QString>("expected");           // "colour:from-to ..."
    QTest::newRow("inside the 250 stretch")
        << QVector<double>{1, 2, -1, 9, 6, -1, 4} << "3:0-1 2:1-2 1:2-4";
    QTest::newRow("all seven") << QVector<double>{1, 2, 3, 9, 6, 4, 12}
                               << "3:0-1 2:1-2 1:2-3 0:3-4 1:4-6 2:6-9 3:9-12";
    QTest::newRow("never reached") << QVector<double>{-1, -1, -1, -1, -1, -1, 7} << "3:0-7";
    QTest::newRow("object at the foot") << QVector<double>{1, 2, 3, 9, 6, 4, 0} << "3:0-0";
}

void tst_InstallWidgetScene::fishEyeSteps()
{
    QFETCH(QVector<double>, distances);
    QFETCH(QString, expected);
    const QVector<FishEyeStep> steps = InstallSceneGeometry::fishEyeSteps(
        distances[0], distances[1], distances[2], distances[3], distances[4], distances[5],
        distances[6]);
    QStringList texts;
    for (const FishEyeStep &step : steps)
        texts << QStringLiteral("%1:%2-%3").arg(step.colourIndex).arg(step.from).arg(step.to);
    QCOMPARE(texts.join(QLatin1Char(' ')), expected);
}

void tst_InstallWidgetScene::fitScale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expected");
    QTest::newRow("fits at the start") << 20.0 << 400.0 << 0.1 << 0.1;
    QTest::newRow("200 on 400 px") << 200.0 << 400.0 << 0.1 << 0.5;
    QTest::newRow("45 m on 80 px") << 45.0 << 80.0 << 0.1 << 0.6;
    QTest::newRow("only enlarges") << 4.0 << 80.0 << 0.5 << 0.5;
    QTest::newRow("10 km on 400 px") << 10000.0 << 400.0 << 0.1 << 25.0;
    QTest::newRow("not a number") << qQNaN() << 400.0 << 0.1 << 0.1;
    QTest::newRow("no span") << 10.0 << 0.0 << 0.1 << 0.1;
}

void tst_InstallWidgetScene::fitScale()
{
    QFETCH(double, value);
    QFETCH(double, span);
    QFETCH(double, start);
    QFETCH(double, expected);
    const double scale = InstallSceneGeometry::fitScale(value, span, start);
    QVERIFY2(std::fabs(scale - expected) < 1e-6, qPrintable(QString::number(scale, 'g', 17)));
    // Far beyond any input the panel allows it still ends, with a scale that fits.
    const double huge = InstallSceneGeometry::fitScale(1e30, 80, 0.1);
    QVERIFY(std::isfinite(huge) && 1e30 <= 80 * huge * (1 + 1e-12));
}

void tst_InstallWidgetScene::foldedAngles_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("folded");
    QTest::addColumn<double>("tilt");
    QTest::newRow("300") << 300.0 << -60.0 << -60.0;
    QTest::newRow("-300") << -300.0 << 60.0 << 60.0;
    QTest::newRow("725") << 725.0 << 5.0 << 5.0;
    QTest::newRow("270") << 270.0 << -90.0 << -90.0;
    QTest::newRow("-270") << -270.0 << 90.0 << 90.0;
    // Beyond the tilt box's range: the same direction within it.
    QTest::newRow("200") << 200.0 << 200.0 << -160.0;
    QTest::newRow("-200") << -200.0 << -200.0 << 160.0;
}

void tst_InstallWidgetScene::foldedAngles()
{
    QFETCH(double, rotation);
    QFETCH(double, folded);
    QFETCH(double, tilt);
    QCOMPARE(foldedRotation(rotation), folded);
    QCOMPARE(tiltFromRotation(rotation), tilt);
}

void tst_InstallWidgetScene::thermalCaseBothEdgesDownByHand()
{
    // Camera 50 units up looking 30 degrees down with a vertical field of 20:
    // the lower edge meets the ground at 50 tan 50 = 59.588, the upper at
    // 50 tan 70 = 137.374; zones end at 50 (3), 59.588 and 100 (2), 137.374 (1).
    ThermalInput in;
    in.confirm = 50;
    in.recognize = 100;
    in.monitor = 150;
    in.height = 50;
    in.tilt = 30;
    in.halfVfov = 10;
    in.top = 130;
    in.right = 502;
    const ThermalBands bands = thermalBands(in);
    QCOMPARE(bands.layoutCase, 3);
    QCOMPARE(bands.polygons.size(), 4);
    QCOMPARE(bands.polygons[0].zone, 3);
    QCOMPARE(bands.polygons[1].zone, 2);
    QCOMPARE(bands.polygons[2].zone, 2);
    QCOMPARE(bands.polygons[3].zone, 1);
    const QVector<QPointF> first = bands.polygons[0].points;
    QCOMPARE(first.size(), 3);
    QCOMPARE(first[0], QPointF(0, -50));
    QVERIFY(std::fabs(first[1].y() + 8.0450) < 1e-3);  // lower edge at x = 50
    QVERIFY(std::fabs(first[2].y() + 31.8015) < 1e-3); // upper edge at x = 50
    const QVector<QPointF> second = bands.polygons[1].points;
    QVERIFY(std::fabs(second[1].x() - 59.5877) < 1e-3);
    QCOMPARE(second[1].y(), 0.0);
    QVERIFY(std::fabs(second[2].y() + 28.3119) < 1e-3);
    QVERIFY(std::fabs(bands.topBandEnd - 137.3739) < 1e-3);
}

void tst_InstallWidgetScene::thermalCasesStayFinite_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("halfVfov");
    QTest::addColumn<int>("layoutCase");
    QTest::newRow("on the ground looking up") << 0.0 << -5.0 << 10.0 << int('G');
    QTest::newRow("lower edge behind the vertical") << 50.0 << 80.0 << 20.0 << 1;
    QTest::newRow("sees straight down and up") << 50.0 << 60.0 << 70.0 << 2;
    QTest::newRow("upper edge horizontal") << 50.0 << 10.0 << 10.0 << 4;
    QTest::newRow("level") << 50.0 << 0.0 << 10.0 << 5;
    QTest::newRow("lower edge straight down") << 50.0 << 80.0 << 10.0 << 3;
    QTest::newRow("both edges rise") << 50.0 << -30.0 << 10.0 << 7;
    // P - v = 90: the lower edge is horizontal and never reaches the top.
    QTest::newRow("looking up, lower edge level") << 50.0 << -45.0 << 45.0 << 8;
    QTest::newRow("looking straight up") << 50.0 << -90.0 << 10.0 << 8;
    QTest::newRow("on the ground looking down") << 0.0 << 30.0 << 10.0 << 3;
    QTest::newRow("on the ground, level") << 0.0 << 0.0 << 0.0 << 5;
}

void tst_InstallWidgetScene::thermalCasesStayFinite()
{
    QFETCH(double, height);
    QFETCH(double, tilt);
    QFETCH(double, halfVfov);
    QFETCH(int, layoutCase);
    ThermalInput in;
    in.confirm = 50;
    in.recognize = 100;
    in.monitor = 150;
    in.height = height;
    in.tilt = tilt;
    in.halfVfov = halfVfov;
    in.top = 130;
    in.right = 502;
    const ThermalBands bands = thermalBands(in);
    QCOMPARE(bands.layoutCase, layoutCase);
    QVERIFY(!bands.polygons.isEmpty());
    for (const ThermalPolygon &polygon : bands.polygons) {
        for (const QPointF &p : polygon.points) {
            QVERIFY(finitePoint(p));
            QVERIFY(p.y() <= 0); // never below the ground
            QVERIFY(std::fabs(p.x()) <= MaxCoordinate && std::fabs(p.y()) <= MaxCoordinate);
        }
    }
    QVERIFY(std::isfinite(bands.topBandEnd));
}

void tst_InstallWidgetScene::sectorTexts()
{
    const QString degree(QChar(0x00B0));
    Sector s = tiltSector(-5);
    QCOMPARE(s.start, 180.0);
    QCOMPARE(s.span, 5.0);
    QCOMPARE(s.text, QStringLiteral("-5") + degree);
    s = tiltSector(12.5);
    QCOMPARE(s.start, 167.5);
    QCOMPARE(s.span, 12.5);
    QCOMPARE(s.text, QStringLiteral("12.5") + degree);
    QVERIFY(halfFovSector(90, &s));
    QCOMPARE(s.start, -45.0);
    QCOMPARE(s.span, 45.0);
    QCOMPARE(s.text, QStringLiteral("45") + degree);
    QVERIFY(!halfFovSector(-10, &s));
}

// ---------------------------------------------------------------------------

void tst_InstallWidgetScene::installations_data()
{
    // Expected values worked out by hand for a 622 x 300 view: the side axis
    // is 482 wide (labels every 100 pixels, the last at 400) and 80 high
    // (no label above "0", so the camera fits into the 80 pixels).
    QTest::addColumn<Installation>("installation");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("cameraY");
    QTest::addColumn<double>("markerX");
    QTest::addColumn<double>("nearX");
    QTest::addColumn<QString>("rangeText");

    // 4 mm on 5.6 x 3.15 mm, 1920 px: HFOV 69.98, VFOV 42.98; lower edge
    // 41.49 degrees down from 4 m meets the ground at 4.522 m.
    QTest::newRow("common 4 m")
        << fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7) << 0.1 << -40.0
        << 200.0 << 45.224 << "15.5";
    // 200 m needs scale 0.5 (400 px x 0.5 = 200); the lower edge 6.6 degrees
    // down from 8 m meets the ground at 69.09 m = 138.18 px.
    QTest::newRow("bolt 200 m")
        << fromLens(BoltCamera, 8, 3, 25, 5.6, 3.15, 2560, 200, 1.7) << 0.5 << -16.0 << 400.0
        << 138.181 << "130.9";
    // 45 m does not fit 80 px at 0.1: the smallest step is 0.6 (48 m).
    QTest::newRow("tall mast")
        << fromLens(CommonCamera, 45, 30, 4, 5.6, 3.15, 1920, 30, 1.7) << 0.6 << -75.0 << 50.0
        << -1.0 << "";
    // An object at 5 m fits at 0.1; 2.8 mm gives VFOV 58.72, so the lower
    // edge 74.36 degrees down from 3 m meets the ground at 0.84 m.
    QTest::newRow("near object")
        << fromLens(CommonCamera, 3, 45, 2.8, 5.6, 3.15, 1920, 5, 1.7) << 0.1 << -30.0 << 50.0
        << 8.4 << "4.2";
    // A level camera on a 0.5 m pole: the lower edge meets the ground at
    // 0.5 / tan(21.49) = 1.270 m.
    QTest::newRow("eagle-eye low")
        << fromLens(EagleEyeCamera, 0.5, 0, 4, 5.6, 3.15, 1920, 12, 1.7) << 0.1 << -5.0 << 120.0
        << 12.698 << "10.7";
}

void tst_InstallWidgetScene::installations()
{
    QFETCH(Installation, installation);
    QFETCH(double, scale);
    QFETCH(double, cameraY);
    QFETCH(double, markerX);
    QFETCH(double, nearX);
    QFETCH(QString, rangeText);

    SceneView v;
    v.apply(installation);
    InstallWidgetScene *s = v.scene;
    QVERIFY(std::fabs(s->xScale() - scale) < 1e-9);
    QCOMPARE(s->yScale(), s->xScale());
    QVERIFY(std::fabs(s->cameraPosition().y() - cameraY) < 1e-3);
    QCOMPARE(s->cameraPosition().x(), 0.0);
    QVERIFY(std::fabs(s->distanceMarkerPosition().x() - markerX) < 1e-3);
    QVERIFY(std::fabs(s->farObjectPosition().y() + installation.objectHeight / scale) < 1e-3);
    if (nearX >= 0) {
        QVERIFY2(std::fabs(nearPoint(s)->x() - nearX) < 1e-2,
                 qPrintable(QString::number(nearPoint(s)->x())));
        QVERIFY(s->m_sideRangeSegment->isVisible());
        QCOMPARE(s->m_sideRangeSegment->text(), rangeText);
        QCOMPARE(s->m_topRangeSegment->text(), rangeText);
    } else {
        // The visible ground starts beyond the object: nothing to measure or colour.
        QVERIFY(!s->m_sideRangeSegment->isVisible());
        QVERIFY(!sideBand(s)->isVisible());
    }
    // The camera, the tilt arc and every line start at one point.
    QCOMPARE(s->m_tiltSector->pos(), s->cameraPosition());
    QCOMPARE(s->m_heightLine->lines().first().p2, s->cameraPosition());
    QCOMPARE(s->m_upperEdgeLine->lines().first().p1, s->cameraPosition());
    QCOMPARE(s->m_lowerEdgeLine->lines().first().p1, s->cameraPosition());
    QCOMPARE(s->m_tiltSector->spanAngle(), installation.tilt);
}

void tst_InstallWidgetScene::startsWithEverythingAtZero()
{
    SceneView v;
    v.scene->drawScene();
    InstallWidgetScene *s = v.scene;
    QCOMPARE(s->xScale(), 0.1);
    QCOMPARE(s->cameraPosition(), QPointF(0, 0));
    QCOMPARE(s->distanceMarkerPosition(), QPointF(0, 0));
    QCOMPARE(s->farObjectPosition(), QPointF(0, 0));
    QVERIFY(!s->m_sideRangeSegment->isVisible());
    QVERIFY(!s->m_topRangeSegment->isVisible());
    QVERIFY(!s->m_heightSegment->isVisible());
    QCOMPARE(firstNonFinite(s), QString());
}

void tst_InstallWidgetScene::scaleFollowsTheDistance()
{
    SceneView v;
    InstallWidgetScene *s = v.scene;
    Installation i = fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 200, 1.7);
    v.apply(i);
    QVERIFY(std::fabs(s->xScale() - 0.5) < 1e-9); // last label 200 at 400 px
    QCOMPARE(sideAxis(s)->xLabels().last(), QStringLiteral("200"));
    QCOMPARE(topBand(s)->scale(), s->xScale());
    i.distance = 100; // within the last two thirds of 200: kept
    v.apply(i);
    QVERIFY(std::fabs(s->xScale() - 0.5) < 1e-9);
    i.distance = 50; // below a third: the smallest step that reaches 50, 0.2
    v.apply(i);
    QVERIFY(std::fabs(s->xScale() - 0.2) < 1e-9);
    QCOMPARE(sideAxis(s)->xLabels(), (QStringList{"0", "20", "40", "60", "80"}));
    i.distance = 80; // exactly the last label: refitted, to the same step
    v.apply(i);
    QVERIFY(std::fabs(s->xScale() - 0.2) < 1e-9);
}

void tst_InstallWidgetScene::commonBandsAndLabelsByHand()
{
    // Row "common 4 m": near 45.224 px, object at 200 px; 500 px/m ends at
    // 27.43 px (before the near point), 250 at 54.86, 30 at 457.1 (beyond
    // the object): yellow for 9.63 px, then blue to the object.
    SceneView v;
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    InstallWidgetScene *s = v.scene;
    const QMap<int, EffectZone> zones = sideBand(s)->zones();
    QCOMPARE(zones.keys(), (QList<int>{1, 2}));
    QVERIFY(std::fabs(zones[2].endX - 9.633) < 1e-2);
    QVERIFY(std::fabs(zones[1].endX - 154.776) < 1e-2);
    QVERIFY(std::fabs(zones[1].startHeight - 17.0) < 1e-5); // the object's 1.7 m
    QVERIFY(std::fabs(sideBand(s)->x() - 45.224) < 1e-2);
    QVERIFY(std::fabs(sideBand(s)->y() + 8.5) < 1e-5);

    // Top view: the band widens by 2 tan(34.99) = 1.4 per pixel of distance.
    const QMap<int, EffectZone> top = topBand(s)->zones();
    QVERIFY(std::fabs(top[2].startHeight - 63.314) < 1e-2);
    QVERIFY(std::fabs(top[2].endHeight - 76.8) < 1e-2);
    QVERIFY(std::fabs(top[1].endHeight - 280.0) < 1e-2);
    QCOMPARE(topBand(s)->y(), s->m_topCamera->y());
    QCOMPARE(s->m_topCamera->pos(), QPointF(0, 85)); // (150 + 20) / 2

    QCOMPARE(s->m_hFovSector->text(), QStringLiteral("34.992") + QChar(0x00B0));
    QCOMPARE(s->m_heightSegment->text(), QStringLiteral("1.7"));
    QCOMPARE(sideAxis(s)->xLabels(), (QStringList{"0", "10", "20", "30", "40"}));
}

void tst_InstallWidgetScene::labelsInBothUnits()
{
    // The same installation in feet: 20 m = 65.6 ft needs scale 0.2, the
    // visible ground 15.48 m = 50.8 ft, the object 1.7 m = 5.6 ft.
    SceneView v;
    InstallWidgetScene *s = v.scene;
    const Installation i = fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7);
    v.apply(i);
    QCOMPARE(s->m_sideRangeSegment->text(), QStringLiteral("15.5"));
    s->setMeasureSystem(British);
    QVERIFY(std::fabs(s->xScale() - 0.2) < 1e-9);
    QCOMPARE(s->m_sideRangeSegment->text(), QStringLiteral("50.8"));
    QCOMPARE(s->m_heightSegment->text(), QStringLiteral("5.6"));
    QCOMPARE(sideAxis(s)->xLabels(), (QStringList{"0", "20", "40", "60", "80"}));
    QCOMPARE(s->m_tiltSector->text(), QStringLiteral("20") + QChar(0x00B0));
    // The near point is still 4.522 m = 14.84 ft away: 74.19 px at 0.2 ft a pixel.
    QVERIFY2(std::fabs(nearPoint(s)->x() - 74.19) < 1e-2,
             qPrintable(QString::number(nearPoint(s)->x())));
}

void tst_InstallWidgetScene::thermalPolygonsByHand()
{
    // 10 m, tilt 30, vertical field 20, distances 10 / 20 / 30 m, object at
    // 40 m: the axis reaches 40 m at 0.1, the 10 m camera needs 0.2; in
    // pixels this is the hand-worked case of thermalCaseBothEdgesDownByHand.
    SceneView v;
    Installation i;
    i.shapeId = ThermalCamera;
    i.height = 10;
    i.tilt = 30;
    i.verticalFov = 20;
    i.horizontalFov = 26;
    i.distance = 40;
    i.d500 = 10;
    i.d250 = 20;
    i.d30 = 30;
    v.apply(i);
    InstallWidgetScene *s = v.scene;
    QVERIFY(std::fabs(s->xScale() - 0.2) < 1e-9);
    QVERIFY(s->m_thermalPolygon->isVisible());
    QVERIFY(!sideBand(s)->isVisible());
    const auto zones = s->m_thermalPolygon->zones();
    QCOMPARE(zones.size(), 4);
    QCOMPARE(zones.values(3).size(), 1);
    QCOMPARE(zones.values(2).size(), 2);
    QCOMPARE(zones.values(1).size(), 1);
    const QVector<QPointF> first = zones.values(3).first();
    QCOMPARE(first.first(), s->cameraPosition()); // the polygons start at the camera
    QVERIFY(std::fabs(first[2].y() + 31.8015) < 1e-3);
    // Top band from the camera to where the upper edge meets the ground,
    // with its labels.
    QVERIFY(std::fabs(topBand(s)->length() - 137.374) < 1e-3);
    QCOMPARE(topBand(s)->x(), 0.0);
    QVERIFY(topBand(s)->showText());
}

void tst_InstallWidgetScene::fishEyeRingsStopAtTheObject()
{
    SceneView v;
    Installation i;
    i.shapeId = FishEyeCamera;
    i.height = 3;
    i.tilt = 90;
    i.verticalFov = 180;
    i.horizontalFov = 360;
    i.distance = 4;
    i.objectHeight = 1.7;
    i.d30 = 1;
    i.d250 = 2;
    i.d500 = -1;
    i.d30Far = 9;
    i.d250Far = 6;
    v.apply(i);
    InstallWidgetScene *s = v.scene;
    QCOMPARE(s->m_rectEffect->rects().size(), 3);
    QCOMPARE(s->m_rectEffect->rects().last().endX, 40.0); // cut at the object, 4 m
    QCOMPARE(s->m_rectEffect->rects().last().color, QStringLiteral("#ffc119"));
    QCOMPARE(s->m_circleEffect->rings().last().outerRadius, 40.0);
    QVERIFY(std::fabs(s->m_rectEffect->y() + 8.5) < 1e-5); // standing on the ground
    QCOMPARE(s->m_rectEffect->x(), 0.0);
    QCOMPARE(s->m_circleEffect->pos(), s->m_topCamera->pos());
    QVERIFY(s->m_circleEffect->isVisible());
    QVERIFY(!s->m_upperEdgeLine->isVisible());
    QVERIFY(!sideBand(s)->isVisible());
    QCOMPARE(camera(s)->pixmapPath(),
             QStringLiteral(":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/FishEye.png"));
    QCOMPARE(camera(s)->anchor(), 0);
    QVERIFY(!camera(s)->rotateItem()->isVisible());
}

void tst_InstallWidgetScene::eagleEyeBlindArea()
{
    // Height 10 needs scale 0.2 in an 80-pixel-high side view.
    SceneView v;
    Installation i = fromLens(EagleEyeCamera, 10, 30, 4, 5.6, 3.15, 1920, 20, 1.7);
    i.blindRadius = 4;
    v.apply(i);
    InstallWidgetScene *s = v.scene;
    QVERIFY(s->m_blindTriangle->isVisible());
    QCOMPARE(s->m_blindTriangle->points(),
             (QVector<QPointF>{QPointF(0, -50), QPointF(0, 0), QPointF(20, 0)}));
    QCOMPARE(s->m_blindTriangle->value(), 4.0);
    QCOMPARE(s->m_blindTriangle->width(), 40.0);
}

void tst_InstallWidgetScene::numbersNeverHideOneAnother_data()
{
    QTest::addColumn<Installation>("installation");
    QTest::addColumn<QSize>("viewSize");
    // The start camera in the real window: the horizontal angle's patch sat
    // on the top axis's "10".
    QTest::newRow("start camera") << fromLens(CommonCamera, 4, 40.5, 2.8, 5.6, 3.15, 1920, 10, 2)
                                  << QSize(690, 730);
    QTest::newRow("start camera, small view")
        << fromLens(CommonCamera, 4, 40.5, 2.8, 5.6, 3.15, 1920, 10, 2) << QSize(622, 300);
    Installation thermal = fromLens(ThermalCamera, 10, 26.4, 9.1, 6.4, 4.9, 384, 40, 2);
    thermal.d500 = 12.4;
    thermal.d250 = 33.5;
    thermal.d30 = 49.8;
    QTest::newRow("thermal camera") << thermal << QSize(690, 730);
    Installation eagle = fromLens(EagleEyeCamera, 10, 30, 4, 5.6, 3.15, 1920, 20, 1.7);
    eagle.blindRadius = 4;
    QTest::newRow("eagle eye") << eagle << QSize(690, 730);
}

// A number's light patch must not hide another number: after every redraw
// no number covers another, and a moved one stays within three lines.
void tst_InstallWidgetScene::numbersNeverHideOneAnother()
{
    QFETCH(Installation, installation);
    QFETCH(QSize, viewSize);
    SceneView v(viewSize.width(), viewSize.height());
    v.apply(installation);
    const QVector<Label> all = labels(v.scene);
    QVERIFY(all.size() > 5);
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j) {
            if (!all.at(i).movable && !all.at(j).movable)
                continue;
            QVERIFY2(!all.at(i).rect.intersects(all.at(j).rect),
                     qPrintable(all.at(i).name + QStringLiteral(" covers ") + all.at(j).name));
        }
    }
    for (const SectorItem *sector : {v.scene->m_tiltSector, v.scene->m_hFovSector})
        QVERIFY(std::fabs(sector->labelOffset().y()) <= 3 * sector->labelRect().height() + 3);
}

void tst_InstallWidgetScene::narrowLensSeesNoGroundBeforeTheObject()
{
    // 200 mm: VFOV 0.9 degrees; level at 4 m the lower edge meets the ground
    // at 4 / tan(0.45) = 509 m, far beyond the object at 10 m. No stretch of
    // visible ground may be coloured or measured.
    SceneView v;
    v.apply(fromLens(CommonCamera, 4, 0, 200, 5.6, 3.15, 1920, 10, 1.7));
    InstallWidgetScene *s = v.scene;
    QVERIFY(nearPoint(s)->x() > s->distanceMarkerPosition().x());
    QVERIFY(!sideBand(s)->isVisible());
    QVERIFY(!topBand(s)->isVisible());
    QVERIFY(!s->m_sideRangeSegment->isVisible());
}

void tst_InstallWidgetScene::cameraOnTheGroundHasAFiniteNearPoint()
{
    // Height 0 with a level lower edge: the near point is the object distance.
    SceneView v;
    Installation i = fromLens(CommonCamera, 0, 0, 4, 5.6, 3.15, 1920, 20, 1.7);
    i.tilt = -i.verticalFov / 2;
    v.apply(i);
    InstallWidgetScene *s = v.scene;
    QVERIFY(finitePoint(nearPoint(s)->pos()));
    QCOMPARE(nearPoint(s)->x(), s->distanceMarkerPosition().x());
    QCOMPARE(firstNonFinite(s), QString());
}

void tst_InstallWidgetScene::sceneWithoutAView()
{
    // Without a view the thermal drawing takes the scene's own size.
    InstallWidgetScene scene;
    scene.setSceneRectangle(QRectF(-120, -130, 622, 300));
    scene.initItems();
    CameraItem camera;
    camera.shapeId = ThermalCamera;
    DrawingParameter d;
    d.cameraHeight = 10;
    d.tilt = 10;
    d.verticalFov = 20;
    d.horizontalFov = 26;
    d.objectDistance = 40;
    d.monitorDistance = 400;
    scene.setParameters(d, camera, InstallationParameter(), CustomizedLensItem(),
                        FieldOfViewParameter());
    scene.drawScene();
    QVERIFY(!scene.m_thermalPolygon->zones().isEmpty());
    QCOMPARE(firstNonFinite(&scene), QString());
}

void tst_InstallWidgetScene::finiteAfterExtremeInputs()
{
    // Extreme values of every input, in every camera kind, in two units and
    // two view sizes; every redraw also paints, so nothing paints NaN either.
    const QList<int> kinds{CommonCamera, FishEyeCamera, EagleEyeCamera, ThermalCamera};
    const QList<double> heights{0, 50};
    const QList<double> tilts{0, 90, -90};
    const QList<double> distances{0, 10000};
    const QList<double> objectHeights{0, 1.7};
    const QList<double> focals{0.1, 200};
    const QList<int> resolutions{1, 1920};
    int checked = 0;
    for (QSize size : {QSize(622, 300), QSize(300, 150)}) {
        SceneView v(size.width(), size.height());
        QImage image(size, QImage::Format_ARGB32);
        for (MeasureSystem unit : {Metric, British}) {
            v.scene->setMeasureSystem(unit);
            for (int kind : kinds)
                for (double height : heights)
                    for (double tilt : tilts)
                        for (double distance : distances)
                            for (double objectHeight : objectHeights)
                                for (double focal : focals)
                                    for (int pixels : resolutions) {
                                        Installation i = fromLens(kind, height, tilt, focal, 5.6,
                                                                  3.15, pixels, distance,
                                                                  objectHeight);
                                        i.d500Far = i.d500 * 3;
                                        i.d250Far = i.d250 * 2;
                                        i.d30Far = i.d30 * 1.5;
                                        i.blindRadius = height / 2;
                                        v.apply(i);
                                        const QString bad = firstNonFinite(v.scene);
                                        QVERIFY2(bad.isEmpty(),
                                                 qPrintable(QStringLiteral(
                                                                "%1 in kind %2 h %3 t %4 d %5 "
                                                                "o %6 f %7 px %8")
                                                                .arg(bad)
                                                                .arg(kind)
                                                                .arg(height)
                                                                .arg(tilt)
                                                                .arg(distance)
                                                                .arg(objectHeight)
                                                                .arg(focal)
                                                                .arg(pixels)));
                                        if (pixels == 1) {
                                            image.fill(Qt::white);
                                            QPainter painter(&image);
                                            v.scene->render(&painter);
                                        }
                                        ++checked;
                                    }
        }
    }
    QVERIFY(checked > 0);

    // Far beyond the panel's ranges (a damaged project file): the redraw
    // still ends, with nothing infinite.
    for (int kind : kinds) {
        SceneView v;
        v.apply(fromLens(kind, 1e6, 20, 4, 5.6, 3.15, 1920, 1e30, 1e20));
        QCOMPARE(firstNonFinite(v.scene), QString());
    }
}

void tst_InstallWidgetScene::drawingFaults_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<int>("unit");
    QTest::addColumn<Installation>("installation");
    // A scene point above the ground line that the top view would cover if
    // it were not clipped, off the grid lines and every side-view item.
    QTest::addColumn<QPointF>("probe");

    const Installation tall = fromLens(CommonCamera, 40, 25, 4, 5.6, 3.15, 1920, 30, 1.7);
    Installation thermal = tall;
    thermal.shapeId = ThermalCamera;
    thermal.height = 20;
    thermal.tilt = 10;
    Installation fishEye;
    fishEye.shapeId = FishEyeCamera;
    fishEye.height = 3;
    fishEye.tilt = 90;
    fishEye.verticalFov = 180;
    fishEye.horizontalFov = 360;
    fishEye.distance = 12;
    fishEye.objectHeight = 0;
    fishEye.d30 = 0.1;
    fishEye.d250 = 0.5;
    fishEye.d500 = 1;
    fishEye.d500Far = 2.5;
    fishEye.d250Far = 5;
    fishEye.d30Far = 10;
    // HFOV 155.8: the top view's fan would reach far up into the side view.
    Installation wide = fromLens(CommonCamera, 4, 20, 0.6, 5.6, 3.15, 1920, 20, 1.7);
    // Held back by the camera's drag limit: above the 50 m the height box allows.
    Installation clamped = tall;
    clamped.height = 60;

    QTest::newRow("tall camera, low view") << QSize(622, 220) << int(Metric) << tall << QPointF();
    QTest::newRow("tall camera, lowest view") << QSize(622, 160) << int(Metric) << tall << QPointF();
    QTest::newRow("tall camera, designer view") << QSize(622, 300) << int(Metric) << tall << QPointF();
    QTest::newRow("tall camera in feet") << QSize(622, 300) << int(British) << tall << QPointF();
    QTest::newRow("thermal in feet") << QSize(622, 300) << int(British) << thermal << QPointF();
    QTest::newRow("fish-eye top view") << QSize(622, 300) << int(Metric) << fishEye << QPointF(10, -10);
    QTest::newRow("wide top view") << QSize(622, 300) << int(Metric) << wide << QPointF(70, -50);
    QTest::newRow("camera held at 50 m") << QSize(622, 300) << int(Metric) << clamped << QPointF();
}

void tst_InstallWidgetScene::drawingFaults()
{
    QFETCH(QSize, viewSize);
    QFETCH(int, unit);
    QFETCH(Installation, installation);
    QFETCH(QPointF, probe);
    SceneView v(viewSize.width(), viewSize.height());
    InstallWidgetScene *s = v.scene;
    s->setMeasureSystem(MeasureSystem(unit));
    v.apply(installation);

    const int h = viewSize.height();
    const QPointF cam = s->cameraPosition();
    const bool fishEye = installation.shapeId == FishEyeCamera;
    if (!fishEye) {
        // The camera sits inside the side view, whatever the view's height...
        QVERIFY2(cam.y() < 0 && cam.y() >= -(h / 2 - 70),
                 qPrintable(QString::number(cam.y())));
        // ... and the picture, its arc and every line start at one point.
        QCOMPARE(s->m_tiltSector->pos(), cam);
        QCOMPARE(s->m_heightLine->lines().size(), 1);
        QCOMPARE(s->m_heightLine->lines().first().p2, cam);
        QCOMPARE(s->m_upperEdgeLine->lines().size(), 1);
        QCOMPARE(s->m_lowerEdgeLine->lines().size(), 1);
        QCOMPARE(s->m_upperEdgeLine->lines().first().p1, cam);
        QCOMPARE(s->m_lowerEdgeLine->lines().first().p1, cam);
        if (installation.shapeId == ThermalCamera) {
            const auto zones = s->m_thermalPolygon->zones();
            QVERIFY(!zones.isEmpty());
            for (const QVector<QPointF> &polygon : zones)
                QVERIFY(polygon.first().x() > 0 || polygon.first() == cam);
        }
        // In feet the drag limit is 50 m in feet, not 50 ft.
        const double limit = -metresInUnit(50, unit) / s->yScale();
        QVERIFY(std::fabs(camera(s)->minimum() - limit) < 1e-9);
    }

    // The top view's lines end at the side view's ground line or below.
    for (LineItem *line : {s->m_topUpperLine, s->m_topLowerLine}) {
        for (const LineParameter &l : line->lines())
            QVERIFY2(l.p2.y() >= 0, qPrintable(QString::number(l.p2.y())));
    }

    // Nothing of the top view's bands shows above the ground line, and
    // nothing of the side view's below it.
    QImage image(viewSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        v.view.render(&painter, QRectF(0, 0, viewSize.width(), viewSize.height()),
                      QRect(0, 0, viewSize.width(), viewSize.height()));
    }
    if (!probe.isNull()) {
        const QColor colour = image.pixelColor(v.viewPoint(probe));
        QVERIFY2(colour.red() > 240 && colour.green() > 240 && colour.blue() > 240,
                 qPrintable(colour.name()));
    }
    QCOMPARE(firstNonFinite(s), QString());
}

void tst_InstallWidgetScene::pressKeepsTheScaleAndLinesFollowTheCamera()
{
    SceneView v;
    v.show();
    InstallWidgetScene *s = v.scene;
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    const double scale = s->xScale();
    // A press on empty ground freezes the scale; a much higher camera then
    // sits above the side view, and its lines still start at it.
    v.mouse(QEvent::MouseButtonPress, QPointF(300, -60), Qt::LeftButton);
    QVERIFY(s->isMousePressed());
    QVERIFY(!s->isDragging());
    v.apply(fromLens(CommonCamera, 30, 20, 4, 5.6, 3.15, 1920, 200, 1.7));
    QCOMPARE(s->xScale(), scale);
    QCOMPARE(s->cameraPosition(), QPointF(0, -300));
    QCOMPARE(s->m_upperEdgeLine->lines().first().p1, s->cameraPosition());
    QCOMPARE(s->m_lowerEdgeLine->lines().first().p1, s->cameraPosition());
    QCOMPARE(s->m_axisLine->lines().size(), 1);
    // The release fits the picture again.
    v.mouse(QEvent::MouseButtonRelease, QPointF(300, -60), Qt::NoButton);
    QVERIFY(!s->isMousePressed());
    QVERIFY(s->xScale() > scale);
    QVERIFY(s->cameraPosition().y() >= -80);
}

void tst_InstallWidgetScene::unitSwitch()
{
    SceneView v;
    InstallWidgetScene *s = v.scene;
    Installation i = fromLens(CommonCamera, 10, 20, 4, 5.6, 3.15, 1920, 20, 1.7);
    i.blindRadius = 2;
    v.apply(i);
    s->setMeasureSystem(British);
    QCOMPARE(s->drawingParameter().cameraHeight, 10 * 3.2808399);
    QCOMPARE(s->drawingParameter().tilt, 20.0);
    QCOMPARE(s->fieldOfViewParameter().eagleEyeBlindRadius, float(2 * 3.2808399));
    s->setMeasureSystem(British); // nothing converts twice
    QCOMPARE(s->drawingParameter().cameraHeight, 10 * 3.2808399);
    // New inputs while feet are shown arrive in metres and are converted.
    v.apply(i);
    QCOMPARE(s->drawingParameter().objectDistance, double(20.0f) * 3.2808399);
    s->setMeasureSystem(Metric);
    QVERIFY(std::fabs(s->drawingParameter().cameraHeight - 10) < 1e-6);
    QCOMPARE(s->measureSystem(), Metric);
}

// ---------------------------------------------------------------------------

void tst_InstallWidgetScene::dragCameraStopsAtFiftyMetresInTheUnitShown_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("limit");
    QTest::newRow("metres") << int(Metric) << 50.0;
    QTest::newRow("feet") << int(British) << 50 * 3.2808399;
}

void tst_InstallWidgetScene::dragCameraStopsAtFiftyMetresInTheUnitShown()
{
    QFETCH(int, unit);
    QFETCH(double, limit);
    SceneView v(622, 600);
    v.show();
    InstallWidgetScene *s = v.scene;
    s->setMeasureSystem(MeasureSystem(unit));
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    QSignalSpy heights(s, SIGNAL(signalCameraHeightChanged(double)));

    const QPointF grip = camera(s)->mapToScene(QPointF(-22, 0));
    v.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    QCOMPARE(s->dragHandle(), InstallWidgetScene::CameraHeightHandle);
    // Up by 20 pixels: 20 x scale more.
    v.mouse(QEvent::MouseMove, grip - QPointF(0, 20), Qt::LeftButton);
    QCOMPARE(heights.size(), 1);
    const double expected = s->drawingParameter().cameraHeight + 20 * s->yScale();
    QVERIFY(std::fabs(heights.last().first().toDouble() - expected) < 1e-9);
    // Far above the limit: the picture stops there and so does the value.
    const QPoint top(v.viewPoint(grip).x(), -5000);
    v.sendMouse(QEvent::MouseMove, top, Qt::LeftButton);
    QVERIFY(std::fabs(heights.last().first().toDouble() - limit) < 1e-6);
    v.sendMouse(QEvent::MouseButtonRelease, top, Qt::NoButton);
    QVERIFY(!s->isDragging());
}

void tst_InstallWidgetScene::dragDistanceStopsAtTheFoot()
{
    SceneView v;
    v.show();
    InstallWidgetScene *s = v.scene;
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    QSignalSpy distances(s, SIGNAL(signalObjectDistanceChanged(double)));
    const QPointF marker = s->distanceMarkerPosition();
    v.mouse(QEvent::MouseButtonPress, marker, Qt::LeftButton);
    QCOMPARE(s->dragHandle(), InstallWidgetScene::ObjectDistanceHandle);
    v.mouse(QEvent::MouseMove, marker + QPointF(50, 30), Qt::LeftButton);
    QVERIFY(std::fabs(distances.last().first().toDouble() - 25.0) < 1e-9);
    v.mouse(QEvent::MouseMove, QPointF(-110, 0), Qt::LeftButton);
    QCOMPARE(distances.last().first().toDouble(), 0.0);
    v.mouse(QEvent::MouseButtonRelease, QPointF(-110, 0), Qt::NoButton);
}

void tst_InstallWidgetScene::dragValuesStayInThePanelsRanges()
{
    SceneView v(622, 600);
    v.show();
    InstallWidgetScene *s = v.scene;
    // Object height: at most the 100 m the box allows.
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    QSignalSpy heights(s, SIGNAL(signalObjectHeightChanged(double)));
    QPointF top = s->farObjectPosition();
    v.mouse(QEvent::MouseButtonPress, top, Qt::LeftButton);
    QCOMPARE(s->dragHandle(), InstallWidgetScene::ObjectHeightHandle);
    v.sendMouse(QEvent::MouseMove, QPoint(v.viewPoint(top).x(), -20000), Qt::LeftButton);
    QCOMPARE(heights.last().first().toDouble(), 100.0);
    v.sendMouse(QEvent::MouseButtonRelease, QPoint(v.viewPoint(top).x(), -20000), Qt::NoButton);

    // Fish-eye: the object never above the camera.
    Installation fishEye;
    fishEye.shapeId = FishEyeCamera;
    fishEye.height = 3;
    fishEye.tilt = 90;
    fishEye.verticalFov = 180;
    fishEye.horizontalFov = 360;
    fishEye.distance = 10;
    fishEye.objectHeight = 1;
    v.apply(fishEye);
    top = s->farObjectPosition();
    v.mouse(QEvent::MouseButtonPress, top, Qt::LeftButton);
    v.sendMouse(QEvent::MouseMove, QPoint(v.viewPoint(top).x(), -20000), Qt::LeftButton);
    QCOMPARE(heights.last().first().toDouble(), 3.0);
    v.sendMouse(QEvent::MouseButtonRelease, QPoint(v.viewPoint(top).x(), -20000), Qt::NoButton);
    for (const QList<QVariant> &args : heights) {
        const double value = args.first().toDouble();
        QVERIFY(std::isfinite(value) && value >= 0);
    }
}

void tst_InstallWidgetScene::hiddenRotateArrowStartsNoRotation()
{
    SceneView v;
    v.show();
    InstallWidgetScene *s = v.scene;
    Installation fishEye;
    fishEye.shapeId = FishEyeCamera;
    fishEye.height = 3;
    fishEye.tilt = 0;
    fishEye.verticalFov = 180;
    fishEye.horizontalFov = 360;
    fishEye.distance = 10;
    v.apply(fishEye);
    QVERIFY(!camera(s)->rotateItem()->isVisible());
    QSignalSpy angles(s, SIGNAL(signalCameraAngleChanged(double)));
    const QPointF arrow = camera(s)->rotateItem()->scenePos();
    v.mouse(QEvent::MouseButtonPress, arrow, Qt::LeftButton);
    QVERIFY(s->dragHandle() != InstallWidgetScene::CameraAngleHandle);
    v.mouse(QEvent::MouseMove, arrow + QPointF(-10, -30), Qt::LeftButton);
    v.mouse(QEvent::MouseButtonRelease, arrow + QPointF(-10, -30), Qt::NoButton);
    QCOMPARE(angles.size(), 0);
    QCOMPARE(camera(s)->rotation(), 0.0);
}

void tst_InstallWidgetScene::rotateArrowReportsATiltInRange()
{
    SceneView v;
    v.show();
    InstallWidgetScene *s = v.scene;
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    QSignalSpy angles(s, SIGNAL(signalCameraAngleChanged(double)));
    const QPointF arrow = camera(s)->rotateItem()->scenePos();
    v.mouse(QEvent::MouseButtonPress, arrow, Qt::LeftButton);
    QCOMPARE(s->dragHandle(), InstallWidgetScene::CameraAngleHandle);
    // Mouse 30 left of and 30 above the camera: the arrow points there, the
    // lens down at 45 degrees.
    const QPointF target = s->cameraPosition() + QPointF(-30, -30);
    v.mouse(QEvent::MouseMove, target, Qt::LeftButton);
    QVERIFY(!angles.isEmpty());
    const double angle = angles.last().first().toDouble();
    QVERIFY2(std::fabs(angle - 45) < 0.1, qPrintable(QString::number(angle)));
    // Straight below the camera: the lens points up, a tilt of -90.
    v.mouse(QEvent::MouseMove, s->cameraPosition() + QPointF(-0.0, 30), Qt::LeftButton);
    QCOMPARE(angles.last().first().toDouble(), -90.0);
    v.mouse(QEvent::MouseButtonRelease, target, Qt::NoButton);
    for (const QList<QVariant> &args : angles) {
        const double value = args.first().toDouble();
        QVERIFY(value >= -180 && value <= 180);
    }
}

void tst_InstallWidgetScene::pressEndsWithoutARelease_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("release outside the view") << "outside";
    QTest::newRow("leave") << "leave";
    QTest::newRow("ungrab") << "ungrab";
    QTest::newRow("move without a button") << "move";
}

void tst_InstallWidgetScene::pressEndsWithoutARelease()
{
    QFETCH(QString, ending);
    SceneView v;
    v.show();
    InstallWidgetScene *s = v.scene;
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 20, 1.7));
    const QPointF grip = camera(s)->mapToScene(QPointF(-22, 0));
    v.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    QVERIFY(s->isDragging());
    QCOMPARE(s->mouseGrabberItem(), camera(s));

    if (ending == "outside") {
        v.sendMouse(QEvent::MouseMove, QPoint(-40, -40), Qt::LeftButton);
        v.sendMouse(QEvent::MouseButtonRelease, QPoint(-40, -40), Qt::NoButton);
    } else if (ending == "leave") {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(v.view.viewport(), &leave);
    } else if (ending == "ungrab") {
        camera(s)->ungrabMouse();
    } else {
        v.mouse(QEvent::MouseMove, grip - QPointF(0, 10), Qt::NoButton);
    }
    QVERIFY(!s->isMousePressed());
    QVERIFY(!s->isDragging());
    QCOMPARE(s->dragHandle(), InstallWidgetScene::NoHandle);

    // The scale is free again: a new distance rescales.
    v.apply(fromLens(CommonCamera, 4, 20, 4, 5.6, 3.15, 1920, 200, 1.7));
    QVERIFY(std::fabs(s->xScale() - 0.5) < 1e-9);
    // And moving on emits nothing.
    QSignalSpy heights(s, SIGNAL(signalCameraHeightChanged(double)));
    v.mouse(QEvent::MouseMove, grip - QPointF(0, 20), Qt::NoButton);
    QCOMPARE(heights.size(), 0);
}

QTEST_MAIN(tst_InstallWidgetScene)
#include "tst_installwidgetscene.moc"
