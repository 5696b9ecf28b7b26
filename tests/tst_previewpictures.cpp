// The preview's pictures: the scene photo with its pixel densities, the
// ordinary and thermal ratio pictures, the display widget that shows the
// photo at a detail, and the skin pictures they draw.

#include "DisplayWidget.h"
#include "LensCalculator.h"
#include "MonitorSimulate.h"
#include "PixelPicture.h"
#include "PixelPictureTypes.h"
#include "PreviewMath.h"
#include "SkinPictureCache.h"
#include "ThermalRatioSimulate.h"
#include "VexmarStruct.h"

#include <QLabel>
#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(Fraction)

namespace {

// NaN fails every ordered comparison, so a clamp written only as "below the floor" or "above the
// ceiling" lets it through. The rows that use it check that it is caught separately and ends as 0
// or as no size.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Builds the input for the density tests. Only the camera kind, the height and the two distances
// vary; the sensor, lens and object height stay fixed, so the expected figures can be worked out
// by hand. The shape id is a plain int, which lets a row pass a kind that does not exist.
CameraAndLensGroup group(int shapeId, float height, float blindDistance, float objectDistance)
{
    CameraAndLensGroup g;
    g.cameraItem.shapeId = shapeId;
    g.cameraItem.vPixel = 1080;
    g.cameraItem.pixelSize = 2.9f;
    g.lensItem.customizedVerticalFov = 30;
    g.lensItem.customizedFocalLength = 8;
    g.installationParameter.height = height;
    g.fieldOfViewParameter.blindDistance = blindDistance;
    g.fieldOfViewParameter.objectDistance = objectDistance;
    g.fieldOfViewParameter.objectHeight = 1.5f;
    return g;
}

QString labelText(const PixelPicture &picture, const char *name)
{
    // The lookup goes by object name and type, so the names given here must match those
    // PixelPicture sets on its labels. The result is used without a null check.
    return picture.findChild<QLabel *>(QLatin1String(name))->text();
}

float photoScale(const PixelPicture &picture)
{
    return picture.findChild<korrin::DisplayWidget *>(QStringLiteral("pixelDensityWidget"))->scale();
}

// The sum of the colour steps between neighbouring pixels: fine detail
// makes many steps, a coarse picture few.
qint64 detailOf(const QImage &image)
{
    // Only horizontal neighbours are compared, and the sum is not divided by the pixel count. Two
    // results can therefore be compared only for images of the same size.
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x) {
            const QRgb a = image.pixel(x - 1, y);
            const QRgb b = image.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                   + std::abs(qBlue(a) - qBlue(b));
        }
    return sum;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs each test with the slot
// of the same name ending in _data, which supplies its rows. Every test builds its own widgets;
// what carries over between them is the default locale and the picture cache with its load
// counter.
class TestPreviewPictures : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first test. The C locale writes numbers without group separators, so a
    // figure such as 1802px/m cannot turn into 1,802px/m on a machine with other regional
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void clampedRatio_data();
    void clampedRatio();
    void thermalPictureSize_data();
    void thermalPictureSize();

    void pixelDensities_data();
    void pixelDensities();
    void measureSystemAloneChangesBothFigures();
    void closeRowShowsAndHides();

    void monitorProportion_data();
    void monitorProportion();
    void monitorLayoutOfTheWorkedExample();

    void thermalProportion_data();
    void thermalProportion();
    void thermalLayoutOfTheWorkedExample();
    void objectTypeBeforeAnyHeightOnlyStoresIt();
    void boatIsDrawnOnWater();

    void sampledSize_data();
    void sampledSize();
    void photoLosesDetailAtLowDensity();
    void photoIsShownWholeWhenSqueezed();

    void skinPictures_data();
    void skinPictures();
    void picturesAreReadOncePerPath();
};

// ---- arithmetic ------------------------------------------------------------

