/*
 * Checks a lens calculator in three ways: worked values, a round trip between focal length and
 * field of view, and a sweep of extreme input for inf and NaN. A table of lambdas keyed by name
 * narrows a list of doubles to the int and float parameters of each call, so a test needs just a
 * name and arguments. The value rows look an operation up by that name, while the sweep walks the
 * whole table and builds arguments from the signature string. A signature must therefore agree in
 * length and order with the indices its lambda reads.
 */
#include "LensCalculator.h"

#include <QHash>
#include <QVector>
#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>

namespace {

using Args = QVector<double>;

// One operation and its argument kinds, "i" for int and "f" for float, in order.
using Calc = const LensCalculator &;
// The two members describe the same parameter list twice. The sweep sizes its argument list from
// the signature, so a lambda that reads index 4 behind a signature of four letters would run past
// the end of the list.
struct Operation
{
    QString signature;
    std::function<double(Calc, const Args &)> call;
};

// A double holds every 32-bit int exactly, so INT_MAX and INT_MIN travel through Args unchanged.
// Fractions are cut off, and a value outside int's range must not be passed, as the cast is
// undefined there.
int i(const Args &a, int n)
{
    return static_cast<int>(a.at(n));
}

// Narrowing happens here, before the calculator sees the value: 1.7 becomes the nearest float.
// That is one reason why rows with fractional results carry a tolerance.
float f(const Args &a, int n)
{
    return static_cast<float>(a.at(n));
}

// Every operation by name, so that one table can drive them all.
const QHash<QString, Operation> &operations()
{
    // A function-local static is built once, on the first call. Returning it by reference matters
    // to the sweep, which calls operations() separately for cbegin() and cend() and needs both
    // iterators to belong to the same hash. Int and float results widen to double without loss, so
    // exact expectations stay possible.
    static const QHash<QString, Operation> table = {
        {"radianToDegree", {"f", [](Calc c, const Args &a) {
             return c.radianToDegree(f(a, 0));
         }}},
        {"degreeToRadian", {"f", [](Calc c, const Args &a) {
             return c.degreeToRadian(f(a, 0));
         }}},
        {"displayScale", {"i", [](Calc c, const Args &a) {
             return c.displayScaleFromPixelDensity(i(a, 0));
         }}},
        {"cameraTilt", {"ffff", [](Calc c, const Args &a) {
             return c.cameraTiltFromObjectDistance(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"viewWidthAtDistance", {"ff", [](Calc c, const Args &a) {
             // Distance comes first here and field of view second. The next entry takes the same
             // two quantities the other way round, so arguments cannot be copied between the two
             // rows unchanged.
             return c.viewWidthAtDistance(f(a, 0), f(a, 1));
         }}},
        {"viewWidthForFov", {"ff", [](Calc c, const Args &a) {
             return c.viewWidthForFov(f(a, 0), f(a, 1));
         }}},
        {"fovFromViewWidth", {"ff", [](Calc c, const Args &a) {
             return c.fovFromViewWidth(f(a, 0), f(a, 1));
         }}},
        {"objectHeightFromTilt", {"ffff", [](Calc c, const Args &a) {
             return c.objectHeightFromCameraTilt(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"upperEdge", {"ffff", [](Calc c, const Args &a) {
             return c.upperEdgeHeightAtDistance(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"lowerEdge", {"ffff", [](Calc c, const Args &a) {
             return c.lowerEdgeDepthAtDistance(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"fovAtFocal", {"fffff", [](Calc c, const Args &a) {
             return c.fovAtFocalLength(f(a, 0), f(a, 1), f(a, 2), f(a, 3), f(a, 4));
         }}},
        {"focalForFov", {"fffff", [](Calc c, const Args &a) {
             return c.focalLengthForFov(f(a, 0), f(a, 1), f(a, 2), f(a, 3), f(a, 4));
         }}},
        {"focalForMaxFov", {"ffff", [](Calc c, const Args &a) {
             return c.focalLengthForMaxFov(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"pixelDensityAtDistance", {"iff", [](Calc c, const Args &a) {
             return c.pixelDensityAtDistance(i(a, 0), f(a, 1), f(a, 2));
         }}},
        {"distanceForDensity", {"iif", [](Calc c, const Args &a) {
             return c.distanceForPixelDensity(i(a, 0), i(a, 1), f(a, 2));
         }}},
        {"densityFromFocal", {"fff", [](Calc c, const Args &a) {
             return c.pixelDensityFromFocalLength(f(a, 0), f(a, 1), f(a, 2));
         }}},
        {"groundDistance", {"ifff", [](Calc c, const Args &a) {
             return c.groundDistanceForPixelDensity(i(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"fishEyeDensity", {"ifff", [](Calc c, const Args &a) {
             return c.fishEyePixelDensityAtDistance(i(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"fishEyeNear", {"iiff", [](Calc c, const Args &a) {
             // The method returns both distances in one struct, but the table deals in single
             // doubles. Near and far are therefore two entries that make the same call and pick
             // one member each.
             return c.fishEyeDistancesForPixelDensity(i(a, 0), i(a, 1), f(a, 2), f(a, 3)).nearDistance;
         }}},
        {"fishEyeFar", {"iiff", [](Calc c, const Args &a) {
             return c.fishEyeDistancesForPixelDensity(i(a, 0), i(a, 1), f(a, 2), f(a, 3)).farDistance;
         }}},
        {"targetPixels", {"ifff", [](Calc c, const Args &a) {
             return c.maxDistanceForTargetPixels(i(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"targetWidthPixels", {"ifff", [](Calc c, const Args &a) {
             return c.maxDistanceForTargetWidthPixels(i(a, 0), f(a, 1), f(a, 2), f(a, 3));
         }}},
        {"manDetection", {"ff", [](Calc c, const Args &a) {
             return c.manDetectionMaxDistance(f(a, 0), f(a, 1));
         }}},
        {"carDetection", {"ff", [](Calc c, const Args &a) {
             return c.carDetectionMaxDistance(f(a, 0), f(a, 1));
         }}},
        {"manRecognition", {"ff", [](Calc c, const Args &a) {
             return c.manRecognitionMaxDistance(f(a, 0), f(a, 1));
         }}},
        {"carRecognition", {"ff", [](Calc c, const Args &a) {
             return c.carRecognitionMaxDistance(f(a, 0), f(a, 1));
         }}},
        {"manIdentification", {"ff", [](Calc c, const Args &a) {
             return c.manIdentificationMaxDistance(f(a, 0), f(a, 1));
         }}},
        {"carIdentification", {"ff", [](Calc c, const Args &a) {
             return c.carIdentificationMaxDistance(f(a, 0), f(a, 1));
         }}},
    };
    return table;
}

} // namespace

// Qt Test runs the private slots as tests, and pairs workedValues with workedValues_data by the
// name suffix: the data slot fills the rows first, then the test runs once for each row.
class TstLensCalculator : public QObject
{
    Q_OBJECT

private slots:
    void workedValues_data();
    void workedValues();
    void zoomRelationInverts();
    void resultsStayFinite();
};

void TstLensCalculator::workedValues_data()
{
    // The order and types of these columns must match what each row streams in. Whole-number
    // expectations are therefore written as doubles or cast to double.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Args>("args");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    // Step table of the preview zoom: every band edge, the dip at 500 and the cap.
    const QVector<QPair<int, int>> scales = {{0, 5},    {4, 9},     {5, 22},    {9, 24},    {10, 27},
                                             {20, 37},  {30, 43},   {50, 46},   {150, 53},  {250, 65},
                                             {300, 76}, {400, 88},  {499, 89},  {500, 82},  {2250, 89},
                                             {2500, 90}, {5000, 100}, {6000, 100}, {-3, 2}};
    for (const auto &scale : scales)
        QTest::addRow("displayScale(%d)", scale.first)
            << "displayScale" << Args{double(scale.first)} << double(scale.second) << 0.0;

    // The shortened pi, rounded to single precision.
    QTest::newRow("degreeToRadian(180)") << "degreeToRadian" << Args{180} << double(3.1415926f) << 0.0;

    // With the object's top level with the camera, the line to it is horizontal and the tilt is
    // just half the vertical field of view: 40 / 2 = 20.
    QTest::newRow("tilt object top at camera height") << "cameraTilt" << Args{20, 6, 6, 40} << 20.0 << 0.0;
    // The line to the top now falls 6 - 1.7 = 4.3 m over 20 m, and atan(0.215) = 12.13 degrees is
    // added to the half angle of 20.
    QTest::newRow("tilt object below camera") << "cameraTilt" << Args{20, 1.7, 6, 40} << 32.13 << 0.005;
    // Here the top is 2 m higher than the camera, so atan(2 / 20) = 5.71 degrees is taken off the
    // 20.
    QTest::newRow("tilt object above camera") << "cameraTilt" << Args{20, 8, 6, 40} << 14.29 << 0.005;

    // The width is twice the distance times the tangent of half the angle: 2 * 20 * tan(45) = 40.
    // The row for 60 degrees gives 2 * 10 * tan(30) = 11.547.
    QTest::newRow("view width 90 degrees") << "viewWidthAtDistance" << Args{20, 90} << 40.0 << 1e-4;
    QTest::newRow("view width 60 degrees") << "viewWidthAtDistance" << Args{10, 60} << 11.547 << 5e-4;
    QTest::newRow("view width, swapped arguments") << "viewWidthForFov" << Args{60, 10} << 11.547 << 5e-4;
    QTest::newRow("fov from width") << "fovFromViewWidth" << Args{20, 40} << 90.0 << 1e-4;
    // Only the single-precision arc tangent with the shortened pi lands on this float.
    QTest::newRow("fov at distance 0") << "fovFromViewWidth" << Args{0, 5} << 180.00002 << 5e-6;

    // The upper edge of the picture looks down by tilt minus half the view, 30 - 20 = 10 degrees.
    // Over 20 m it drops 3.5265 m from a camera at 6 m, which leaves 2.4735. This call takes view,
    // tilt, camera height and distance; the next row passes the same numbers with height and view
    // exchanged.
    QTest::newRow("upper edge height via tilt")
        << "objectHeightFromTilt" << Args{40, 30, 6, 20} << 2.4735 << 5e-5;
    QTest::newRow("upper edge height") << "upperEdge" << Args{6, 30, 40, 20} << 2.4735 << 5e-5;
    // The lower edge looks down by 30 + 20 = 50 degrees and falls 20 * tan(50) = 23.835 m over the
    // distance. Less the camera height of 6, it ends 17.835 m below ground level, given as a
    // positive depth.
    QTest::newRow("lower edge depth") << "lowerEdge" << Args{6, 30, 40, 20} << 17.835 << 5e-4;

    // The expected angle lies on a line in 1 / focal length drawn through both ends of the zoom.
    // Through 2.8 mm at 100 degrees and 12 mm at 25, that line is 273.913 / f + 2.174, so f = 6
    // gives 45.652 + 2.174 = 47.826.
    QTest::newRow("fov at focal length") << "fovAtFocal" << Args{2.8, 100, 12, 25, 6} << 47.826 << 5e-4;
    // Both ends of a fixed lens coincide, so no line can be drawn through them. The result is 0
    // even though the lens does have a known angle of 90.
    QTest::newRow("fov of fixed lens") << "fovAtFocal" << Args{4, 90, 4, 90, 4} << 0.0 << 0.0;
    QTest::newRow("fov at focal 0") << "fovAtFocal" << Args{2.8, 100, 12, 25, 0} << 0.0 << 0.0;
    QTest::newRow("focal for fov") << "focalForFov" << Args{2.8, 100, 12, 25, 47.826} << 6.0 << 1e-3;
    QTest::newRow("focal for fov, no solution") << "focalForFov" << Args{4, 90, 4, 90, 90} << 0.0 << 0.0;
    // The same line solved for 179 degrees: 273.913 / (179 - 2.174) = 1.549 mm, shorter than the
    // lens's own 2.8 mm, so the result is not held to the zoom range.
    QTest::newRow("focal for 179 degrees") << "focalForMaxFov" << Args{2.8, 100, 12, 25} << 1.549 << 5e-4;

    // The view is 2 * 20 * tan(15) = 10.718 m wide and 1080 / 10.718 = 100.77. The density is a
    // whole number with the fraction cut off, hence exactly 100.
    QTest::newRow("density at distance") << "pixelDensityAtDistance" << Args{1080, 20, 30} << 100.0 << 0.0;
    QTest::newRow("density at distance 0") << "pixelDensityAtDistance" << Args{1080, 0, 30} << 0.0 << 0.0;
    QTest::newRow("density at fov 0") << "pixelDensityAtDistance" << Args{1080, 20, 0} << 0.0 << 0.0;
    // At 250 px/m, 1080 pixels cover 4.32 m, and half of that over tan(15) is 8.0612 m. The
    // inverse keeps its fraction, unlike the density.
    QTest::newRow("distance for 250 px/m") << "distanceForDensity" << Args{250, 1080, 30} << 8.0612 << 5e-5;
    QTest::newRow("distance for 30 px/m") << "distanceForDensity" << Args{30, 1080, 30} << 67.177 << 5e-4;
    QTest::newRow("distance for density 0") << "distanceForDensity" << Args{0, 1080, 30} << 0.0 << 0.0;
    // Twice the density no longer fits an int; the distance must still shrink, not turn negative.
    QTest::newRow("distance for the largest density")
        << "distanceForDensity" << Args{INT_MAX, 1080, 30} << 9.3845e-7 << 1e-10;
    // Beyond int's range the density saturates instead of wrapping.
    QTest::newRow("density at a vanishing distance")
        << "pixelDensityAtDistance" << Args{1080, 1e-30, 30} << double(INT_MAX) << 0.0;

    // 4 mm over a 2.9 micrometre pixel is 1379.31 pixels for each metre of width at 1 m. At 20 m
    // that is 68.97, cut to 68.
    QTest::newRow("density from focal length") << "densityFromFocal" << Args{2.9, 20, 4} << 68.0 << 0.0;
    // 1379.31 / 250 gives a slant distance of 5.5172 m, and the camera height of 3 m is removed by
    // Pythagoras: sqrt(30.44 - 9) = 4.6303. At 500 px/m the slant is 2.7586 m, less than the
    // height, so no ground point exists and the result is 0.
    QTest::newRow("ground distance") << "groundDistance" << Args{250, 2.9, 4, 3} << 4.6303 << 5e-5;
    QTest::newRow("ground distance, slant shorter than height")
        << "groundDistance" << Args{500, 2.9, 4, 3} << 0.0 << 0.0;

    // The density is the share of 180 degrees that one metre below the object's top takes up. The
    // top is 1.3 m under the camera, so at 2 m distance the metre spans atan(2.3 / 2) - atan(1.3 /
    // 2) = 15.97 degrees, and 1920 * 15.97 / 180 = 170.3 is cut to 170.
    QTest::newRow("fish-eye density") << "fishEyeDensity" << Args{1920, 3, 1.7, 2} << 170.0 << 0.0;
    QTest::newRow("fish-eye density, top at camera height")
        << "fishEyeDensity" << Args{1920, 3, 3, 2} << 283.0 << 0.0;
    // Top one metre above the camera: the formula's second slope divides by zero.
    QTest::newRow("fish-eye density, top a metre above")
        << "fishEyeDensity" << Args{1920, 3, 4, 2} << 0.0 << 0.0;

    // 30 pixels of 1920 span 2.8125 degrees, and the distances at which one metre spans that angle
    // solve d * d - 20.355 * d + 1.3 * 2.3 = 0. Its roots are 0.14796 and 20.2075. At 250 px/m the
    // linear factor falls to 2.3065 and the equation has no real root, which is reported as -1 for
    // both distances.
    QTest::newRow("fish-eye near 30") << "fishEyeNear" << Args{30, 1920, 3, 1.7} << 0.14796 << 5e-6;
    QTest::newRow("fish-eye far 30") << "fishEyeFar" << Args{30, 1920, 3, 1.7} << 20.2075 << 1e-4;
    QTest::newRow("fish-eye near 250, no root") << "fishEyeNear" << Args{250, 1920, 3, 1.7} << -1.0 << 0.0;
    QTest::newRow("fish-eye far 250, no root") << "fishEyeFar" << Args{250, 1920, 3, 1.7} << -1.0 << 0.0;
    QTest::newRow("fish-eye near, object above") << "fishEyeNear" << Args{30, 1920, 3, 4} << -1.0 << 0.0;
    QTest::newRow("fish-eye far, object above") << "fishEyeFar" << Args{30, 1920, 3, 4} << -1.0 << 0.0;
    QTest::newRow("fish-eye near, 0 pixels") << "fishEyeNear" << Args{30, 0, 3, 1.7} << -1.0 << 0.0;
    QTest::newRow("fish-eye far, 0 pixels") << "fishEyeFar" << Args{30, 0, 3, 1.7} << -1.0 << 0.0;
    QTest::newRow("fish-eye near, density 0") << "fishEyeNear" << Args{0, 1920, 3, 1.7} << -1.0 << 0.0;
    QTest::newRow("fish-eye far, density 0") << "fishEyeFar" << Args{0, 1920, 3, 1.7} << -1.0 << 0.0;

    // Object size times focal length over pixel size and pixel count: 0.5 * 25 / (17 * 2) * 1000 =
    // 367.65 m. A zero in either divisor gives 0.
    QTest::newRow("target pixels") << "targetPixels" << Args{2, 0.5, 25, 17} << 367.65 << 5e-3;
    QTest::newRow("target width pixels") << "targetWidthPixels" << Args{2, 0.5, 25, 17} << 367.65 << 5e-3;
    QTest::newRow("target 0 pixels") << "targetPixels" << Args{0, 0.5, 25, 17} << 0.0 << 0.0;
    QTest::newRow("target pixel size 0") << "targetPixels" << Args{2, 0.5, 25, 0} << 0.0 << 0.0;
    QTest::newRow("target width pixel size 0") << "targetWidthPixels" << Args{2, 0.5, 25, 0} << 0.0 << 0.0;

    // For the same lens, each recognition distance is a quarter of the detection distance and each
    // identification distance half of that again: 689.66, 172.41 and 86.207 for a man.
    const struct
    {
        const char *operation;
        double expected;
        double tolerance;
    } thermal[] = {
        {"manDetection", 689.66, 5e-3},      {"carDetection", 2114.94, 5e-3},
        {"manRecognition", 172.41, 5e-3},    {"carRecognition", 528.736, 5e-4},
        {"manIdentification", 86.207, 5e-4}, {"carIdentification", 264.368, 5e-4},
    };
    for (const auto &row : thermal) {
        QTest::addRow("%s", row.operation) << row.operation << Args{4, 2.9} << row.expected << row.tolerance;
        QTest::addRow("%s, pixel size 0", row.operation) << row.operation << Args{4, 0} << 0.0 << 0.0;
    }
}

void TstLensCalculator::workedValues()
{
    QFETCH(QString, operation);
    QFETCH(Args, args);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    // A misspelt name must stop here. value() would return a default Operation for it, and calling
    // its empty std::function throws.
    QVERIFY2(operations().contains(operation), qPrintable(operation));
    const Operation op = operations().value(operation);
    QCOMPARE(args.size(), op.signature.size());
    const LensCalculator calculator;
    const double actual = op.call(calculator, args);
    // A tolerance of 0 demands equality. NaN fails as well, because any comparison with it is
    // false. Nine digits in the message are enough to tell two neighbouring floats apart.
    QVERIFY2(std::abs(actual - expected) <= tolerance,
             qPrintable(QString("got %1, expected %2").arg(actual, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

// The input panel bounds and re-derives the focal length from the field of
// view; both directions must agree across a zoom lens's range.
void TstLensCalculator::zoomRelationInverts()
{
    const LensCalculator calculator;
    for (float focal = 2.8f; focal <= 12.0f; focal += 0.4f) {
        const float fov = calculator.fovAtFocalLength(2.8f, 100, 12, 25, focal);
        const float back = calculator.focalLengthForFov(2.8f, 100, 12, 25, fov);
        // The allowed error grows with the focal length: 0.00028 at 2.8 mm and 0.0012 at 12 mm.
        QVERIFY2(std::abs(back - focal) <= 1e-4f * focal,
                 qPrintable(QString("focal %1 came back as %2").arg(focal).arg(back)));
    }
}

// Awkward but finite input (zeros, negatives, tiny and huge magnitudes, an
// object top one metre above the camera) must never give inf or NaN. Every
// operation gets every combination of the values below.
void TstLensCalculator::resultsStayFinite()
{
    // Each value aims at some edge: 180 halves to 90 degrees, where the tangent has its pole; 3e38
    // overflows a float when doubled; -0.0 equals zero but divides to a negative infinity. The
    // pair 3 and 4 supplies the camera and the top one metre above it. Cost grows as a power of
    // the list length: with 15 floats, a signature of five already means 759375 calls.
    const QVector<double> floats = {0.0, -0.0, 1.0, -1.0, 3.0, 4.0, 90.0, 180.0, -270.0,
                                    1e-30, -1e-30, FLT_TRUE_MIN, 3e38, FLT_MAX, -FLT_MAX};
    const QVector<double> ints = {0, 1, -1, 2, 30, 250, 1920, -500, 1000000, INT_MAX, INT_MIN};

    const LensCalculator calculator;
    for (auto it = operations().cbegin(); it != operations().cend(); ++it) {
        const QString &signature = it.value().signature;
        const int arity = signature.size();
        // Pointers to the two lists above, one for each argument position, so both lists must
        // outlive this loop.
        QVector<const QVector<double> *> sets;
        for (const QChar kind : signature)
            sets << (kind == QLatin1Char('i') ? &ints : &floats);

        // Odometer over the argument positions.
        QVector<int> position(arity, 0);
        Args args(arity);
        for (;;) {
            for (int k = 0; k < arity; ++k)
                args[k] = sets[k]->at(position[k]);
            const double result = it.value().call(calculator, args);
            if (!std::isfinite(result)) {
                QStringList shown;
                for (double value : args)
                    shown << QString::number(value, 'g', 9);
                // QFAIL leaves the function, so one bad combination ends the whole sweep. QHash
                // has no fixed order, so which operation is reported first may differ between
                // runs.
                QFAIL(qPrintable(QString("%1(%2) gave %3").arg(it.key(), shown.join(", ")).arg(result)));
            }
            // The first position turns fastest. For "iff", where the int list has 11 values, (10,
            // 0, 0) steps to 11, wraps to 0 and carries to give (0, 1, 0).
            int k = 0;
            while (k < arity && ++position[k] == sets[k]->size())
                position[k++] = 0;
            // The carry ran off the last position, so every combination has been used and all
            // positions are back at 0.
            if (k == arity)
                break;
        }
    }
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TstLensCalculator)
#include "tst_lenscalculator.moc"
