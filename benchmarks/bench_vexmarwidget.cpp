#include "../tests/support/CatalogueFixture.h"
#include "AdaptiveSBox.h"
#include "BenchOffscreen.h"
#include "LargeCatalogue.h"
#include "MedianRun.h"
#include "MorvaneFunctions.h"
#include "PixelPictureTypes.h"
#include "TestedConnect.h"
#include "VexmarStruct.h"
#include "VexmarWidget.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

// Counts the last signal of each recomputation.
class SignalCounter : public QObject
{
    Q_OBJECT

public slots:
    void count() { ++received; }

public:
    int received = 0;
};

// One typed object distance through the whole recomputation chain: width
// and tilt written back, the group collected and sent three times, the
// records collected again and sent to the side view. Every receiver of the
// main window is connected through a direct connection, so the chain ends
// with the edit's own call.
class BenchVexmarWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void distanceEdit();
    void buildWithLargeCatalogue();
};

void BenchVexmarWidget::initTestCase()
{
    qRegisterMetaType<RationType>("RationType");
    qRegisterMetaType<Fraction>("Fraction");
    qRegisterMetaType<ObjectType>("ObjectType");
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    korrin::SetTargetPath(QStringLiteral(QUORVEL_BIN_DIR));
}

void BenchVexmarWidget::distanceEdit()
{
    VexmarWidget panel;
    panel.setMeasureSystem(Metric);
    panel.emitInitialParameters();
    AdaptiveSBox *distance = panel.findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    QVERIFY(distance);
    QVERIFY2(panel.findChild<QPushButton *>(QStringLiteral("selectCameraBtn"))->text()
                 != QLatin1String("selectCameraBtn"),
             "the sample catalogue was not found in the program folder");
    SignalCounter lastSignals;
    VX_CONNECT(&panel,
               SIGNAL(signalDistanceChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                            FieldOfViewParameter)),
               &lastSignals, SLOT(count()));

    double value = 10;
    int edits = 0;
    QBENCHMARK {
        value = value < 30 ? value + 0.5 : 10;
        distance->setShownValueAndNotify(value);
        ++edits;
    }
    QCOMPARE(lastSignals.received, edits);
}

// The panel built over a catalogue of 10,000 cameras and 2,000 lenses, from
// reading the catalogue to the hidden chooser's filled list. Each run builds
// a new panel; only building is timed, and the median run is reported.
void BenchVexmarWidget::buildWithLargeCatalogue()
{
    CatalogueFixture::ProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.writeSetup(QStringLiteral("0")));
    QString error;
    QVERIFY2(folder.writeCatalogue(CatalogueFixture::englishCatalogue(), LargeCatalogue::cameras(),
                                   LargeCatalogue::lenses(), &error),
             qPrintable(error));
    folder.activate();

    std::unique_ptr<VexmarWidget> panel;
    MedianRun::report([&](int) { panel.reset(); },
                      [&](int) { panel = std::make_unique<VexmarWidget>(); }, 9);
    korrin::SetTargetPath(QStringLiteral(QUORVEL_BIN_DIR));
    QVERIFY(panel->findChild<QPushButton *>(QStringLiteral("selectCameraBtn"))->text()
            != QLatin1String("selectCameraBtn"));
}

QTEST_MAIN(BenchVexmarWidget)
#include "bench_vexmarwidget.moc"
