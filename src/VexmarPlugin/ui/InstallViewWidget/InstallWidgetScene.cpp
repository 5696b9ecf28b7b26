/*
 * Draws a camera installation as a side view above a top view and turns drags of its handles into
 * new values. Inputs are stored with non-finite numbers removed and in the unit shown; drawScene
 * then chooses the scale and places the items, each step reading positions that earlier steps set.
 * Model lengths become scene units by division by m_xScale or m_yScale, and heights get a minus
 * sign because scene y grows downwards. A drag works backwards: position times scale goes out as a
 * signal, and the stored value changes when parameters come back in. The scale stays frozen while
 * the mouse is pressed.
 */
#include "InstallWidgetScene.h"

#include "AxisItem.h"
#include "CircleEffectItem.h"
#include "ImageEffectItem.h"
#include "InstallSceneGeometry.h"
#include "LabelPlacement.h"
#include "LineItem.h"
#include "OneDimensionalMoveItem.h"
#include "PolygonItem.h"
#include "QuorvelDebug.h"
#include "RectEffectItem.h"
#include "RotateItem.h"
#include "SectorItem.h"
#include "SegmentItem.h"
#include "TriangleItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>
#include <functional>

using namespace InstallSceneGeometry;

namespace {

// Objects at namespace scope are initialised from top to bottom within a file, so this has to stay
// above the paths built from it.
const QString PictureFolder =
    QStringLiteral(":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/");
const QString CameraPicture = PictureFolder + QStringLiteral("CARAMA.png");
const QString FishEyePicture = PictureFolder + QStringLiteral("FishEye.png");
const QString AnchorPicture = PictureFolder + QStringLiteral("anchrPoint_nor.png");
const QString AnchorHoverPicture = PictureFolder + QStringLiteral("anchrPoint_hover.png");

const QColor SightLineColor("#1e88e5");

// The tolerance is absolute and serves scene coordinates: 5e-7 counts as zero, 0.001 does not. NaN
// gives false.
bool isZero(double value)
{
    return std::fabs(value) < 1e-6;
}

double finite(double value)
{
    return finiteOr(value, 0);
}

// The float overload for FieldOfViewParameter; NaN and both infinities become 0.
float finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The list holds addresses so that the loop writes back into the struct. A field missing from the
// list is not checked, so a new number has to be added by hand.
void sanitize(DrawingParameter *p)
{
    for (double *value : {&p->cameraHeight, &p->tilt, &p->objectDistance, &p->objectHeight,
                          &p->nearObjectHeight, &p->verticalFov, &p->horizontalFov,
                          &p->confirmDistance, &p->recognizeDistance, &p->monitorDistance})
        *value = finite(*value);
}

void sanitize(FieldOfViewParameter *p)
{
    for (float *value :
         {&p->blindDistance, &p->objectDistance, &p->objectHeight, &p->objectWidth,
          &p->detectionMaxDistance, &p->recognitionMaxDistance, &p->identificationMaxDistance,
          &p->detectionMaxDistance2, &p->recognitionMaxDistance2, &p->identificationMaxDistance2,
          &p->eagleEyeBlindRadius})
        *value = finite(*value);
}

// Half the view's width per unit of distance for the top view, bounded so
// that a field of view near 180 degrees still paints exactly.
double topSlope(double horizontalFov)
{
    // A field of view of 90 degrees gives tan 45 = 1, so the view is 200 wide at distance 100 once
    // callers double the half width. A negative field of view gives 0, and 180 degrees, where
    // riseOf reaches 1e9, is cut to 1e4.
    return std::max(0.0, std::min(riseOf(horizontalFov / 2), 1e4));
}

// An invisible frame whose children are cut at its rectangle, so bands may be computed past the
// drawable area. It accepts no mouse button, which lets presses through to what lies beneath.
QGraphicsRectItem *newViewArea()
{
    auto *area = new QGraphicsRectItem;
    area->setPen(Qt::NoPen);
    area->setBrush(Qt::NoBrush);
    area->setAcceptedMouseButtons(Qt::NoButton);
    area->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    area->setZValue(65);
    return area;
}

// Sets a band's zones from its spans between start and end, each span drawn
// as zoneOf makes it; a band whose spans say so keeps the zones it has.
template <typename ZoneOf>
void fillBandZones(ImageEffectItem *item, double start, double end, double confirm,
                   double recognize, double monitor, ZoneOf zoneOf)
{
    // bandZones sets this when start lies beyond end, for example 300 and 200. No sensible spans
    // exist then, and the return leaves the item's zones untouched.
    bool keeps = false;
    const QVector<ZoneSpan> spans = bandZones(start, end, confirm, recognize, monitor, &keeps);
    if (keeps)
        return;
    QMap<int, EffectZone> zones;
    // The map is keyed by zone number, so a later span with the same number would replace an
    // earlier one. Without spans the item gets an empty map.
    for (const ZoneSpan &span : spans)
        zones.insert(span.zone, zoneOf(span));
    item->setZones(zones);
}

} // namespace

// Tells the scene when a handle loses the mouse without a release reaching
// the scene (a pop-up, the window losing the grab), so a press never sticks.
class GrabWatcher : public QGraphicsItem
{
public:
    // Qt accepts only an item of the same scene as a scene event filter, hence an item with no
    // contents, no extent and no mouse buttons instead of a plain object.
    explicit GrabWatcher(InstallWidgetScene *scene) : m_scene(scene)
    {
        setFlag(ItemHasNoContents, true);
        setAcceptedMouseButtons(Qt::NoButton);
    }

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    bool sceneEventFilter(QGraphicsItem *, QEvent *event) override
    {
        // The scene is still taking the grab away here: end the press
        // without ungrabbing a second time.
        if (event->type() == QEvent::UngrabMouse && m_scene->m_mousePressed)
            m_scene->endPress(false);
        // False passes the event on to the handle, so watching changes nothing in how the handle
        // reacts.
        return false;
    }

private:
    InstallWidgetScene *m_scene;
};

InstallWidgetScene::InstallWidgetScene(QObject *parent) : QGraphicsScene(parent) {}

InstallWidgetScene::~InstallWidgetScene() = default;

// ---------------------------------------------------------------------------
// Items

void InstallWidgetScene::setSceneRectangle(const QRectF &rect)
{
    setSceneRect(rect);
}