void TestPreviewPictures::clampedRatio_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<float>("drawn");
    QTest::newRow("inside") << 0.5f << 0.5f;
    QTest::newRow("at the ceiling") << 10.0f << 10.0f;
    QTest::newRow("above the ceiling") << 11.0f << 10.0f;
    QTest::newRow("infinite") << Inf << 10.0f;
    // A share under the floor becomes 0 and is not raised to the floor, while one above the
    // ceiling is cut to 10. Infinity follows the same path as any other large value.
    QTest::newRow("below the floor") << 0.00009f << 0.0f;
    QTest::newRow("negative") << -2.0f << 0.0f;
    QTest::newRow("negative infinite") << -Inf << 0.0f;
    QTest::newRow("not a number") << NaN << 0.0f;
}

void TestPreviewPictures::clampedRatio()
{
    QFETCH(float, ratio);
    QFETCH(float, drawn);
    QCOMPARE(PreviewMath::clampedRatio(ratio), drawn);
}

void TestPreviewPictures::thermalPictureSize_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QSize>("expected"); // invalid: no size, the default is kept
    // Filling the height gives 120 * 16 / 9 = 213, which fits into 300. In the next row 300 * 4 /
    // 3 = 400 exceeds the page width of 120, so the width is filled instead and the height becomes
    // 120 * 3 / 4 = 90.
    QTest::newRow("wide page fills the height") << QSize(300, 120) << 16 << 9 << QSize(213, 120);
    QTest::newRow("tall page fills the width") << QSize(120, 300) << 4 << 3 << QSize(120, 90);
    // A width of 0 is still a size: QSize(0, 120) counts as valid, unlike the default QSize() of
    // -1 by -1. This row therefore expects a value, while a zero denominator, a negative ratio or
    // an empty page expects none.
    QTest::newRow("ratio 0/1: no width") << QSize(300, 120) << 0 << 1 << QSize(0, 120);
    QTest::newRow("ratio 0/0") << QSize(300, 120) << 0 << 0 << QSize();
    QTest::newRow("ratio x/0") << QSize(300, 120) << 5 << 0 << QSize();
    QTest::newRow("negative ratio") << QSize(300, 120) << -4 << 3 << QSize();
    QTest::newRow("empty page") << QSize(0, 0) << 4 << 3 << QSize();
    QTest::newRow("empty page, ratio 0/1") << QSize(0, 0) << 0 << 1 << QSize();
    QTest::newRow("page without height") << QSize(300, 0) << 4 << 3 << QSize();
}

void TestPreviewPictures::thermalPictureSize()
{
    QFETCH(QSize, page);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QSize, expected);
    Fraction ratio;
    ratio.numerator = numerator;
    ratio.denominator = denominator;
    const std::optional<QSize> size = PreviewMath::thermalPictureSize(page, ratio);
    // Presence is compared first, so a size returned where none is due fails here, and the
    // optional is read only when it holds something.
    QCOMPARE(size.has_value(), expected.isValid());
    if (size)
        QCOMPARE(*size, expected);
}

// ---- scene photo and densities --------------------------------------------

