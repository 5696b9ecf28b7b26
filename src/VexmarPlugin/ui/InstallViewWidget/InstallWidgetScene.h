#pragma once

#include "DrawingParameter.h"
#include "VexmarStruct.h"

#include <QGraphicsScene>
#include <QPointF>

class AxisItem;
class CircleEffectItem;
class ImageEffectItem;
class LineItem;
class OneDimensionalMoveItem;
class PolygonItem;
class QGraphicsRectItem;
class RectEffectItem;
class SectorItem;
class SegmentItem;
class TriangleItem;
class QGraphicsSceneMouseEvent;

// The side view of an installation: the camera on its mast with its view
// edges, the ground up to the far object and, below it, the same camera seen
// from above, both coloured by pixel density. The camera, its tilt, the
// object distance and the object height can be dragged; the scene reports
// the new values in the unit shown and redraws when the panel answers.
class InstallWidgetScene : public QGraphicsScene
{
    Q_OBJECT
public:
    enum DragHandle {
        NoHandle = 0,
        CameraHeightHandle = 1,
        ObjectDistanceHandle = 2,
        ObjectHeightHandle = 4,
        CameraAngleHandle = 5
    };

    explicit InstallWidgetScene(QObject *parent = nullptr);
    ~InstallWidgetScene() override;

    // (-120, 20 - h / 2, w, h) for a view of w x h.
    void setSceneRectangle(const QRectF &rect);
    // Creates every item once; called right after the scene is set on its view.
    void initItems();
    // Lays the axes out again and redraws with the values held (after a resize).
    void relayout();
    void setDrawingParameter(const DrawingParameter &parameter);
    // Keeps copies, in feet while British units are shown; does not redraw.
    void setParameters(const DrawingParameter &drawingParameter, const CameraItem &cameraItem,
                       const InstallationParameter &installationParameter,
                       const CustomizedLensItem &lensItem,
                       const FieldOfViewParameter &fieldOfViewParameter);
    void drawScene();
    void setMeasureSystem(MeasureSystem type);

    DrawingParameter drawingParameter() const;
    FieldOfViewParameter fieldOfViewParameter() const;
    MeasureSystem measureSystem() const;
    double xScale() const;
    double yScale() const;
    bool isMousePressed() const;
    bool isDragging() const;
    DragHandle dragHandle() const;
    // Where the handles are drawn, scene coordinates.
    QPointF cameraPosition() const;
    QPointF distanceMarkerPosition() const;
    QPointF farObjectPosition() const;

signals:
    void signalCameraHeightChanged(double height);
    void signalObjectDistanceChanged(double distance);
    void signalObjectHeightChanged(double height);
    void signalObjectWidthChanged(double width);
    void signalCameraAngleChanged(double angle);

protected:
    bool event(QEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class GrabWatcher;
    friend class tst_InstallWidgetScene;

    void initAxisItems();
    void initCameraItems();
    void initAnchorItems();
    void initLineItems();
    void initEffectItems();
    void initSectorItems();
    void initSegmentItems();
    void initFishEyeItems();
    void initViewAreas();

    void updateItemVisibility();
    void layoutAxes();
    void drawAxis(double xValue, double yValue);
    void updateDragLimits();
    void drawCamera();
    void drawRemoteObject();
    void drawSightLines();
    void drawNearObject();
    void drawAngleSectors();
    void drawDimensions();
    void drawBlindTriangle();
    void arrangeLabels();

    void drawImageEffect(int shapeId);
    void drawImageEffectCommon();
    void fillSideBandZones(ImageEffectItem *item, double start, double end, double confirm,
                           double recognize, double monitor, double height);
    void fillTopBandZones(ImageEffectItem *item, double start, double end, double confirm,
                          double recognize, double monitor, double slope);
    void drawImageEffectFishEye();
    bool addFishEyeRing(double from, double to, int colourIndex);
    void drawImageEffectThermal();
    double thermalAxisExtent() const;
    void drawThermalTopView(double far);

    void convertUnits(MeasureSystem target);
    void emitDraggedValue();
    // Ends a press whose release will not come; releaseGrab false while the
    // scene is already taking the handle's grab away.
    void endPress(bool releaseGrab = true);
    void watchGrabs(QGraphicsItem *handle);

    bool hasScale() const;
    int sceneWidth() const;
    int sceneHeight() const;
    QSize firstViewSize() const;
    // The camera's drawn height above the ground, scene units: every line and
    // band starts there, also where the drag limit holds the picture back.
    double cameraSceneHeight() const;
    bool isFishEye() const;

    AxisItem *m_sideAxis = nullptr;
    AxisItem *m_topAxis = nullptr;
    OneDimensionalMoveItem *m_camera = nullptr;
    OneDimensionalMoveItem *m_topCamera = nullptr;
    OneDimensionalMoveItem *m_nearPoint = nullptr;
    OneDimensionalMoveItem *m_distanceMarker = nullptr;
    OneDimensionalMoveItem *m_farObject = nullptr;
    LineItem *m_upperEdgeLine = nullptr;
    LineItem *m_lowerEdgeLine = nullptr;
    LineItem *m_axisLine = nullptr;
    LineItem *m_topUpperLine = nullptr;
    LineItem *m_topLowerLine = nullptr;
    ImageEffectItem *m_sideBand = nullptr;
    ImageEffectItem *m_topBand = nullptr;
    PolygonItem *m_thermalPolygon = nullptr;
    LineItem *m_heightLine = nullptr;
    SectorItem *m_tiltSector = nullptr;
    SectorItem *m_hFovSector = nullptr;
    SegmentItem *m_sideRangeSegment = nullptr;
    SegmentItem *m_heightSegment = nullptr;
    SegmentItem *m_topRangeSegment = nullptr;
    CircleEffectItem *m_circleEffect = nullptr;
    RectEffectItem *m_rectEffect = nullptr;
    TriangleItem *m_blindTriangle = nullptr;
    // Bands are children of these, which clip them to their own view.
    QGraphicsRectItem *m_sideArea = nullptr;
    QGraphicsRectItem *m_topArea = nullptr;
    QGraphicsItem *m_grabWatcher = nullptr;

    double m_xScale = 0.1;
    double m_yScale = 0.1;
    DrawingParameter m_drawingParameter;
    CameraItem m_cameraItem;
    InstallationParameter m_installationParameter;
    CustomizedLensItem m_lensItem;
    FieldOfViewParameter m_fieldOfViewParameter;
    MeasureSystem m_measureSystem = Metric;
    bool m_mousePressed = false;
    bool m_dragging = false;
    DragHandle m_dragHandle = NoHandle;
};