void InstallWidgetScene::initItems()
{
    // The side axis doubles as the sign that the items exist. A second call does nothing, and
    // drawing, relayout and press handling test the same pointer.
    if (m_sideAxis)
        return;
    // The clip areas come first because the bands and fish-eye items are created as their
    // children.
    initViewAreas();
    initAxisItems();
    initCameraItems();
    initAnchorItems();
    initLineItems();
    initEffectItems();
    initSectorItems();
    initSegmentItems();
    initFishEyeItems();

    // The watcher has to be in the scene before it can be installed as a filter on the handles.
    m_grabWatcher = new GrabWatcher(this);
    addItem(m_grabWatcher);
    // These four are the handles that mousePressEvent can start a drag on. A further handle needs
    // an entry here too, or losing its grab would leave the press standing.
    for (QGraphicsItem *handle : {static_cast<QGraphicsItem *>(m_camera),
                                  static_cast<QGraphicsItem *>(m_camera->rotateItem()),
                                  static_cast<QGraphicsItem *>(m_distanceMarker),
                                  static_cast<QGraphicsItem *>(m_farObject)})
        watchGrabs(handle);
    layoutAxes();
}

void InstallWidgetScene::initViewAreas()
{
    m_sideArea = newViewArea();
    m_topArea = newViewArea();
    addItem(m_sideArea);
    addItem(m_topArea);
}

void InstallWidgetScene::initAxisItems()
{
    m_sideAxis = new AxisItem(100, 30);
    m_topAxis = new AxisItem(100, 0);
    for (AxisItem *axis : {m_sideAxis, m_topAxis}) {
        axis->setZValue(70);
        addItem(axis);
    }
}

void InstallWidgetScene::initCameraItems()
{
    m_camera = new OneDimensionalMoveItem(CameraPicture);
    m_camera->setSize(44, 24);
    m_camera->setAnchor(OneDimensionalMoveItem::RightAnchor);
    m_camera->setDirection(OneDimensionalMoveItem::Vertical, 0);
    m_camera->setRotateItemVisible(true);
    m_camera->setZValue(100);
    addItem(m_camera);
    m_camera->setPos(0, -50);

    m_topCamera = new OneDimensionalMoveItem(CameraPicture);
    m_topCamera->setSize(44, 24);
    m_topCamera->setAnchor(OneDimensionalMoveItem::RightAnchor);
    m_topCamera->setZValue(100);
    addItem(m_topCamera);
    m_topCamera->setPos(0, 50);
    // Cleared so that the user cannot drag the top view's camera; drawCamera sets the flag again
    // just while it places the item.
    m_topCamera->setFlag(QGraphicsItem::ItemIsMovable, false);

    m_heightLine = new LineItem;
    m_heightLine->setZValue(90);
    addItem(m_heightLine);
}

void InstallWidgetScene::initAnchorItems()
{
    const auto newAnchor = [this](double z) {
        auto *anchor = new OneDimensionalMoveItem(AnchorPicture);
        anchor->setHoverPixmap(AnchorHoverPicture);
        anchor->setSize(8, 8);
        anchor->setZValue(z);
        addItem(anchor);
        return anchor;
    };
    m_nearPoint = newAnchor(95);
    // One step above the other anchors: at object height 0 the marker and the far object share one
    // position, and the marker lies on top. mousePressEvent tests them in the same order.
    m_distanceMarker = newAnchor(96);
    m_farObject = newAnchor(95);
    // The near point stays hidden and serves as a stored position: drawNearObject sets it, and the
    // bands and range dimensions read it.
    m_nearPoint->hide();

    m_distanceMarker->setDirection(OneDimensionalMoveItem::Horizontal, 0);
    m_distanceMarker->setLimit(true, 0, 99999 / m_xScale);
    m_farObject->setDirection(OneDimensionalMoveItem::Vertical, 0);
}

void InstallWidgetScene::initLineItems()
{
    m_upperEdgeLine = new LineItem;
    m_lowerEdgeLine = new LineItem;
    m_axisLine = new LineItem;
    m_topUpperLine = new LineItem;
    m_topLowerLine = new LineItem;
    for (LineItem *line :
         {m_upperEdgeLine, m_lowerEdgeLine, m_axisLine, m_topUpperLine, m_topLowerLine}) {
        line->setZValue(90);
        addItem(line);
    }
}

void InstallWidgetScene::initEffectItems()
{
    // As children of the clip areas these are cut at the drawable edge. The areas change their
    // rectangles but stay at (0, 0), so child positions equal scene positions. The blind triangle
    // is added to the scene itself and is not clipped.
    m_sideBand = new ImageEffectItem(m_sideArea);
    m_topBand = new ImageEffectItem(m_topArea);
    m_thermalPolygon = new PolygonItem(m_sideArea);
    m_blindTriangle = new TriangleItem;
    addItem(m_blindTriangle);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(m_sideBand),
                                static_cast<QGraphicsItem *>(m_topBand),
                                static_cast<QGraphicsItem *>(m_thermalPolygon),
                                static_cast<QGraphicsItem *>(m_blindTriangle)})
        item->setZValue(65);
    m_blindTriangle->hide();
}

void InstallWidgetScene::initSectorItems()
{
    m_tiltSector = new SectorItem;
    m_hFovSector = new SectorItem;
    for (SectorItem *sector : {m_tiltSector, m_hFovSector}) {
        sector->setZValue(80);
        addItem(sector);
    }
}

void InstallWidgetScene::initSegmentItems()
{
    m_topRangeSegment = new SegmentItem;
    m_sideRangeSegment = new SegmentItem;
    m_heightSegment = new SegmentItem;
    m_heightSegment->setVertical(true);
    // The turn makes the text run upwards along the object. It also means that offsets in this
    // item's own coordinates are turned, which arrangeLabels has to allow for.
    m_heightSegment->setRotation(-90);
    for (SegmentItem *segment : {m_topRangeSegment, m_sideRangeSegment, m_heightSegment}) {
        // The numbers lie on top of everything: 105 against 100 for the cameras, 95 and 96 for the
        // anchors, 90 for lines, 80 for sectors, 70 for axes and 65 for bands.
        segment->setZValue(105);
        addItem(segment);
    }
}

void InstallWidgetScene::initFishEyeItems()
{
    m_circleEffect = new CircleEffectItem(m_topArea);
    m_rectEffect = new RectEffectItem(m_sideArea);
    // A z value orders siblings within one parent, so 0 ranks these against the bands in the same
    // area and not against the axes or cameras.
    m_circleEffect->setZValue(0);
    m_rectEffect->setZValue(0);
    m_circleEffect->hide();
    m_rectEffect->hide();
}

void InstallWidgetScene::watchGrabs(QGraphicsItem *handle)
{
    handle->installSceneEventFilter(m_grabWatcher);
}

// ---------------------------------------------------------------------------
// Inputs

void InstallWidgetScene::relayout()
{
    if (!m_sideAxis)
        return;
    layoutAxes();
    // The member is passed to itself: the assignment changes nothing, and the call redraws with
    // values that are already in the unit shown.
    setDrawingParameter(m_drawingParameter);
}