void TestPreviewPictures::pixelDensities_data()
{
    QTest::addColumn<CameraAndLensGroup>("cameraAndLensGroup");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("far");
    QTest::addColumn<float>("scale");

    // The view is 30 degrees high, so at a slant distance of 6.40 m it covers 2 * 6.40 * tan(15) =
    // 3.43 m, and 1080 / 3.43 gives 314 after the fraction is dropped. At 30.27 m it covers 16.2
    // m, which gives 66.
    const CameraAndLensGroup common = group(CommonCamera, 4, 5, 30);
    QTest::newRow("common, metric") << common << 1 << "314px/m" << "66px/m" << 46.0f;
    // One foot is 0.3048 m, so 314 becomes 95.7, shown as 96, and 66 becomes 20.1, shown as 20.
    // The feet figures are rounded, whereas the metre figures are cut. The photo scale stays the
    // same because the unit affects only the text.
    QTest::newRow("common, British") << common << 2 << "96px/ft" << "20px/ft" << 46.0f;
    QTest::newRow("dome as common") << group(DomeCamera, 4, 5, 30) << 1 << "314px/m" << "66px/m"
                                    << 46.0f;
    QTest::newRow("thermal as common") << group(ThermalCamera, 4, 5, 30) << 1 << "314px/m"
                                       << "66px/m" << 46.0f;

    // Bolt: 1000 * 8 / (2.9 * slant distance); slants 6.40 and 30.27 m.
    QTest::newRow("bolt") << group(BoltCamera, 4, 5, 30) << 1 << "430px/m" << "91px/m" << 46.0f;

    // Fish-eye: no close figure; the far one from the object distance, not the slant.
    const CameraAndLensGroup fishEye = group(FishEyeCamera, 4, 5, 30);
    // The expected figure comes from the calculator itself, so this row checks that the widget
    // passes the right values and shows the result, not the fish-eye formula. The photo scale is
    // expected to follow this far figure too.
    const int fishFar = LensCalculator().fishEyePixelDensityAtDistance(1080, 4, 1.5f, 30);
    QTest::newRow("fish eye") << fishEye << 1 << "0px/m"
                              << QString::number(fishFar) + QStringLiteral("px/m")
                              << float(LensCalculator().displayScaleFromPixelDensity(fishFar));

    // A kind that matches no camera gives 0 for both figures, and a density of 0 still maps to the
    // lowest scale of 5, so the photo turns coarse but does not vanish.
    QTest::newRow("unknown kind") << group(9, 4, 5, 30) << 1 << "0px/m" << "0px/m" << 5.0f;
    // Height and distances of 0 make both slant distances 0. The row expects figures of 0 in place
    // of a division by zero.
    QTest::newRow("at the camera's foot") << group(CommonCamera, 0, 0, 0) << 1 << "0px/m"
                                          << "0px/m" << 5.0f;
    // The slants are 1.118 m and 1.414 m, giving 1802 and 1425. The scale for such a dense picture
    // is 85, not 100.
    QTest::newRow("very close: full detail") << group(CommonCamera, 1, 0.5f, 1) << 1
                                             << "1802px/m" << "1425px/m" << 85.0f;
}

void TestPreviewPictures::pixelDensities()
{
    QFETCH(CameraAndLensGroup, cameraAndLensGroup);
    QFETCH(int, measureSystem);
    QFETCH(QString, close);
    QFETCH(QString, far);
    QFETCH(float, scale);

    PixelPicture picture;
    // The unit is set before the densities here; measureSystemAloneChangesBothFigures covers the
    // opposite order, so both must lead to the same labels.
    picture.setMeasureSystem(static_cast<MeasureSystem>(measureSystem));
    picture.setPixelDensity(cameraAndLensGroup);
    QCOMPARE(labelText(picture, "closeShotVarLabel"), close);
    QCOMPARE(labelText(picture, "longShotVarLabel"), far);
    QCOMPARE(photoScale(picture), scale);
}

void TestPreviewPictures::measureSystemAloneChangesBothFigures()
{
    PixelPicture picture;
    // Before any camera is set, the label holds a bare 100 without a unit and the photo is at full
    // scale.
    QCOMPARE(labelText(picture, "closeShotVarLabel"), QStringLiteral("100"));
    QCOMPARE(photoScale(picture), 100.0f);

    picture.setPixelDensity(group(CommonCamera, 4, 5, 30));
    // No new camera data is passed, so the widget has to rewrite both labels from what it kept
    // from the last setPixelDensity call.
    picture.setMeasureSystem(British);
    QCOMPARE(labelText(picture, "closeShotVarLabel"), QStringLiteral("96px/ft"));
    QCOMPARE(labelText(picture, "longShotVarLabel"), QStringLiteral("20px/ft"));
    picture.setMeasureSystem(Metric);
    QCOMPARE(labelText(picture, "longShotVarLabel"), QStringLiteral("66px/m"));
}

void TestPreviewPictures::closeRowShowsAndHides()
{
    PixelPicture picture;
    auto *marker = picture.findChild<QLabel *>(QStringLiteral("closeShotPicLabel"));
    auto *figure = picture.findChild<QLabel *>(QStringLiteral("closeShotVarLabel"));
    auto *far = picture.findChild<QLabel *>(QStringLiteral("longShotVarLabel"));
    // The by-value overload returns a null pixmap when the label has none, so this fails if the
    // marker picture could not be loaded.
    QVERIFY(!marker->pixmap(Qt::ReturnByValue).isNull());
    picture.hideClosePixelDensity();
    // The picture is never shown, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the child would appear if its parent were shown, which is what hiding and
    // showing the row changes.
    QVERIFY(!marker->isVisibleTo(&picture) && !figure->isVisibleTo(&picture));
    QVERIFY(far->isVisibleTo(&picture));
    picture.showClosePixelDensity();
    QVERIFY(marker->isVisibleTo(&picture) && figure->isVisibleTo(&picture));
}

