/*
 * Measures one QtTest benchmark: a batch of LensCalculator calls whose results are added into a
 * float total and an int total. The mounting height enters through a volatile and the totals leave
 * through volatiles, which keeps the work from being optimised away. The figure therefore stands
 * for the whole batch, not for a single call, and the results are not compared with expected
 * values.
 */
#include "LensCalculator.h"
#include "BenchOffscreen.h"

#include <QtTest>

// One recomputation of the input panel, the side view and the preview calls
// the calculator a few dozen times; this measures one call of every operation
// with typical values of a common, a fish-eye and a thermal set-up.
class BenchCalculator : public QObject
{
    Q_OBJECT

private slots:
    void everyOperation();
};

void BenchCalculator::everyOperation()
{
    const LensCalculator calculator;
    // Read afresh in each pass, so the compiler cannot take the height for a known 3 and work out
    // the calls that use h beforehand.
    volatile float height = 3.0f;
    // A write to a volatile has to be carried out, so the sums, and the calls they rest on, cannot
    // be dropped as unused.
    volatile float sink = 0;
    volatile int intSink = 0;

    // The macro repeats this block as often as it needs for a steady figure. The totals start from
    // zero inside it, so passes do not build on each other.
    QBENCHMARK {
        const float h = height;
        float total = 0;
        int count = 0;
        total += calculator.radianToDegree(0.5f);
        total += calculator.degreeToRadian(30);
        count += calculator.displayScaleFromPixelDensity(170);
        total += calculator.cameraTiltFromObjectDistance(20, 1.7f, h, 40);
        total += calculator.viewWidthAtDistance(20, 90);
        total += calculator.objectHeightFromCameraTilt(40, 30, h, 20);
        total += calculator.fovFromViewWidth(20, 40);
        total += calculator.upperEdgeHeightAtDistance(h, 30, 40, 20);
        total += calculator.lowerEdgeDepthAtDistance(h, 30, 40, 20);
        total += calculator.viewWidthForFov(60, 10);
        total += calculator.fovAtFocalLength(2.8f, 100, 12, 25, 6);
        total += calculator.focalLengthForFov(2.8f, 100, 12, 25, 47.826f);
        total += calculator.focalLengthForMaxFov(2.8f, 100, 12, 25);
        count += calculator.pixelDensityAtDistance(1080, 20, 30);
        total += calculator.distanceForPixelDensity(250, 1080, 30);
        count += calculator.pixelDensityFromFocalLength(2.9f, 20, 4);
        total += calculator.groundDistanceForPixelDensity(250, 2.9f, 4, h);
        count += calculator.fishEyePixelDensityAtDistance(1920, h, 1.7f, 2);
        const FishEyeDistancePair pair = calculator.fishEyeDistancesForPixelDensity(30, 1920, h, 1.7f);
        total += pair.nearDistance + pair.farDistance;
        total += calculator.maxDistanceForTargetPixels(2, 0.5f, 25, 17);
        total += calculator.maxDistanceForTargetWidthPixels(2, 0.5f, 25, 17);
        total += calculator.manDetectionMaxDistance(4, 2.9f);
        total += calculator.carDetectionMaxDistance(4, 2.9f);
        total += calculator.manRecognitionMaxDistance(4, 2.9f);
        total += calculator.carRecognitionMaxDistance(4, 2.9f);
        total += calculator.manIdentificationMaxDistance(4, 2.9f);
        total += calculator.carIdentificationMaxDistance(4, 2.9f);
        sink = total;
        intSink = count;
    }
    // Both sinks are written and not read; this keeps the compiler from warning about that.
    Q_UNUSED(sink);
    Q_UNUSED(intSink);
}

QTEST_MAIN(BenchCalculator)
#include "bench_calculator.moc"