void InstallWidgetScene::setDrawingParameter(const DrawingParameter &parameter)
{
    // Unlike setParameters this converts nothing, so the lengths must already be in the unit
    // shown.
    m_drawingParameter = parameter;
    sanitize(&m_drawingParameter);
    drawScene();
}

void InstallWidgetScene::setParameters(const DrawingParameter &drawingParameter,
                                       const CameraItem &cameraItem,
                                       const InstallationParameter &installationParameter,
                                       const CustomizedLensItem &lensItem,
                                       const FieldOfViewParameter &fieldOfViewParameter)
{
    m_drawingParameter = drawingParameter;
    m_cameraItem = cameraItem;
    m_installationParameter = installationParameter;
    m_lensItem = lensItem;
    m_fieldOfViewParameter = fieldOfViewParameter;
    // A value that is not a number would poison every coordinate derived from it.
    sanitize(&m_drawingParameter);
    sanitize(&m_fieldOfViewParameter);
    // The records arrive in metres, so they are converted on every call while feet are shown: a
    // height of 3 becomes about 9.84. The installation and lens records are stored as received.
    if (m_measureSystem == British)
        convertUnits(British);
}

void InstallWidgetScene::setMeasureSystem(MeasureSystem type)
{
    // Conversion happens on a real change of unit only. Asking for feet twice must not multiply
    // the lengths by 3.28 twice.
    if (m_measureSystem == Metric && type == British) {
        convertUnits(British);
        m_measureSystem = British;
    } else if (m_measureSystem == British && type == Metric) {
        convertUnits(Metric);
        m_measureSystem = Metric;
    }
    drawScene();
}

void InstallWidgetScene::convertUnits(MeasureSystem target)
{
    // An unexpected target returns before the loops, so this initial 0 never multiplies the stored
    // lengths. The method does not know which unit the values are in; callers make sure it is the
    // other one.
    double factor = 0;
    if (target == British)
        factor = FeetPerMetre;
    else if (target == Metric)
        factor = MetresPerFoot;
    else
        return;

    DrawingParameter &d = m_drawingParameter;
    // Tilt and both fields of view are angles and stay out of the list.
    for (double *value : {&d.cameraHeight, &d.objectDistance, &d.objectHeight,
                          &d.confirmDistance, &d.recognizeDistance, &d.monitorDistance})
        *value *= factor;

    FieldOfViewParameter &f = m_fieldOfViewParameter;
    // The product is formed in double and then narrowed, so the float fields are rounded once per
    // conversion.
    for (float *value :
         {&f.detectionMaxDistance, &f.detectionMaxDistance2, &f.recognitionMaxDistance,
          &f.recognitionMaxDistance2, &f.identificationMaxDistance,
          &f.identificationMaxDistance2, &f.blindDistance, &f.objectDistance, &f.objectHeight,
          &f.objectWidth, &f.eagleEyeBlindRadius})
        *value = float(double(*value) * factor);
}

// ---------------------------------------------------------------------------
// Redraw

void InstallWidgetScene::drawScene()
{
    if (!m_sideAxis)
        return;
    const int shapeId = m_cameraItem.shapeId;
    // Visibility is settled first because drawImageEffectCommon may hide the bands again when
    // there is no stretch to fill, and arrangeLabels skips hidden items.
    updateItemVisibility();
    // The scale has to be fixed before anything is placed. Thermal cameras pass a longer extent,
    // so that their detection range fits the axis as well as the object.
    drawAxis(shapeId == ThermalCamera ? thermalAxisExtent() : m_drawingParameter.objectDistance,
             m_drawingParameter.cameraHeight);
    // From here each step feeds the next: the sight lines start at the camera's drawn position,
    // the bands lie between the near point and the far object, and the dimensions measure between
    // the near point and the marker. Labels come last, when the things they must avoid have been
    // placed.
    drawCamera();
    drawRemoteObject();
    drawSightLines();
    drawNearObject();
    drawImageEffect(shapeId);
    drawAngleSectors();
    drawDimensions();
    drawBlindTriangle();
    arrangeLabels();
    update(sceneRect());
}

void InstallWidgetScene::updateItemVisibility()
{
    const int shapeId = m_cameraItem.shapeId;
    const bool fishEye = shapeId == FishEyeCamera;
    const bool thermal = shapeId == ThermalCamera;
    // The casts give the initializer list a single element type, as the items are of different
    // classes.
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(m_upperEdgeLine),
                                static_cast<QGraphicsItem *>(m_lowerEdgeLine),
                                static_cast<QGraphicsItem *>(m_axisLine),
                                static_cast<QGraphicsItem *>(m_topUpperLine),
                                static_cast<QGraphicsItem *>(m_topLowerLine),
                                static_cast<QGraphicsItem *>(m_topBand),
                                static_cast<QGraphicsItem *>(m_heightLine),
                                static_cast<QGraphicsItem *>(m_tiltSector),
                                static_cast<QGraphicsItem *>(m_hFovSector)})
        item->setVisible(!fishEye);
    // For thermal cameras the polygon replaces the side band, while the top band is still used.
    m_sideBand->setVisible(!fishEye && !thermal);
    m_thermalPolygon->setVisible(thermal);
    m_blindTriangle->setVisible(shapeId == EagleEyeCamera);
    m_circleEffect->setVisible(fishEye);
    m_rectEffect->setVisible(fishEye);
}

int InstallWidgetScene::sceneWidth() const
{
    // The fraction is dropped, and layout formulas such as h / 2 - 70 then divide whole numbers:
    // 601.8 becomes 601, and half of it 300.
    return int(sceneRect().width());
}

int InstallWidgetScene::sceneHeight() const
{
    return int(sceneRect().height());
}

QSize InstallWidgetScene::firstViewSize() const
{
    const QList<QGraphicsView *> sceneViews = views();
    // Without an attached view the scene's own size stands in, so the thermal bands can still be
    // computed.
    if (sceneViews.isEmpty())
        return QSize(sceneWidth(), sceneHeight());
    return QSize(sceneViews.first()->width(), sceneViews.first()->height());
}

bool InstallWidgetScene::hasScale() const
{
    // Lengths are divided by these scales, and a value near zero would send coordinates towards
    // infinity.
    if (std::fabs(m_xScale) < 1e-6 || std::fabs(m_yScale) < 1e-6) {
        qCDebug(quorvelDebug) << "m_xScale or m_yScale is equal 0";
        return false;
    }
    return true;
}

double InstallWidgetScene::cameraSceneHeight() const
{
    // Read from the item and not from the stored height, so it follows a drag and respects the
    // drag limit. The sign turns it into a height above the ground.
    return -m_camera->y();
}

bool InstallWidgetScene::isFishEye() const
{
    return m_cameraItem.shapeId == FishEyeCamera;
}