// ---- ordinary ratio picture ------------------------------------------------

void TestPreviewPictures::monitorProportion_data()
{
    QTest::addColumn<QVector<float>>("input"); // target, near, far, far depth
    QTest::addColumn<QVector<float>>("ratios"); // sky, far, close
    // The sky share is 8 / (8 + 2) = 0.8, the far share 2 / 8 = 0.25 and the close share 2 / 4 =
    // 0.5. In the next row 30 / 2 = 15 is cut to the ceiling of 10.
    QTest::newRow("worked example") << QVector<float>{2, 4, 8, 2} << QVector<float>{0.8f, 0.25f, 0.5f};
    QTest::newRow("target over ten far heights")
        << QVector<float>{30, 40, 2, 2} << QVector<float>{0.5f, 10, 0.75f};
    // A height of 0 would be a divisor, so the whole call is ignored and all three shares keep
    // their starting values, including those that could still be worked out.
    QTest::newRow("near height 0 keeps the picture")
        << QVector<float>{2, 0, 8, 2} << QVector<float>{0.5f, 0.3f, 0.6f};
    QTest::newRow("far height 0 keeps the picture")
        << QVector<float>{2, 4, 0, 2} << QVector<float>{0.5f, 0.3f, 0.6f};
    // 8 + (-8) makes the divisor of the sky share 0. The infinite result is clamped to 10, while
    // the two tree shares are worked out as usual.
    QTest::newRow("no depth: sky and ground meet at the foot")
        << QVector<float>{2, 4, 8, -8} << QVector<float>{10, 0.25f, 0.5f};
    QTest::newRow("negative shares draw nothing")
        << QVector<float>{-2, 4, 8, 2} << QVector<float>{0.8f, 0, 0};
    // NaN does not equal 0, so it passes the check that keeps the picture for a zero height. It
    // then spreads to all three shares, and each is clamped to 0.
    QTest::newRow("not a number draws nothing")
        << QVector<float>{NaN, 4, NaN, 2} << QVector<float>{0, 0, 0};
}

void TestPreviewPictures::monitorProportion()
{
    QFETCH(QVector<float>, input);
    QFETCH(QVector<float>, ratios);
    MonitorSimulate picture;
    picture.setProportion(input[0], input[1], input[2], input[3]);
    QCOMPARE(picture.skyRatio(), ratios[0]);
    QCOMPARE(picture.farRatio(), ratios[1]);
    QCOMPARE(picture.closeRatio(), ratios[2]);
    picture.resize(146, 117);
    QVERIFY(!picture.grab().isNull()); // paints without a fault whatever the shares
}

void TestPreviewPictures::monitorLayoutOfTheWorkedExample()
{
    const MonitorSimulate::Layout layout =
        MonitorSimulate::layoutFor(QSize(146, 117), 0.8f, 0.25f, 0.5f);
    // The sky takes 117 * 0.8 = 93.6 rows and the ground 117 * 0.2 = 23.4, each cut to a whole
    // number. The far tree is a quarter of the sky height, 23, and stands on the horizon: 93 - 23
    // = 70. The close tree is measured against the full height, 117 * 0.5 = 58.5, cut to 58.
    QCOMPARE(layout.sky, QRect(0, 0, 146, 93));
    QCOMPARE(layout.ground, QRect(0, 93, 146, 23));
    QCOMPARE(layout.farTreeHeight, 23);
    QCOMPARE(layout.farTreeTopLeft, QPoint(29, 70));
    QCOMPARE(layout.closeTreeHeight, 58);
    QCOMPARE(layout.closeTreeTopLeft, QPoint(73, 58));

    // Painted: sky above the horizon, ground below, the close tree's trunk at the foot.
    MonitorSimulate picture;
    picture.setProportion(2, 4, 8, 2);
    picture.setFixedSize(146, 117);
    const QImage image = picture.grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), QColor(111, 146, 200));
    QCOMPARE(image.pixelColor(5, 110), QColor(255, 231, 169));
    // The point lies 14 pixels into the close tree and near its foot, where only the trunk differs
    // from the ground colour. It fails if the tree is missing or placed elsewhere.
    QVERIFY(image.pixelColor(73 + 14, 115) != QColor(255, 231, 169));
    // An empty widget must give an empty layout, whatever the shares are.
    QVERIFY(MonitorSimulate::layoutFor(QSize(0, 0), 0.8f, 0.25f, 0.5f).sky.isNull());
}

