/*
 * Turns installation values into the shapes and texts of the install views, as free functions that
 * share no state. Calculations take heights as positive upwards, while scene points have y growing
 * downwards. For the density bands, thermalBands picks a layout from the directions of the view's
 * two edges, a builder collects one polygon per strip, and the result is cut to finite
 * coordinates. The other functions intersect lines with rectangles, fit scales, fold rotations,
 * split distances into zones and format labels.
 */
#include "InstallSceneGeometry.h"

#include "MorvaneFunctions.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace InstallSceneGeometry {

namespace {

// One tolerance serves degrees, heights and distances alike.
constexpr double Epsilon = 1e-6;

bool fuzzyZero(double value)
{
    return std::fabs(value) < Epsilon;
}

bool insideClosed(const QPointF &p, double xMin, double xMax, double yMin, double yMax)
{
    return p.x() >= xMin && p.x() <= xMax && p.y() >= yMin && p.y() <= yMax;
}

// A line through a corner meets two borders at the same point. Storing it once keeps the count at
// two, which rayEnd insists on.
void appendUnique(QVector<QPointF> *points, const QPointF &point)
{
    for (const QPointF &known : *points) {
        if (std::fabs(known.x() - point.x()) < 1e-9 && std::fabs(known.y() - point.y()) < 1e-9)
            return;
    }
    points->append(point);
}

// Scene point at height y above the ground.
QPointF at(double x, double height)
{
    return QPointF(x, -height);
}

// Collects the polygons of one thermalBands call. The zone is either worked out from the distance
// where a strip ends or given by the caller; zone 3 is the nearest and 0 the farthest.
class ThermalBuilder
{
public:
    explicit ThermalBuilder(const ThermalInput &input) : m_in(input) {}

    // A polygon whose zone follows from the distance it ends at.
    void add(double x, const QVector<QPointF> &points)
    {
        addZone(thermalZone(x, m_in.confirm, m_in.recognize, m_in.monitor), points);
    }

    void addZone(int zone, const QVector<QPointF> &points) { m_out.polygons.append({zone, points}); }

    // Adds the polygons between the lower and the upper edge over the sorted
    // stops; stops after the element equal to last when stopAtLast is set.
    template<typename Lower, typename Upper>
    void walk(QVector<double> stops, Lower lower, Upper upper, bool stopAtLast, double last)
    {
        // The edge's ground points can fall anywhere among the density limits, so the stops are
        // sorted first. With limits 4, 8 and 60 and ground points 5 and 20, the strips end at 4,
        // 5, 8 and 20, in zones 3, 2, 2 and 1.
        std::sort(stops.begin(), stops.end());
        const double D = m_in.height;
        for (int i = 0; i < stops.size(); ++i) {
            const double x = stops.at(i);
            if (i == 0) {
                // Both edges start at the camera, so the first strip is a triangle with its tip
                // there.
                add(x, {at(0, D), at(x, lower(x)), at(x, upper(x))});
            } else {
                const double p = stops.at(i - 1);
                // The corners run along the lower edge and back along the upper one, which keeps
                // the outline from crossing itself.
                add(x, {at(p, lower(p)), at(x, lower(x)), at(x, upper(x)), at(p, upper(p))});
            }
            // Past this stop both edges lie on the ground and would give only flat polygons. The
            // value must be among the stops for the walk to end here.
            if (stopAtLast && fuzzyZero(x - last))
                break;
        }
    }