void InstallWidgetScene::layoutAxes()
{
    // With a scene of 800 x 600 the side axis is 660 long and 230 high, and the top axis lies at y
    // = (300 + 20) / 2 = 160.
    const int w = sceneWidth();
    const int h = sceneHeight();
    // A view too small for an axis shows none rather than one pointing backwards.
    m_sideAxis->setAxis(std::max(0, w - 140), std::max(0, h / 2 - 70));
    m_sideAxis->setPos(0, 0);
    m_topAxis->setAxis(std::max(0, w - 140), 0);
    m_topAxis->setPos(0, (h / 2 + 20) / 2);
    m_sideArea->setRect(sideViewArea(w, h));
    m_topArea->setRect(topViewArea(w, h));
}

// Finds one scale for both directions in two passes, first for the distance and then for the
// camera height. The horizontal search starts again from 0.1, so it can also shrink the scale
// after a far object has come closer. Past the pressed test each way out calls updateDragLimits,
// because those limits are in scene units.
void InstallWidgetScene::drawAxis(double xValue, double /*yValue*/)
{
    // The scale never changes under the pointer during a drag.
    if (m_mousePressed)
        return;
    qCDebug(quorvelDebug) << "vvv drawAxis(xValue)" << xValue;
    qCDebug(quorvelDebug) << "vvv drawAxis(oldXScale)" << m_xScale;
    layoutAxes();

    // Both axes must have the new scale before the vertical pass reads the last y label, since
    // that label depends on it.
    const auto applyScale = [this](double scale) {
        m_xScale = m_yScale = scale;
        for (AxisItem *axis : {m_sideAxis, m_topAxis}) {
            axis->setXScale(scale);
            axis->setYScale(scale);
        }
        m_topBand->setScale(scale);
        layoutAxes();
    };

    // Horizontal fit: keep the scale while the distance lies in the last two
    // thirds of the labelled axis. An axis too short for a second label still
    // fits the distance into what is drawable.
    const int lastX = m_sideAxis->lastXLabelValue();
    int nx = 0;
    bool keep = false;
    if (lastX != 0) {
        // The label's value divided by the scale is its place on the axis: 60 at scale 0.1 lies
        // 600 units out.
        nx = int(lastX / m_sideAxis->xScale());
        // With a last label of 60, distances above 20 and below 60 keep the scale; 20 or less and
        // 60 or more fit it anew. Small changes of distance therefore do not make the drawing
        // jump.
        keep = xValue > lastX / 3 && lastX - xValue >= 1e-6;
    } else {
        // At least 1, so that a very narrow scene still gives fitScale a span to work with.
        nx = std::max(1, sceneWidth() - 140);
        const double reach = nx * m_xScale;
        keep = xValue > reach / 3 && reach - xValue >= 1e-6;
    }
    if (!keep)
        applyScale(fitScale(xValue, nx, 0.1));

    // Vertical fit: only ever enlarges. A view too low for a second label
    // fits the camera into the drawable height, so it never sits above it.
    const double H = m_drawingParameter.cameraHeight;
    const int lastY = m_sideAxis->lastYLabelValue();
    int ny = 0;
    if (lastY != 0) {
        // A height equal to the last label is not below it and goes on to the fit.
        if (lastY > H) {
            updateDragLimits();
            return;
        }
        ny = int(lastY / m_sideAxis->yScale());
    } else {
        ny = std::max(1, sceneHeight() / 2 - 70);
        if (H <= ny * m_yScale) {
            updateDragLimits();
            return;
        }
    }
    // The search starts from the horizontal result, so the distance still fits afterwards. From
    // 0.1, a height of 50 in 200 units needs 0.3: 50 / 0.2 = 250 is too long, 50 / 0.3 = 167 fits.
    applyScale(fitScale(H, ny, m_xScale));
    updateDragLimits();
}

void InstallWidgetScene::updateDragLimits()
{
    // The height box allows 50 m, so the drag does too, in the unit shown.
    const double maxHeight = metresInUnit(MaxCameraHeightMetres, m_measureSystem) / m_yScale;
    // Upwards is negative, so the height limit is the lower bound: 50 m at scale 0.1 is y = -500.
    // With a fish-eye camera the two handles bound each other: the camera stays at or above the
    // object's top, and the object at or below the camera.
    if (isFishEye()) {
        m_camera->setLimit(true, -maxHeight,
                           std::min(0.0, -m_drawingParameter.objectHeight / m_yScale));
        m_farObject->setLimit(true, -m_drawingParameter.cameraHeight / m_yScale, 0);
    } else {
        m_camera->setLimit(true, -maxHeight, 0);
        m_farObject->setLimit(true, -99999 / m_yScale, 0);
    }
}

void InstallWidgetScene::drawCamera()
{
    const bool fishEye = isFishEye();
    const QString picture = fishEye ? FishEyePicture : CameraPicture;
    for (OneDimensionalMoveItem *camera : {m_camera, m_topCamera}) {
        camera->setPixmap(picture);
        camera->setHoverPixmap(picture);
    }
    m_camera->setRotateItemVisible(!fishEye);
    m_camera->setAnchor(fishEye ? OneDimensionalMoveItem::CentreAnchor
                                : OneDimensionalMoveItem::RightAnchor);

    const double H = m_drawingParameter.cameraHeight;
    // A height of 6 at scale 0.1 gives y = -60. drawAxis has already renewed the drag limits for
    // the current scale, so the position is set against the right bounds.
    m_camera->setPos(0, -H / m_yScale);
    // Qt turns clockwise for positive angles, so a positive tilt points the right-facing camera
    // downwards.
    m_camera->setRotation(m_drawingParameter.tilt);
    qCDebug(quorvelDebug) << "vvv drawCamera(m_yScale)" << m_yScale;
    qCDebug(quorvelDebug) << "vvv drawCamera(cameraHeight)" << H / m_yScale;
    qCDebug(quorvelDebug) << "vvv drawCamera" << m_camera->pos();

    // The flag is on just for the move in code and goes off again, which keeps the mouse from
    // moving this camera.
    m_topCamera->setFlag(QGraphicsItem::ItemIsMovable, true);
    m_topCamera->setPos(m_topAxis->pos());
    m_topCamera->setFlag(QGraphicsItem::ItemIsMovable, false);

    // Ends where the picture is, also when the drag limit holds it back.
    m_heightLine->clear();
    m_heightLine->addLine(LineParameter(QPointF(-100, m_camera->y()), m_camera->pos(),
                                        QColor(22, 102, 127), Qt::DashLine, 1));
}