// ---- thermal ratio picture -------------------------------------------------

void TestPreviewPictures::thermalProportion_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<QVector<float>>("input"); // far height, depth, view width
    QTest::addColumn<QVector<float>>("ratios"); // sky, height, width
    // The sky share is 3.4 / (3.4 + 0.6) = 0.85. The expected shares put a person at 1.7 high and
    // 0.5 wide: 1.7 / 3.4 = 0.5 and 0.5 / 10 = 0.05. By the same sums a car is 2.3 by 2.3 and a
    // boat 10 by 10.
    QTest::newRow("person") << int(People) << QVector<float>{3.4f, 0.6f, 10}
                            << QVector<float>{0.85f, 0.5f, 0.05f};
    QTest::newRow("car") << int(Car) << QVector<float>{4.6f, 0.4f, 23}
                         << QVector<float>{0.92f, 0.5f, 0.1f};
    QTest::newRow("boat") << int(Boat) << QVector<float>{20, 5, 40}
                          << QVector<float>{0.8f, 0.5f, 0.25f};
    // With a far height of 0 the call changes nothing, so all three shares stay at their start
    // value of 0.5. A view width of 0 is treated differently: only the width share is affected,
    // and it goes to the ceiling.
    QTest::newRow("far height 0 is ignored") << int(People) << QVector<float>{0, 1, 10}
                                             << QVector<float>{0.5f, 0.5f, 0.5f};
    QTest::newRow("no view width: widest") << int(People) << QVector<float>{3.4f, 0.6f, 0}
                                           << QVector<float>{0.85f, 0.5f, 10};
    QTest::newRow("not a number draws nothing") << int(Car) << QVector<float>{NaN, 1, NaN}
                                                << QVector<float>{0, 0, 0};
    QTest::newRow("negative view width draws nothing") << int(Boat) << QVector<float>{20, 5, -40}
                                                       << QVector<float>{0.8f, 0.5f, 0};
}

void TestPreviewPictures::thermalProportion()
{
    QFETCH(int, objectType);
    QFETCH(QVector<float>, input);
    QFETCH(QVector<float>, ratios);
    ThermalRatioSimulate picture;
    // On a fresh picture this only stores the type; the shares are worked out by setProportion,
    // which uses the stored type's dimensions.
    picture.setObjectType(static_cast<ObjectType>(objectType));
    picture.setProportion(input[0], input[1], input[2]);
    QCOMPARE(picture.skyRatio(), ratios[0]);
    QCOMPARE(picture.heightRatio(), ratios[1]);
    QCOMPARE(picture.widthRatio(), ratios[2]);
    picture.resize(146, 117);
    QVERIFY(!picture.grab().isNull());
}

void TestPreviewPictures::thermalLayoutOfTheWorkedExample()
{
    const ThermalRatioSimulate::Layout layout =
        ThermalRatioSimulate::layoutFor(QSize(146, 117), 0.85f, 0.5f, 0.05f);
    // The sky is 117 * 0.85 = 99.45 rows high. The object takes half of that, 49.7, cut to 49, and
    // 146 * 0.05 = 7.3 columns, cut to 7. It is centred and stands on the horizon.
    QCOMPARE(layout.object, QRect(70, 49, 7, 49));
    QCOMPARE(layout.sky, QRect(0, 0, 146, 99));

    // A change of object recomputes from the kept heights.
    ThermalRatioSimulate picture;
    picture.setProportion(3.4f, 0.6f, 10);
    picture.setObjectType(Car);
    // The far height of 3.4 and view width of 10 are kept from the earlier call, so the car gives
    // 2.3 / 3.4 and 2.3 / 10 = 0.23 without a second setProportion.
    QCOMPARE(picture.heightRatio(), float(2.3 / 3.4f));
    QCOMPARE(picture.widthRatio(), 0.23f);
}