    ThermalBands result() const { return m_out; }
    ThermalBands &out() { return m_out; }

private:
    ThermalInput m_in;
    ThermalBands m_out;
};

// Camera on the ground: the view fills everything from the ground to an upper edge through the
// origin. With tilt 10 and half angle 25 that edge rises by tan 15, about 0.27 per unit. Nothing
// is sorted here, so the strips join up only for confirm <= recognize <= monitor <= right.
void addCaseG(ThermalBuilder *b, const ThermalInput &in)
{
    const double u = riseOf(in.halfVfov - in.tilt);
    const double c = in.confirm, r = in.recognize, m = in.monitor, B = in.right;
    b->addZone(3, {at(0, 0), at(c, 0), at(c, u * c)});
    b->addZone(2, {at(c, 0), at(r, 0), at(r, u * r), at(c, u * c)});
    b->addZone(1, {at(r, 0), at(m, 0), at(m, u * m), at(r, u * r)});
    b->addZone(0, {at(m, 0), at(B, 0), at(B, u * B), at(m, u * m)});
    b->out().topBandEnd = B;
}

// Lower edge behind the vertical, upper edge meeting the ground at I.
void addCase1(ThermalBuilder *b, const ThermalInput &in, double P, double v)
{
    const double D = in.height;
    // P + v is the upper edge's angle from straight down. At height 3 and 70 degrees it lands at
    // about 8.24; close to 90 the tangent explodes, hence the limit.
    const double I = std::max(0.0, std::min(tanDegrees(P + v) * D, MaxCoordinate));
    // Falls evenly from D at the foot to 0 at I. The test avoids dividing by zero when the edge
    // lands at the foot.
    const auto y = [&](double x) { return I > 0 ? (I - x) * D / I : 0.0; };
    const double c = in.confirm, r = in.recognize, m = in.monitor;
    // Each limit the edge passes adds a strip, and the last one is a triangle because the edge
    // reaches the ground at I. The nesting presumes c <= r <= m.
    if (I > c) {
        b->addZone(3, {at(0, 0), at(c, 0), at(c, y(c)), at(0, D)});
        if (I > r) {
            b->addZone(2, {at(c, 0), at(r, 0), at(r, y(r)), at(c, y(c))});
            if (I > m) {
                b->addZone(1, {at(r, 0), at(m, 0), at(m, y(m)), at(r, y(r))});
                b->addZone(0, {at(m, 0), at(I, 0), at(m, y(m))});
            } else {
                b->addZone(1, {at(r, 0), at(I, 0), at(r, y(r))});
            }
        } else {
            b->addZone(2, {at(c, 0), at(I, 0), at(c, y(c))});
        }
    } else {
        b->addZone(3, {at(0, 0), at(I, 0), at(0, D)});
    }
    b->out().topBandEnd = I;
}

// Where the lower edge meets the ground in front of the camera; 0 when it
// points at or behind the vertical.
double nearGround(double P, double v, double D)
{
    // With height 3, P 45 and v 15 the edge lands at tan 30 * 3, about 1.73.
    return P - v <= 0 ? 0.0 : std::min(tanDegrees(P - v) * D, MaxCoordinate);
}

// Both edges meet the ground.
void addCase3(ThermalBuilder *b, const ThermalInput &in, double P, double v)
{
    const double D = in.height;
    const double nearX = nearGround(P, v, D);
    const double farX = std::min(tanDegrees(P + v) * D, MaxCoordinate);
    // A ground point at 0 makes this division infinite, or NaN when the height is 0 too;
    // finiteSlope turns these into a steep fall and a level line.
    const double lowerSlope = finiteSlope(-D / nearX);
    const double upperSlope = finiteSlope(-D / farX);
    const QPointF start(0, D);
    b->walk({in.confirm, in.recognize, in.monitor, nearX, farX},
            [&](double x) { return thermalEdgeHeight(start, lowerSlope, x); },
            [&](double x) { return thermalEdgeHeight(start, upperSlope, x); }, true, farX);
    b->out().topBandEnd = farX;
}

// The lower edge meets the ground, the upper one rises.
void addLowerEdgeDown(ThermalBuilder *b, const ThermalInput &in, double P, double v)
{
    // The upper edge does not come down to the ground, so the walk has no last stop: it runs
    // through all five, even those beyond the right edge. Once the lower edge has landed,
    // thermalEdgeHeight holds it at 0 and the strips stand on the ground.
    const double D = in.height;
    const double nearX = nearGround(P, v, D);
    const double lowerSlope = finiteSlope(-D / nearX);
    const double upperSlope = riseOf(v - in.tilt);
    const QPointF start(0, D);
    b->walk({in.confirm, in.recognize, in.monitor, nearX, in.right},
            [&](double x) { return thermalEdgeHeight(start, lowerSlope, x); },
            [&](double x) { return thermalEdgeHeight(start, upperSlope, x); }, false, 0);
    b->out().topBandEnd = in.right;
}

void addBothEdgesUp(ThermalBuilder *b, const ThermalInput &in, double v)
{
    // Neither edge meets the ground, so only the density limits and the right edge are stops. Tilt
    // -40 with half angle 20 gives edges rising at 20 and 60 degrees.
    const QPointF start(0, in.height);
    const double lowerSlope = riseOf(-in.tilt - v);
    const double upperSlope = riseOf(v - in.tilt);
    b->walk({in.confirm, in.recognize, in.monitor, in.right},
            [&](double x) { return thermalEdgeHeight(start, lowerSlope, x); },
            [&](double x) { return thermalEdgeHeight(start, upperSlope, x); }, false, 0);
    b->out().topBandEnd = in.right;
}

// Looking up past the vertical: from the lower edge up to the top of the area.
void addCase8(ThermalBuilder *b, const ThermalInput &in, double v)
{
    const double D = in.height, A = in.top;
    const double w = riseOf(-in.tilt - v);
    // A lower edge that does not rise never reaches the top: up to the right edge.
    double I = w > 0 ? (A - D) / w : in.right;
    // With the top at 10, the camera at 3 and a slope of 1, the lower edge reaches the top at 7. A
    // top below the camera would give a negative distance, which becomes 0.
    I = std::max(0.0, std::min(I, MaxCoordinate));
    const auto h = [&](double x) { return std::max(0.0, w * x + D); };
    const double c = in.confirm, r = in.recognize, m = in.monitor;
    if (I > c) {
        b->addZone(3, {at(0, D), at(c, h(c)), at(c, A), at(0, A)});
        if (I > r) {
            b->addZone(2, {at(c, h(c)), at(r, h(r)), at(r, A), at(c, A)});
            if (I > m) {
                b->addZone(1, {at(r, h(r)), at(m, h(m)), at(m, A), at(r, A)});
                b->addZone(0, {at(m, h(m)), at(I, A), at(m, A)});
            } else {
                b->addZone(1, {at(r, h(r)), at(I, A), at(r, A)});
            }
        } else {
            b->addZone(2, {at(c, h(c)), at(I, A), at(c, A)});
        }
    } else {
        b->addZone(3, {at(0, D), at(I, A), at(0, A)});
    }
    b->out().topBandEnd = in.right;
}

// Keeps polygons as the formulas give them unless a point lies beyond any
// view; those are cut to a bound far outside, so painting stays exact.
QVector<ThermalPolygon> bounded(const QVector<ThermalPolygon> &polygons)
{
    const QRectF bound(-MaxCoordinate, -MaxCoordinate, 2 * MaxCoordinate, 2 * MaxCoordinate);
    QVector<ThermalPolygon> result;
    for (ThermalPolygon polygon : polygons) {
        bool inside = true;
        for (const QPointF &p : polygon.points)
            inside = inside && bound.contains(p);
        if (!inside)
            polygon.points = clipPolygon(polygon.points, bound);
        // Cutting can leave nothing of a polygon that lies wholly outside; such a polygon is
        // dropped.
        if (!polygon.points.isEmpty())
            result.append(polygon);
    }
    return result;
}

} // namespace