void InstallWidgetScene::drawRemoteObject()
{
    // Both positions below are divisions by a scale; without a usable one the items stay where
    // they were.
    if (!hasScale())
        return;
    const double x = m_drawingParameter.objectDistance / m_xScale;
    m_distanceMarker->setPos(x, 0);
    qCDebug(quorvelDebug) << "drawRemoteObject" << x;
    // The object stands where the marker is drawn.
    const double markerX = m_distanceMarker->x();
    const double objectHeight = m_drawingParameter.objectHeight;
    // The handle's fixed x has to follow the marker before the position is set, since the object
    // moves on a vertical line through it.
    m_farObject->setDirection(OneDimensionalMoveItem::Vertical, markerX);
    // A zero or negative height puts the handle on the ground line.
    m_farObject->setPos(markerX, objectHeight > 0 ? -objectHeight / m_yScale : 0);
}

void InstallWidgetScene::drawSightLines()
{
    const int w = sceneWidth();
    const int h = sceneHeight();
    const double tilt = m_drawingParameter.tilt;
    const double halfV = m_drawingParameter.verticalFov / 2;
    const double camH = cameraSceneHeight();
    // The geometry works with y upwards, so the start is a positive height and results pass
    // through flipY before they are drawn.
    const QPointF camera(0, camH);
    // A camera above the drawable area (dragged at a frozen scale) keeps its
    // lines: the area reaches up to it.
    const double xMin = -100, xMax = w - 140, yMin = 0, yMax = std::max<double>(h / 2 - 70, camH);

    // The tilt is negated because angles here run counter-clockwise. The axis is drawn through the
    // camera to both borders, since the tilt arc is measured on its backward side; the edges below
    // are rays to the front. Fewer than two points leave no line to draw.
    const QVector<QPointF> axis = lineRectIntersections(camera, -tilt, xMin, xMax, yMin, yMax);
    m_axisLine->clear();
    if (axis.size() == 2)
        m_axisLine->addLine(LineParameter(flipY(axis.at(0)), flipY(axis.at(1)),
                                          QColor(22, 102, 102, 127), Qt::DashLine, 1));

    const auto drawEdge = [&](LineItem *line, const QPointF &start, double angle,
                              const QRectF &area) {
        // Upward frame: area.top() is the lower y.
        const QVector<QPointF> points = lineRectIntersections(
            start, angle, area.left(), area.right(), area.top(), area.bottom());
        // The intersections belong to the whole line, and rayEnd picks the one in the viewing
        // direction. If it finds none, the line stays cleared.
        QPointF end;
        line->clear();
        if (rayEnd(points, start, angle, &end))
            line->addLine(
                LineParameter(flipY(start), flipY(end), SightLineColor, Qt::DashLine, 1));
    };
    const QRectF sideArea(QPointF(xMin, yMin), QPointF(xMax, yMax));
    // With a tilt of 30 and a vertical field of view of 40 degrees the edges run at -10 and -50
    // degrees.
    drawEdge(m_upperEdgeLine, camera, -tilt + halfV, sideArea);
    drawEdge(m_lowerEdgeLine, camera, -tilt - halfV, sideArea);

    // The top view's edges stay in the top view, below the side view's ground line.
    const QRectF topView = topViewArea(w, h);
    // Flipped into the upward frame, scene y from 0 down to the area's bottom becomes the range
    // from -bottom to 0.
    const QRectF topArea(QPointF(-100, -topView.bottom()), QPointF(w - 140, 0));
    const QPointF topCamera = flipY(m_topCamera->pos());
    const double halfH = m_drawingParameter.horizontalFov / 2;
    drawEdge(m_topUpperLine, topCamera, halfH, topArea);
    drawEdge(m_topLowerLine, topCamera, -halfH, topArea);
}

// Finds where the lower sight edge meets the ground and sets the near point on that edge at the
// near object's height. The result is the start of the visible stretch for the bands and the range
// dimensions.
void InstallWidgetScene::drawNearObject()
{
    if (std::fabs(m_yScale) < 1e-6) {
        qCDebug(quorvelDebug) << "InstallWidgetScene m_yScale == 0";
        return;
    }
    const int w = sceneWidth();
    const int h = sceneHeight();
    const double camH = cameraSceneHeight();
    const double nearH = m_drawingParameter.nearObjectHeight / m_yScale;
    const double angle = -m_drawingParameter.tilt - m_drawingParameter.verticalFov / 2;
    const QVector<QPointF> points = lineRectIntersections(
        QPointF(0, camH), angle, -100, w - 140, 0, std::max<double>(h / 2 - 70, camH));
    if (points.size() != 2) {
        // The negative x is a signal: drawDimensions and drawImageEffectCommon take it to mean
        // that there is no visible stretch and hide their items.
        m_nearPoint->setPos(-1, 0);
        m_nearPoint->hide();
        return;
    }

    bool found = false;
    double x = 0;
    for (const QPointF &p : points) {
        // The line also runs backwards from the camera, so a ground hit counts only in front of
        // it.
        if (isZero(p.y()) && p.x() > 0) {
            found = true;
            x = p.x();
            break;
        }
    }
    // The fallback needs a ray that runs forwards and down. From a height of 100 at -5 degrees it
    // reaches the ground at 100 / tan 5 = 1143, perhaps far outside the view. The small thresholds
    // keep the division away from zero, and MaxCoordinate caps very flat rays.
    const double radians = angle * M_PI / 180;
    if (!found && std::cos(radians) > 1e-9 && std::sin(radians) < -1e-9) {
        // The lower edge meets the ground beyond the drawable area: the
        // visible ground starts there, not at the camera's foot.
        found = true;
        x = std::min(camH * std::cos(radians) / -std::sin(radians), MaxCoordinate);
    }
    if (!found) {
        // An edge pointing straight down or backwards ends here: the ground is visible from the
        // camera's foot on, so the stretch starts at 0.
        m_nearPoint->setPos(0, 0);
        m_nearPoint->hide();
        return;
    }

    // Similar triangles give the place where the edge is still at the near object's height: with
    // the camera at 100, the near height 20 and the ground hit at 200, it is 80 / 100 * 200 = 160.
    double nearX = 0;
    if (isZero(x))
        nearX = 0;
    else if (isZero(camH)) // a camera on the ground: no blind stretch to scale
        nearX = std::max(0.0, m_distanceMarker->x());
    else
        nearX = (camH - nearH) / camH * x;
    m_nearPoint->setPos(nearX, -nearH);
}

void InstallWidgetScene::drawAngleSectors()
{
    const Sector tilt = tiltSector(m_drawingParameter.tilt);
    m_tiltSector->setSector(tilt.start, tilt.span, tilt.text);
    // The drawn position is used, so the arc stays on the camera even when a drag limit holds it.
    m_tiltSector->setPos(m_camera->pos());

    Sector half;
    if (halfFovSector(m_drawingParameter.horizontalFov, &half))
        m_hFovSector->setSector(half.start, half.span, half.text);
    m_hFovSector->setPos(m_topCamera->pos());
}