void TestPreviewPictures::objectTypeBeforeAnyHeightOnlyStoresIt()
{
    ThermalRatioSimulate picture;
    // No far height has been given yet, so recomputing here would divide by a height that was
    // never set. The start shares must survive.
    picture.setObjectType(Boat);
    QCOMPARE(picture.objectType(), int(Boat));
    QCOMPARE(picture.skyRatio(), 0.5f);
    QCOMPARE(picture.heightRatio(), 0.5f);
    QCOMPARE(picture.widthRatio(), 0.5f);
}

void TestPreviewPictures::boatIsDrawnOnWater()
{
    ThermalRatioSimulate picture;
    picture.setFixedSize(146, 117);
    // Taken before the type is changed, this shows the ordinary ground colour, so the later check
    // proves that choosing the boat is what turns the ground to water.
    QCOMPARE(picture.grab().toImage().pixelColor(5, 110), QColor(255, 231, 169));
    picture.setObjectType(Boat);
    const QImage image = picture.grab().toImage();
    QCOMPARE(image.pixelColor(5, 110), QColor(66, 87, 146));
    QCOMPARE(image.pixelColor(5, 5), QColor(111, 146, 200));
    // The start shares put the object in the middle, standing on the horizon.
    QVERIFY(image.pixelColor(73, 50) != QColor(111, 146, 200));
}

// ---- display widget --------------------------------------------------------

void TestPreviewPictures::sampledSize_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("sampled");
    QTest::newRow("full detail") << 100.0f << QSize(280, 134);
    // 280 * 0.43 = 120.4 gives 120 and 134 * 0.43 = 57.62 gives 58, so the sides are rounded, not
    // cut. At scale 5 the height of 6.7 becomes 7 in the same way.
    QTest::newRow("30 px/m") << 43.0f << QSize(120, 58);
    QTest::newRow("least") << 5.0f << QSize(14, 7);
    // Scales above 100 are held at full size, so the photo is never sampled larger than it is.
    // Infinity is not treated as a large scale: like NaN, 0 and negative values it gives no size.
    QTest::newRow("above full") << 150.0f << QSize(280, 134);
    QTest::newRow("zero") << 0.0f << QSize();
    QTest::newRow("negative") << -3.0f << QSize();
    QTest::newRow("not a number") << NaN << QSize();
    QTest::newRow("infinite") << Inf << QSize();
}

void TestPreviewPictures::sampledSize()
{
    QFETCH(float, scale);
    QFETCH(QSize, sampled);
    QCOMPARE(korrin::DisplayWidget::sampledSize(QSize(280, 134), scale), sampled);
    QVERIFY(korrin::DisplayWidget::sampledSize(QSize(0, 0), scale).isEmpty());

    korrin::DisplayWidget widget;
    widget.setImage(SkinPictureCache::picture(QString::fromLatin1(PreviewSkin::ScenePhoto)));
    widget.resize(280, 134);
    widget.setScale(scale);
    // A scale without a sample size must leave nothing to draw, yet the widget must still paint,
    // which the grab below checks.
    QCOMPARE(widget.renderedImage().isNull(), sampled.isEmpty());
    QVERIFY(!widget.grab().isNull());
}

void TestPreviewPictures::photoLosesDetailAtLowDensity()
{
    korrin::DisplayWidget widget;
    widget.setImage(SkinPictureCache::picture(QString::fromLatin1(PreviewSkin::ScenePhoto)));
    widget.resize(280, 134);
    // No scale has been set yet, so this measures the widget's starting state and serves as the
    // reference for both coarser pictures.
    const qint64 full = detailOf(widget.renderedImage());
    // 30 px/m, the detection density, and a density of 5 px/m.
    widget.setScale(LensCalculator().displayScaleFromPixelDensity(30));
    const qint64 detection = detailOf(widget.renderedImage());
    widget.setScale(LensCalculator().displayScaleFromPixelDensity(5));
    const qint64 least = detailOf(widget.renderedImage());
    // A margin of a fifth is required so that a tiny difference from resampling cannot pass as
    // lost detail.
    QVERIFY2(detection < full * 0.8, qPrintable(QStringLiteral("%1 of %2").arg(detection).arg(full)));
    QVERIFY(least < detection);
    // The rendered image has the size of the fitted photo, not of the sample. This also makes the
    // three detail sums comparable, since none is taken from a smaller image.
    QCOMPARE(widget.renderedImage().size(), QSize(276, 134)); // the photo keeps its shape
}

