#include "AdaptiveSBox.h"
#include "BenchOffscreen.h"
#include "MonitorMainWindow.h"
#include "MorvaneFunctions.h"
#include "PixelPictureTypes.h"
#include "TestedConnect.h"
#include "VexmarStruct.h"
#include "VexmarWidget.h"

#include <QPixmap>
#include <QPushButton>
#include <QtTest>

// One typed object distance as the user sees it in the preview panel: the
// input panel's recomputation, the preview's slots, and one paint of the
// panel's current page (the scene photo at its new detail, or a ratio
// picture with its skin pictures).
class BenchPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void distanceEditAndPaint_data();
    void distanceEditAndPaint();
};

void BenchPreview::initTestCase()
{
    qRegisterMetaType<RationType>("RationType");
    qRegisterMetaType<Fraction>("Fraction");
    qRegisterMetaType<ObjectType>("ObjectType");
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    korrin::SetTargetPath(QStringLiteral(QUORVEL_BIN_DIR));
}

void BenchPreview::distanceEditAndPaint_data()
{
    QTest::addColumn<QString>("pageButton");
    QTest::newRow("scene photo") << QStringLiteral("pixelPicBtn");
    QTest::newRow("ratio picture") << QStringLiteral("ratioImageBtn");
}

void BenchPreview::distanceEditAndPaint()
{
    QFETCH(QString, pageButton);
    VexmarWidget input;
    input.setMeasureSystem(Metric);
    MonitorMainWindow preview;
    preview.setFixedSize(300, 180);
    preview.setMeasureSystem(Metric);
    VX_CONNECT(&input, SIGNAL(signalSetPixelDensity(CameraAndLensGroup)), &preview,
               SLOT(onSetPixelDensity(CameraAndLensGroup)));
    VX_CONNECT(&input, SIGNAL(signalShowRatioImage(RationType)), &preview,
               SLOT(onShowRatioImage(RationType)));
    VX_CONNECT(&input, SIGNAL(signalSendCameraAndLensGroupInfo(CameraAndLensGroup)), &preview,
               SLOT(onGetCameraAndLensGroupInfo(CameraAndLensGroup)));
    input.emitInitialParameters();
    preview.findChild<QPushButton *>(pageButton)->click();
    AdaptiveSBox *distance = input.findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    QVERIFY(distance);

    double value = 10;
    QBENCHMARK {
        value = value < 60 ? value + 0.5 : 10;
        distance->setShownValueAndNotify(value);
        const QPixmap shown = preview.grab();
        QVERIFY(!shown.isNull());
    }
}

QTEST_MAIN(BenchPreview)
#include "bench_preview.moc"