void InstallWidgetScene::drawDimensions()
{
    const double objectHeight = m_drawingParameter.objectHeight;
    const double hObj = objectHeight / m_yScale;
    m_heightSegment->setSegment(hObj, lengthText(objectHeight));
    // The dimension stands 6 units to the right of the object and is centred on half its height.
    m_heightSegment->setPos(m_distanceMarker->x() + 6, -hObj / 2);
    m_heightSegment->setVisible(!(isZero(hObj) || hObj < 0));

    const double n = m_nearPoint->x();
    const double d = m_distanceMarker->x();
    // The object has to lie beyond the near point, and a near point at -1 means that there is no
    // visible stretch.
    const bool visible = d > n && n >= 0;
    if (visible) {
        const double length = d - n;
        // Measured between the drawn positions and turned back into the unit shown: 600 and 100 at
        // scale 0.1 give 50.0.
        const QString text = lengthText(length * m_xScale);
        m_sideRangeSegment->setSegment(length, text);
        m_topRangeSegment->setSegment(length, text);
        m_sideRangeSegment->setPos((d + n) / 2, 15);
        m_topRangeSegment->setPos((d + n) / 2, m_topCamera->y() - 15);
    }
    m_sideRangeSegment->setVisible(visible);
    m_topRangeSegment->setVisible(visible);
}

void InstallWidgetScene::drawBlindTriangle()
{
    if (m_cameraItem.shapeId != EagleEyeCamera)
        return;
    const double camH = cameraSceneHeight();
    const double radius = m_fieldOfViewParameter.eagleEyeBlindRadius;
    const double r = radius / m_xScale;
    // Sizes and points are in scene units, while setValue gets the radius in the unit shown. The
    // triangle itself stays at (0, 0), so its corners, the camera, its foot and the radius on the
    // ground, are scene coordinates.
    m_blindTriangle->setSize(2 * r, camH);
    m_blindTriangle->setValue(radius);
    m_blindTriangle->setPoints({QPointF(0, -camH), QPointF(0, 0), QPointF(r, 0)});
}

// The numbers on light patches (ranges, heights, angles) are painted over the
// others; each is moved up or down by whole lines until it covers no axis
// label, zone label or number placed before it.
void InstallWidgetScene::arrangeLabels()
{
    QVector<QRectF> taken;
    // Collects in scene coordinates, because the labels belong to items with different positions
    // and rotations. Labels of hidden items block nothing.
    const auto takeAll = [&taken](const QGraphicsItem *item, const QVector<QRectF> &rects) {
        if (!item->isVisible())
            return;
        for (const QRectF &rect : rects)
            taken.append(item->mapRectToScene(rect));
    };
    takeAll(m_sideAxis, m_sideAxis->labelRects());
    takeAll(m_topAxis, m_topAxis->labelRects());
    takeAll(m_sideBand, m_sideBand->labelRects());
    takeAll(m_topBand, m_topBand->labelRects());
    takeAll(m_blindTriangle, {m_blindTriangle->labelRect()});

    const auto place = [&taken](QGraphicsItem *item, const QRectF &ownRect,
                                const std::function<void(const QPointF &)> &setOffset) {
        if (!item->isVisible() || ownRect.isEmpty())
            return;
        const QRectF rect = item->mapRectToScene(ownRect);
        // One step is the label's height plus 1, so a moved label clears the line it left.
        const qreal shift = LabelPlacement::freeShift(rect, taken, rect.height() + 1, 3);
        const QPointF centre = rect.center();
        // The offset is wanted in the item's own coordinates. The height dimension is turned by
        // -90 degrees, so 10 down in the scene is (-10, 0) there; mapping two points and
        // subtracting leaves the turn and drops the position.
        setOffset(item->mapFromScene(centre + QPointF(0, shift)) - item->mapFromScene(centre));
        // The rectangle is recorded where the label ends up, so labels placed later avoid it.
        // Order is therefore priority: ranges, height, then angles.
        taken.append(rect.translated(0, shift));
    };
    for (SegmentItem *segment : {m_sideRangeSegment, m_topRangeSegment, m_heightSegment}) {
        // Back to the home position before measuring, or the shifts would add up from one redraw
        // to the next.
        segment->setLabelOffset(QPointF());
        place(segment, segment->labelRect(),
              [segment](const QPointF &offset) { segment->setLabelOffset(offset); });
    }
    for (SectorItem *sector : {m_tiltSector, m_hFovSector}) {
        sector->setLabelOffset(QPointF());
        place(sector, sector->labelRect(),
              [sector](const QPointF &offset) { sector->setLabelOffset(offset); });
    }
}

void InstallWidgetScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    // With an infinite right or bottom edge the loops below would not end.
    if (!std::isfinite(rect.left()) || !std::isfinite(rect.right()) || !std::isfinite(rect.top())
        || !std::isfinite(rect.bottom()))
        return;
    painter->save();
    painter->setPen(QColor("#f5f5f5"));
    painter->setBrush(Qt::NoBrush);
    // Without smoothing the thin lines stay crisp and do not spread over two pixel rows.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double step = 20;
    // The start is rounded up to a multiple of 20, so partial repaints meet the same grid: a left
    // edge of 33 starts at 40, and -33 at -20.
    for (double x = std::ceil(rect.left() / step) * step; x <= rect.right(); x += step)
        painter->drawLine(QLineF(x, rect.top(), x, rect.bottom()));
    for (double y = std::ceil(rect.top() / step) * step; y <= rect.bottom(); y += step)
        painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    painter->restore();
}

// ---------------------------------------------------------------------------
// Pixel-density bands

void InstallWidgetScene::drawImageEffect(int shapeId)
{
    // Shapes other than these two use the common bands, among them the eagle-eye camera, whose
    // triangle is drawn separately.
    if (shapeId == FishEyeCamera)
        drawImageEffectFishEye();
    else if (shapeId == ThermalCamera)
        drawImageEffectThermal();
    else
        drawImageEffectCommon();
}