void TestPreviewPictures::photoIsShownWholeWhenSqueezed()
{
    // A layout that leaves the parent less room than the photo's minimum
    // height clips the widget; the photo is fitted into what stays visible.
    QWidget frame;
    frame.resize(300, 110);
    // The widget is declared after its parent on the stack, so it is destroyed first and leaves
    // the frame's child list. In the reverse order the frame would delete an object it does not
    // own.
    korrin::DisplayWidget widget(&frame);
    widget.setImage(SkinPictureCache::picture(QString::fromLatin1(PreviewSkin::ScenePhoto)));
    widget.setGeometry(10, 6, 280, 134);
    // The frame is 110 high and the widget starts at 6, so 104 rows remain visible. Its right edge
    // at 290 lies within 300, so the full width of 280 is kept.
    QCOMPARE(widget.pictureArea(), QRect(0, 0, 280, 104));
    QCOMPARE(widget.renderedImage().height(), 104);
    // Only the parent grows; the widget's own geometry is untouched. The bottom edge at 140 now
    // fits, so the visible area has to be worked out afresh from the parent, not remembered from
    // the widget's last resize.
    frame.resize(300, 200);
    QCOMPARE(widget.renderedImage().height(), 134);
}

// ---- skin ------------------------------------------------------------------

void TestPreviewPictures::skinPictures_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {PreviewSkin::ScenePhoto, PreviewSkin::CloseMarker,
                             PreviewSkin::FarMarker, PreviewSkin::FarTree, PreviewSkin::CloseTree,
                             PreviewSkin::PeoplePicture, PreviewSkin::CarPicture,
                             PreviewSkin::BoatPicture})
        QTest::newRow(path) << QString::fromLatin1(path);
    const QString shrink = QStringLiteral(
        ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/PixelDensity/shrink_%1.png");
    QTest::newRow("shrink down") << shrink.arg(QLatin1String("down"));
    QTest::newRow("shrink up") << shrink.arg(QLatin1String("up"));
}

void TestPreviewPictures::skinPictures()
{
    QFETCH(QString, path);
    // The image is read directly, not through the cache, so a missing resource fails under its own
    // path and the load counter is not touched.
    QVERIFY(!QImage(path).isNull());
}

void TestPreviewPictures::picturesAreReadOncePerPath()
{
    ThermalRatioSimulate thermal;
    thermal.setFixedSize(146, 117);
    MonitorSimulate monitor;
    monitor.setFixedSize(146, 117);
    thermal.grab();
    monitor.grab();
    // The counter is shared by the whole program and earlier tests have already raised it, so only
    // the change from this point on is meaningful. The two grabs above make sure the pictures
    // these widgets draw have been read by now.
    const int loads = SkinPictureCache::loadCount();
    for (int i = 0; i < 3; ++i) {
        thermal.grab();
        monitor.grab();
        PixelPicture picture;
    }
    QCOMPARE(SkinPictureCache::loadCount(), loads);

    // A missing picture is read once too, and simply not drawn.
    QVERIFY(SkinPictureCache::picture(QStringLiteral(":/no/such/picture.png")).isNull());
    // The second request must be answered from the remembered failure. If only successful loads
    // were cached, a missing file would be looked up again at each paint and the count would rise
    // by 2.
    QVERIFY(SkinPictureCache::picture(QStringLiteral(":/no/such/picture.png")).isNull());
    QCOMPARE(SkinPictureCache::loadCount(), loads + 1);
}

// Supplies main() with the application object that widgets and pixmaps need. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestPreviewPictures)
#include "tst_previewpictures.moc"
