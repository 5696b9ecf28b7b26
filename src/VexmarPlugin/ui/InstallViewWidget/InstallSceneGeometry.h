#pragma once

// The arithmetic of the side view: where lines meet the drawable area, which
// scale fits an installation, and how the pixel-density zones lie along the
// ground. Pure functions on scene units (pixels at scale 1, y growing
// upwards unless said otherwise), so tests reach them without a scene.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

namespace InstallSceneGeometry {

constexpr double FeetPerMetre = 3.2808399;
constexpr double MetresPerFoot = 0.3048;

// The input panel's ranges, in metres.
constexpr double MaxCameraHeightMetres = 50.0;
constexpr double MaxObjectDistanceMetres = 10000.0;
constexpr double MaxObjectHeightMetres = 100.0;
constexpr double MinTilt = -180.0;
constexpr double MaxTilt = 180.0;

// Slopes and coordinates beyond these are clamped: far past anything a view
// shows, small enough that painting stays exact.
constexpr double MaxSlope = 1e9;
constexpr double MaxCoordinate = 1e5;

// A length in metres in the unit shown (1 metric, any other value British).
double metresInUnit(double metres, int measureSystem);
double finiteOr(double value, double fallback);
double tanDegrees(double degrees);
// tan of an angle from the horizontal as a finite rise per unit x; a ray at
// or past the vertical rises (falls) as steeply as MaxSlope.
double riseOf(double degrees);
// A quotient as a finite slope: 0/0 is flat, x/0 as steep as MaxSlope.
double finiteSlope(double value);

// (x, y) -> (x, -y): between scene coordinates and the upward frame.
QPointF flipY(const QPointF &point);

// Where the line through start at angle degrees (counter-clockwise from +x)
// meets the closed rectangle, tested top, right, bottom, left; a corner met by
// two edges counts once. Empty when start lies outside.
QVector<QPointF> lineRectIntersections(const QPointF &start, double angle, double xMin,
                                       double xMax, double yMin, double yMax);
// Of the two points of a line through start, the one the ray at angle points
// to. False unless there are exactly two points.
bool rayEnd(const QVector<QPointF> &points, const QPointF &start, double angle, QPointF *end);

// The smallest scale start + 0.1 + 0.1 + ... (repeated addition) at which
// value fits into span scene units; start when it already fits or when value
// is not a finite number.
double fitScale(double value, double span, double start);

// A dragged camera rotation as a tilt: folded into (-270, 270) ...
double foldedRotation(double rotation);
// ... and then into the panel's range [-180, 180] with the same direction.
double tiltFromRotation(double rotation);

// Pixel-density zones along a band from a to b (scene x) for the distances
// of 500 (c), 250 (r) and 30 (m) pixels per metre; from and to are relative
// to a. keeps is set when a > b: the band keeps the zones it has.
struct ZoneSpan
{
    int zone = 0;
    double from = 0;
    double to = 0;
};
QVector<ZoneSpan> bandZones(double a, double b, double c, double r, double m, bool *keeps);

// One ring of the fish-eye drawing, model units; colourIndex 0 to 3 is
// "#0fd885", "#ffc119", "#1f95e2", "#dadada".
struct FishEyeStep
{
    double from = 0;
    double to = 0;
    int colourIndex = 3;
};
// The steps up to the object distance far, the last one cut at far. The
// distances come in pairs (near and far distance of each density; negative
// when never reached).
QVector<FishEyeStep> fishEyeSteps(double d30, double d250, double d500, double d30Far,
                                  double d250Far, double d500Far, double far);
QString fishEyeColour(int colourIndex);

// Thermal cameras: zones are polygons between the view edges and the ground.
struct ThermalInput
{
    double confirm = 0;   // c, scene x
    double recognize = 0; // r
    double monitor = 0;   // m
    double height = 0;    // D, camera height in scene units
    double tilt = 0;      // t, degrees below the horizontal
    double halfVfov = 0;  // v, degrees
    double top = 0;       // A, top of the drawable area above the ground
    double right = 0;     // B, right edge of the drawable area
};
struct ThermalPolygon
{
    int zone = 0;
    QVector<QPointF> points; // scene coordinates (y downwards)
};
struct ThermalBands
{
    int layoutCase = 0; // 'G' for a camera on the ground, else 1 to 8
    QVector<ThermalPolygon> polygons;
    double topBandEnd = 0; // scene x where the top band ends
};
ThermalBands thermalBands(const ThermalInput &input);
// max(0, slope * x + start.y)
double thermalEdgeHeight(const QPointF &start, double slope, double x);
// 3 up to c, 2 up to r, 1 up to m, else 0.
int thermalZone(double x, double c, double r, double m);
// Model units: how far the scale must reach to show the detection range too.
double thermalAxisExtent(double cameraHeight, double tilt, double halfVfov,
                         double objectDistance, double monitorDistance);

// The polygon cut to the rectangle (Sutherland-Hodgman); empty when nothing
// of it lies inside.
QVector<QPointF> clipPolygon(const QVector<QPointF> &polygon, const QRectF &rect);

// Scene areas of the two views for a scene of w x h: the side view above its
// ground line, the top view below it, centred on the top camera.
QRectF sideViewArea(int w, int h);
QRectF topViewArea(int w, int h);

// Texts
QString degreeSign();
QString angleText(double degrees); // six significant digits and the degree sign
QString lengthText(double value);  // one decimal
struct Sector
{
    double start = 0;
    double span = 0;
    QString text;
};
// The tilt arc from the backward horizontal to the backward optical axis.
Sector tiltSector(double tilt);
// Half the horizontal field of view below the top camera's axis; false for
// a negative field of view.
bool halfFovSector(double horizontalFov, Sector *sector);

} // namespace InstallSceneGeometry