void InstallWidgetScene::drawImageEffectCommon()
{
    if (!hasScale())
        return;
    m_topBand->setShowText(false);
    const QPointF n = m_nearPoint->pos();
    const QPointF f = m_farObject->pos();
    // There is nothing to fill when the near point is at or beyond the object, or when it carries
    // the -1 of drawNearObject. updateItemVisibility shows the bands again at the next redraw.
    if (n.x() >= f.x() || n.x() < 0) {
        m_sideBand->hide();
        m_topBand->hide();
        return;
    }
    const double c = m_drawingParameter.confirmDistance / m_xScale;
    const double r = m_drawingParameter.recognizeDistance / m_xScale;
    const double m = m_drawingParameter.monitorDistance / m_xScale;

    const double start = n.x();
    // The side band reaches from the near point's height to the top of the object and is equally
    // high at both ends.
    const double bandHeight = std::fabs(f.y() - n.y());
    const double length = std::fabs(f.x() - start);
    m_sideBand->setGeometry(bandHeight, bandHeight, length);
    qCDebug(quorvelDebug) << "nearPoint.x()" << n.x() << "remotePoint.x()" << f.x() << "confirmPos" << c
             << "recognizePos" << r << "monitorPos" << m;
    fillSideBandZones(m_sideBand, start, f.x(), c, r, m, bandHeight);
    // Placed at its left end, halfway between the two heights, so it extends evenly above and
    // below.
    m_sideBand->setPos(start, (f.y() + n.y()) / 2);
    m_sideBand->show();

    const double s = topSlope(m_drawingParameter.horizontalFov);
    // The top band widens with the distance from the camera: at slope 1 a stretch from 50 to 200
    // is 100 wide at its start and 400 at its end.
    m_topBand->setGeometry(std::fabs(start) * s * 2, std::fabs(f.x()) * s * 2, length);
    fillTopBandZones(m_topBand, start, f.x(), c, r, m, s);
    m_topBand->setPos(start, m_topCamera->y());
    m_topBand->show();
}

void InstallWidgetScene::fillSideBandZones(ImageEffectItem *item, double start, double end,
                                           double confirm, double recognize, double monitor,
                                           double height)
{
    fillBandZones(item, start, end, confirm, recognize, monitor, [height](const ZoneSpan &span) {
        return EffectZone(height, height, span.from, span.to);
    });
}

void InstallWidgetScene::fillTopBandZones(ImageEffectItem *item, double start, double end,
                                          double confirm, double recognize, double monitor,
                                          double slope)
{
    // Spans count from the band's start, but the width depends on the distance from the camera, so
    // start is added back. With start 50, slope 0.5 and a span from 0 to 100 the widths are 50 and
    // 150.
    const auto zoneOf = [start, slope](const ZoneSpan &span) {
        return EffectZone((start + span.from) * slope * 2, (start + span.to) * slope * 2, span.from,
                          span.to);
    };
    fillBandZones(item, start, end, confirm, recognize, monitor, zoneOf);
}

void InstallWidgetScene::drawImageEffectFishEye()
{
    // Cleared before the scale test, so rings from an earlier setting do not remain when nothing
    // can be drawn.
    m_rectEffect->clear();
    m_circleEffect->clear();
    if (!hasScale())
        return;
    const FieldOfViewParameter &f = m_fieldOfViewParameter;
    const QVector<FishEyeStep> steps = fishEyeSteps(
        f.detectionMaxDistance, f.recognitionMaxDistance, f.identificationMaxDistance,
        f.detectionMaxDistance2, f.recognitionMaxDistance2, f.identificationMaxDistance2,
        m_drawingParameter.objectDistance);
    for (const FishEyeStep &step : steps) {
        // False means that the ring reached the object distance; further rings would lie beyond
        // it.
        if (!addFishEyeRing(step.from, step.to, step.colourIndex))
            break;
    }
    m_circleEffect->setPos(m_topCamera->pos());
    // Raised by half its height, so that the rectangles stand on the ground line and are not
    // centred on it.
    m_rectEffect->setPos(0, -m_rectEffect->firstHeight() / 2);
}

bool InstallWidgetScene::addFishEyeRing(double from, double to, int colourIndex)
{
    const QString colour = fishEyeColour(colourIndex);
    const double far = m_drawingParameter.objectDistance;
    const double height = m_drawingParameter.objectHeight / m_yScale;
    // All three distances are in model units here. For an object at 20, a ring from 5 to 10 is
    // drawn whole and returns true; one from 10 to 30 is cut at 20 and returns false. A ring that
    // ends exactly at the object is complete and also returns false.
    const bool whole = far > to;
    const double end = whole ? to : far;
    m_rectEffect->addRect(RectParameter(from / m_xScale, end / m_xScale, height, colour));
    m_circleEffect->addRing(RingParameter(from / m_xScale, end / m_xScale, colour));
    return whole;
}

double InstallWidgetScene::thermalAxisExtent() const
{
    const DrawingParameter &d = m_drawingParameter;
    if (m_cameraItem.shapeId != ThermalCamera)
        return d.objectDistance;
    // The namespace has to be written out, because this member has the same name and would hide
    // the free function.
    return InstallSceneGeometry::thermalAxisExtent(d.cameraHeight, d.tilt, d.verticalFov / 2,
                                                   d.objectDistance, d.monitorDistance);
}

void InstallWidgetScene::drawImageEffectThermal()
{
    m_topBand->setShowText(true);
    const QSize view = firstViewSize();
    if (!hasScale())
        return;
    // Polygons are added one by one below, so those of the last redraw have to go first.
    m_thermalPolygon->clear();
    m_thermalPolygon->setPos(0, 0);
    m_thermalPolygon->show();

    ThermalInput input;
    input.confirm = m_drawingParameter.confirmDistance / m_xScale;
    input.recognize = m_drawingParameter.recognizeDistance / m_xScale;
    input.monitor = m_drawingParameter.monitorDistance / m_xScale;
    // The drawn height is used, so the polygons start at the picture even during a drag.
    input.height = cameraSceneHeight();
    input.tilt = m_drawingParameter.tilt;
    input.halfVfov = m_drawingParameter.verticalFov / 2;
    // Taken from the view's size, not the scene's: a view of 800 x 600 gives 280 above the ground
    // and 680 to the right.
    input.top = view.height() / 2 - 20;
    input.right = view.width() - 120;

    const ThermalBands bands = thermalBands(input);
    for (const ThermalPolygon &polygon : bands.polygons)
        m_thermalPolygon->insert(polygon.zone, polygon.points);
    // The top view ends where the side view's bands do, so both show the same reach.
    drawThermalTopView(bands.topBandEnd);
}

void InstallWidgetScene::drawThermalTopView(double far)
{
    const double s = topSlope(m_drawingParameter.horizontalFov);
    const double c = m_drawingParameter.confirmDistance / m_xScale;
    const double r = m_drawingParameter.recognizeDistance / m_xScale;
    const double m = m_drawingParameter.monitorDistance / m_xScale;
    // The band begins at the camera itself, hence width 0 at its near end and a start of 0 for the
    // zones.
    m_topBand->setGeometry(0, std::fabs(far) * s * 2, far);
    fillTopBandZones(m_topBand, 0, far, c, r, m, s);
    m_topBand->setPos(0, m_topCamera->y());
    m_topBand->show();
}

// ---------------------------------------------------------------------------
// Dragging