// Only the value 1 means metres; every other one converts to feet.
double metresInUnit(double metres, int measureSystem)
{
    return measureSystem == 1 ? metres : metres * FeetPerMetre;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Near 90 degrees the result is huge but finite, and just past it the sign flips. Callers that can
// get there have to limit the result.
double tanDegrees(double degrees)
{
    return std::tan(qDegreesToRadians(degrees));
}

// An edge at or past the vertical counts as the steepest slope. The plain tangent of 95 degrees is
// about -11.4 and would turn a rising edge into a falling one.
double riseOf(double degrees)
{
    if (degrees >= 90)
        return MaxSlope;
    if (degrees <= -90)
        return -MaxSlope;
    return finiteSlope(tanDegrees(degrees));
}

double finiteSlope(double value)
{
    // NaN has to be caught first: the comparisons below would turn it into -MaxSlope.
    if (std::isnan(value))
        return 0;
    return std::max(-MaxSlope, std::min(value, MaxSlope));
}

QPointF flipY(const QPointF &point)
{
    return QPointF(point.x(), -point.y());
}

// Follows the line both ways from start, so a start inside normally gives two points and one
// outside gives none. Their order depends on the borders hit, not on the angle; rayEnd picks the
// one ahead.
QVector<QPointF> lineRectIntersections(const QPointF &start, double angle, double xMin,
                                       double xMax, double yMin, double yMax)
{
    if (!insideClosed(start, xMin, xMax, yMin, yMax))
        return {};
    // Vertical and level lines are answered directly, because the general formula needs a usable
    // slope and divides by it.
    if (fuzzyZero(angle - 90) || fuzzyZero(angle + 90))
        return {QPointF(start.x(), yMin), QPointF(start.x(), yMax)};
    if (fuzzyZero(angle) || fuzzyZero(angle - 180) || fuzzyZero(angle + 180))
        return {QPointF(xMin, start.y()), QPointF(xMax, start.y())};

    const double k = tanDegrees(angle);
    const double b = start.y() - k * start.x();
    QVector<QPointF> points;
    const QPointF top((yMax - b) / k, yMax);
    if (top.x() >= xMin && top.x() <= xMax)
        appendUnique(&points, top);
    const QPointF right(xMax, k * xMax + b);
    if (right.y() >= yMin && right.y() <= yMax)
        appendUnique(&points, right);
    const QPointF bottom((yMin - b) / k, yMin);
    if (bottom.x() >= xMin && bottom.x() <= xMax)
        appendUnique(&points, bottom);
    const QPointF left(xMin, k * xMin + b);
    if (left.y() >= yMin && left.y() <= yMax)
        appendUnique(&points, left);
    return points;
}

// Chooses the point lying farther along the angle. From (0, 0) at angle 0, (-5, 0) scores -5 and
// (10, 0) scores 10, so the latter wins. Unless there are exactly two points, end is left
// untouched.
bool rayEnd(const QVector<QPointF> &points, const QPointF &start, double angle, QPointF *end)
{
    if (points.size() != 2)
        return false;
    const double radians = qDegreesToRadians(angle);
    const QPointF direction(std::cos(radians), std::sin(radians));
    const auto reach = [&](const QPointF &p) {
        return QPointF::dotProduct(p - start, direction);
    };
    *end = reach(points.at(1)) >= reach(points.at(0)) ? points.at(1) : points.at(0);
    return true;
}

// Raises the scale in steps of 0.1 until span * scale covers the value, and never lowers it. Value
// 24.5 with span 10 and start 1 ends at about 2.5.
double fitScale(double value, double span, double start)
{
    double scale = start;
    // Writing the span test as a negation rejects NaN along with zero and negative spans.
    if (!std::isfinite(value) || !(span > 0) || !std::isfinite(start))
        return scale;
    // Far beyond the usual range jump close to the answer first; the last
    // steps are repeated additions as everywhere else.
    const double steps = (value / span - scale) / 0.1;
    // Stops two steps short, so that the loop below still makes the final approach.
    if (steps > 1e5)
        scale += (std::floor(steps) - 2) * 0.1;
    while (value > span * scale) {
        const double next = scale + 0.1;
        if (next == scale) // too large for a step of 0.1 to count
            return value / span;
        scale = next;
    }
    return scale;
}

// The result lies strictly between -270 and 270: 300 becomes -60 and -300 becomes 60, while 200
// stays 200. One direction can therefore still have two values, such as 200 and -160.
double foldedRotation(double rotation)
{
    if (!std::isfinite(rotation))
        return 0;
    double angle = std::fmod(rotation, 360.0);
    // fmod keeps the sign, as the repeated subtraction would; only exact
    // multiples of 360 differ, and they fold to 0 either way.
    if (angle <= -270)
        angle += 360;
    if (angle >= 270)
        angle -= 360;
    return angle;
}

// Shifts by a full turn to get between MinTilt and MaxTilt. It does not clamp: an angle that no
// full turn brings into the range comes out outside it.
double tiltFromRotation(double rotation)
{
    double angle = foldedRotation(rotation);
    if (angle > MaxTilt)
        angle -= 360;
    if (angle < MinTilt)
        angle += 360;
    return angle;
}

// Splits the stretch from a to b at the density limits, with spans counted from a. For a 2, b 10
// and limits 4, 8 and 60 the spans are 0 to 2 in zone 3, 2 to 6 in zone 2 and 6 to 8 in zone 1. A
// reversed stretch sets keeps and returns no spans.
QVector<ZoneSpan> bandZones(double a, double b, double c, double r, double m, bool *keeps)
{
    *keeps = a > b;
    if (*keeps)
        return {};
    // Strict on both sides, so a limit that coincides with an end does not produce an empty span.
    const auto within = [&](double x) { return a < x && x < b; };
    // The tests go from several limits inside to a single one; with c <= r <= m, the first match
    // names every limit that cuts the stretch.
    if (within(c) && within(r) && within(m))
        return {{3, 0, c - a}, {2, c - a, r - a}, {1, r - a, m - a}, {0, m - a, b - a}};
    if (within(c) && within(r))
        return {{3, 0, c - a}, {2, c - a, r - a}, {1, r - a, b - a}};
    if (within(r) && within(m))
        return {{2, 0, r - a}, {1, r - a, m - a}, {0, m - a, b - a}};
    if (within(c))
        return {{3, 0, c - a}, {2, c - a, b - a}};
    if (within(r))
        return {{2, 0, r - a}, {1, r - a, b - a}};
    if (within(m))
        return {{1, 0, m - a}, {0, m - a, b - a}};
    // No limit lies inside any more, so one zone covers the whole stretch. A limit equal to a
    // counts as passed: a 4, b 6, c 4 and r 8 give zone 2.
    if (a >= m)
        return {{0, 0, b - a}};
    if (m >= b && a >= r)
        return {{1, 0, b - a}};
    if (r >= b && a >= c)
        return {{2, 0, b - a}};
    if (c >= a)
        return {{3, 0, b - a}};
    return {};
}

QVector<FishEyeStep> fishEyeSteps(double d30, double d250, double d500, double d30Far,
                                  double d250Far, double d500Far, double far)
{
    QVector<FishEyeStep> sequence;
    // Density rises towards the middle and falls again, so the colours mirror around the densest
    // step. A negative distance marks a density that is not reached, and the next shorter sequence
    // is used.
    if (d500 >= 0 && d500Far >= 0) {
        sequence = {{0, d30, 3},          {d30, d250, 2},      {d250, d500, 1},
                    {d500, d500Far, 0},   {d500Far, d250Far, 1}, {d250Far, d30Far, 2},
                    {d30Far, far, 3}};
    } else if (d250 >= 0 && d250Far >= 0) {
        sequence = {{0, d30, 3}, {d30, d250, 2}, {d250, d250Far, 1}, {d250Far, d30Far, 2},
                    {d30Far, far, 3}};
    } else if (d30 >= 0 && d30Far >= 0) {
        sequence = {{0, d30, 3}, {d30, d30Far, 2}, {d30Far, far, 3}};
    } else {
        sequence = {{0, far, 3}};
    }

    QVector<FishEyeStep> steps;
    for (const FishEyeStep &step : sequence) {
        // Whole steps are kept until one reaches far, and that one is cut there. A step from 6 to
        // 9 with far at 7 becomes 6 to 7 and ends the list.
        if (far > step.to) {
            steps.append(step);
        } else {
            steps.append({step.from, far, step.colourIndex});
            break;
        }
    }
    return steps;
}

QString fishEyeColour(int colourIndex)
{
    // The index runs opposite to the thermal zones: 0 is the densest step, and anything outside 0
    // to 2 is grey.
    switch (colourIndex) {
    case 0:
        return QStringLiteral("#0fd885");
    case 1:
        return QStringLiteral("#ffc119");
    case 2:
        return QStringLiteral("#1f95e2");
    default:
        return QStringLiteral("#dadada");
    }
}

ThermalBands thermalBands(const ThermalInput &input)
{
    ThermalBuilder builder(input);
    const double t = input.tilt;
    const double v = input.halfVfov;
    // P is the view axis measured from straight down, so an edge below 90 meets the ground and one
    // above 90 rises. Tilt 30 with half angle 20 puts the edges at 40 and 80, which is case 3;
    // from height 3 they land at about 2.52 and 17.0.
    const double P = 90 - t;
    int layoutCase = 0;

    // Tested first, because at height 0 the other layouts would put both ground points at the
    // foot. The letter is stored as its character code.
    if (fuzzyZero(input.height) && P - v <= 90 && 90 < P + v && P + v < 180) {
        layoutCase = 'G';
        addCaseG(&builder, input);
    } else if (t > 0 && v > P && P + v < 90) {
        layoutCase = 1;
        addCase1(&builder, input, P, v);
    } else if (t > 0 && v > P) {
        // Sees straight down and up to the horizon or above: the ground from
        // the foot on, as when the lower edge meets the ground at the foot.
        layoutCase = 2;
        addLowerEdgeDown(&builder, input, P, v);
    } else if (t > 0 && P + v < 90) {
        layoutCase = 3;
        addCase3(&builder, input, P, v);
    } else if (t > 0) {
        layoutCase = 4;
        addLowerEdgeDown(&builder, input, P, v);
    } else if (fuzzyZero(t)) {
        layoutCase = 5;
        addLowerEdgeDown(&builder, input, P, v);
    } else if (t < 0 && P - v < 90) {
        // Cases 2, 4, 5 and 6 share one builder, but layoutCase still tells them apart.
        layoutCase = 6;
        addLowerEdgeDown(&builder, input, P, v);
    } else if (t < 0 && P + v < 180) {
        layoutCase = 7;
        addBothEdgesUp(&builder, input, v);
    } else if (t < 0) {
        // What remains is a lower edge that does not fall and an upper edge at or past the
        // vertical.
        layoutCase = 8;
        addCase8(&builder, input, v);
    }

    // If no layout matched, as with a NaN tilt, the case stays 0 and there are no polygons.
    ThermalBands result = builder.result();
    result.layoutCase = layoutCase;
    result.polygons = bounded(result.polygons);
    result.topBandEnd = std::max(-MaxCoordinate, std::min(result.topBandEnd, MaxCoordinate));
    return result;
}

// Takes start to lie at x = 0, as only its y is used. Beyond the landing point the edge stays on
// the ground.
double thermalEdgeHeight(const QPointF &start, double slope, double x)
{
    return std::max(0.0, slope * x + start.y());
}

// The limits are inclusive because walk passes the far end of a strip: a strip ending exactly at c
// still belongs to zone 3.
int thermalZone(double x, double c, double r, double m)
{
    if (x <= c)
        return 3;
    if (x <= r)
        return 2;
    if (x <= m)
        return 1;
    return 0;
}

double thermalAxisExtent(double cameraHeight, double tilt, double halfVfov,
                         double objectDistance, double monitorDistance)
{
    // The upper edge's angle from straight down; from 90 on it has no ground point to limit the
    // axis.
    const double b = 90 - tilt + halfVfov;
    if (b >= 90)
        return std::max(monitorDistance, objectDistance);
    // The ground point counts only up to the monitor distance, and the object always stays on the
    // axis. A ground point at 17, monitor distance 60 and object at 20 give 20.
    return std::max(std::min(tanDegrees(b) * cameraHeight, monitorDistance), objectDistance);
}

QVector<QPointF> clipPolygon(const QVector<QPointF> &polygon, const QRectF &rect)
{
    // One edge of the rectangle at a time: keep what lies on its inner side.
    enum Edge { Left, Right, Top, Bottom };
    const auto inside = [&](const QPointF &p, Edge edge) {
        switch (edge) {
        case Left:
            return p.x() >= rect.left();
        case Right:
            return p.x() <= rect.right();
        case Top:
            return p.y() >= rect.top();
        case Bottom:
            return p.y() <= rect.bottom();
        }
        return true;
    };
    const auto cut = [&](const QPointF &p, const QPointF &q, Edge edge) {
        // Called only for points on opposite sides of the edge, so the divisor is not zero.
        double t = 0;
        switch (edge) {
        case Left:
            t = (rect.left() - p.x()) / (q.x() - p.x());
            break;
        case Right:
            t = (rect.right() - p.x()) / (q.x() - p.x());
            break;
        case Top:
            t = (rect.top() - p.y()) / (q.y() - p.y());
            break;
        case Bottom:
            t = (rect.bottom() - p.y()) / (q.y() - p.y());
            break;
        }
        QPointF point = p + (q - p) * t;
        // Sets the cut coordinate to the border itself, so rounding cannot leave the point
        // slightly outside.
        if (edge == Left || edge == Right)
            point.setX(edge == Left ? rect.left() : rect.right());
        else
            point.setY(edge == Top ? rect.top() : rect.bottom());
        return point;
    };

    QVector<QPointF> result = polygon;
    // Every pass works on the output of the one before. If a pass removes everything, the later
    // ones have nothing to loop over.
    for (Edge edge : {Left, Right, Top, Bottom}) {
        const QVector<QPointF> input = result;
        result.clear();
        for (int i = 0; i < input.size(); ++i) {
            const QPointF current = input.at(i);
            // The first point is paired with the last one, which closes the outline.
            const QPointF previous = input.at((i + input.size() - 1) % input.size());
            if (inside(current, edge)) {
                // The crossing goes in before the point itself, so the outline keeps its order.
                if (!inside(previous, edge))
                    result.append(cut(previous, current, edge));
                result.append(current);
            } else if (inside(previous, edge)) {
                result.append(cut(previous, current, edge));
            }
        }
    }
    return result;
}

QRectF sideViewArea(int w, int h)
{
    // The ground line y = 0 is the bottom of the area: h 600 gives a top of -280 and a height of
    // 280. For a small h the top is not above the ground and the height becomes 0.
    const int top = 20 - h / 2;
    return QRectF(-120, top, w, std::max(0, -top));
}

QRectF topViewArea(int w, int h)
{
    // From the side view's ground line down, as far below the top camera
    // ((h / 2 + 20) / 2) as above it, so both halves of the view are alike.
    return QRectF(-120, 0, w, std::max(0, (h / 2 + 20) / 2 * 2));
}

QString degreeSign()
{
    return korrin::ConvertToUnicode(QByteArray("\xA1\xE3"), nullptr);
}

QString angleText(double degrees)
{
    // Six significant digits without trailing zeros: 22.5 stays 22.5 and 30 has no decimals.
    return QString::number(degrees, 'g', 6) + degreeSign();
}

QString lengthText(double value)
{
    return QString::number(value, 'f', 1);
}

Sector tiltSector(double tilt)
{
    // Tilt 30 gives 150 and 30, tilt -20 gives 180 and 20. The size is thus never negative, and
    // the minus sign is put back in the text only.
    if (tilt >= 0)
        return {180 - tilt, tilt, angleText(tilt)};
    return {180, -tilt, QStringLiteral("-") + angleText(-tilt)};
}

bool halfFovSector(double horizontalFov, Sector *sector)
{
    const double half = horizontalFov / 2;
    // The negated test turns away NaN as well as negative angles, and sector then keeps its old
    // contents. An angle of 90 gives -45 and 45.
    if (!(half >= 0))
        return false;
    *sector = {-half, half, angleText(half)};
    return true;
}

} // namespace InstallSceneGeometry