bool InstallWidgetScene::event(QEvent *event)
{
    // After these events a release may not arrive. endPress returns at once when nothing is
    // pressed, so an ordinary leave has no effect.
    switch (event->type()) {
    case QEvent::Leave: // the view passes its viewport's leave on
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        endPress();
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

void InstallWidgetScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Set before the base class handles the press, so the scale is already frozen when a handle
    // receives it.
    m_mousePressed = true;
    QGraphicsScene::mousePressEvent(event);
    if (!m_sideAxis)
        return;

    const QPointF p = event->scenePos();
    // The point is tested in the item's own coordinates, so a tilted camera is hit where its
    // rotated picture is.
    const auto hits = [&p](const QGraphicsItem *item) {
        return item->isVisible() && item->boundingRect().contains(item->mapFromScene(p));
    };
    // Only what the user can see can be dragged: a hidden rotate arrow
    // (fish-eye cameras) starts no rotation.
    const RotateItem *arrow = m_camera->rotateItem();
    // The order decides where handles overlap: the camera comes before its arrow, and the distance
    // marker before the far object. At object height 0 a press there therefore changes the
    // distance.
    if (hits(m_camera))
        m_dragHandle = CameraHeightHandle;
    else if (arrow && arrow->isVisible() && m_camera->isOnRotateItem(p))
        m_dragHandle = CameraAngleHandle;
    else if (hits(m_distanceMarker))
        m_dragHandle = ObjectDistanceHandle;
    else if (hits(m_farObject))
        m_dragHandle = ObjectHeightHandle;
    else
        m_dragHandle = NoHandle;
    m_dragging = m_dragHandle != NoHandle;

    if (!m_dragging
        && ((m_sideBand->isVisible() && m_sideBand->shape().contains(m_sideBand->mapFromScene(p)))
            || (m_topBand->isVisible()
                && m_topBand->shape().contains(m_topBand->mapFromScene(p)))))
        qCDebug(quorvelDebug) << "Press on ImageEffect Item";
}

void InstallWidgetScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A move without a button means the release went elsewhere.
    if (m_mousePressed && event->buttons() == Qt::NoButton)
        endPress();
    // The base class moves the grabbed handle first, and emitDraggedValue then reads its new
    // position.
    QGraphicsScene::mouseMoveEvent(event);
    if (m_dragging)
        emitDraggedValue();
}

void InstallWidgetScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Cleared before the base class releases the grab, so GrabWatcher sees no open press and does
    // not run endPress for a normal release.
    m_mousePressed = false;
    QGraphicsScene::mouseReleaseEvent(event);
    m_dragging = false;
    m_dragHandle = NoHandle;
    // The scale is free again, so the drawing is now fitted to the values stored during the drag.
    drawScene();
}

void InstallWidgetScene::endPress(bool releaseGrab)
{
    if (!m_mousePressed && !m_dragging)
        return;
    // The flags are cleared before ungrabMouse, which sends the handle an ungrab event;
    // GrabWatcher would otherwise enter this method again.
    m_mousePressed = false;
    m_dragging = false;
    m_dragHandle = NoHandle;
    // GrabWatcher passes false because the scene is already removing the grab at that moment.
    if (releaseGrab) {
        if (QGraphicsItem *grabber = mouseGrabberItem())
            grabber->ungrabMouse();
    }
    drawScene();
}

void InstallWidgetScene::emitDraggedValue()
{
    // Values stay within the input panel's ranges, in the unit shown.
    const auto inRange = [](double value, double maximum) {
        // A camera dragged to 60 m is reported as 50, and one dragged below the ground as 0.
        return std::max(0.0, std::min(value, maximum));
    };
    switch (m_dragHandle) {
    case CameraHeightHandle: {
        // The inverse of drawCamera: y = -60 at scale 0.1 is a height of 6. A result that is not
        // finite is not sent.
        const double height = -m_camera->y() * m_yScale;
        qCDebug(quorvelDebug) << "vvv cameraPosition = " << m_camera->pos();
        qCDebug(quorvelDebug) << "vvv m_yScale = " << m_yScale;
        qCDebug(quorvelDebug) << "vvv cameraHeight = " << height;
        if (std::isfinite(height))
            emit signalCameraHeightChanged(
                inRange(height, metresInUnit(MaxCameraHeightMetres, m_measureSystem)));
        break;
    }
    case ObjectDistanceHandle: {
        const double distance = m_distanceMarker->x() * m_xScale;
        qCDebug(quorvelDebug) << "mouseMoveEvent" << distance;
        if (std::isfinite(distance))
            emit signalObjectDistanceChanged(
                inRange(distance, metresInUnit(MaxObjectDistanceMetres, m_measureSystem)));
        break;
    }
    case ObjectHeightHandle: {
        const double height = -m_farObject->y() * m_yScale;
        double maximum = metresInUnit(MaxObjectHeightMetres, m_measureSystem);
        // For a fish-eye camera the object may not be reported taller than the camera's height;
        // the inner maximum keeps that bound from turning negative.
        if (isFishEye())
            maximum = std::min(maximum, std::max(0.0, m_drawingParameter.cameraHeight));
        if (std::isfinite(height))
            emit signalObjectHeightChanged(inRange(height, maximum));
        break;
    }
    case CameraAngleHandle:
        // The item's rotation can run past the panel's range; 200 degrees is reported as -160,
        // which is the same direction.
        emit signalCameraAngleChanged(tiltFromRotation(m_camera->rotation()));
        break;
    case NoHandle:
        break;
    }
}

// ---------------------------------------------------------------------------
// Read-only state

DrawingParameter InstallWidgetScene::drawingParameter() const
{
    // Lengths are in the unit shown, so in feet after a change to British, and not as they were
    // received.
    return m_drawingParameter;
}

FieldOfViewParameter InstallWidgetScene::fieldOfViewParameter() const
{
    return m_fieldOfViewParameter;
}

MeasureSystem InstallWidgetScene::measureSystem() const
{
    return m_measureSystem;
}

double InstallWidgetScene::xScale() const
{
    return m_xScale;
}

double InstallWidgetScene::yScale() const
{
    return m_yScale;
}

bool InstallWidgetScene::isMousePressed() const
{
    return m_mousePressed;
}

bool InstallWidgetScene::isDragging() const
{
    return m_dragging;
}

InstallWidgetScene::DragHandle InstallWidgetScene::dragHandle() const
{
    return m_dragHandle;
}

QPointF InstallWidgetScene::cameraPosition() const
{
    // Before initItems there is no camera and the origin is returned; the two position getters
    // below do the same for their items.
    return m_camera ? m_camera->pos() : QPointF();
}

QPointF InstallWidgetScene::distanceMarkerPosition() const
{
    return m_distanceMarker ? m_distanceMarker->pos() : QPointF();
}

QPointF InstallWidgetScene::farObjectPosition() const
{
    return m_farObject ? m_farObject->pos() : QPointF();
}
