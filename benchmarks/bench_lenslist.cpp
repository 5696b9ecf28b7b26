#include "../tests/support/VexmarWidgetFixture.h"
#include "BenchOffscreen.h"

#include <QElapsedTimer>
#include <QtTest>

// Picking a bolt camera whose catalogue row names 10,000 lenses, then an
// ordinary one, as the user would between two events.
class BenchLensList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VexmarWidgetFixture::prepareTestCase(); }
    void pickCameraWithManyLenses();
    void buildPanelWithHugeTexts();
};

void BenchLensList::pickCameraWithManyLenses()
{
    QVector<LensItem> lenses;
    QStringList ids;
    for (int i = 1; i <= 10000; ++i) {
        lenses << CatalogueFixture::lens(i, QStringLiteral("Bolt lens %1").arg(i), 4, 8, 80, 40, 45, 22);
        ids << QString::number(i);
    }
    QVector<CameraItem> cameras = VexmarWidgetFixture::cameras();
    cameras << VexmarWidgetFixture::camera(20, QStringLiteral("Many lenses"), BoltCamera, 1920, 1080,
                                           ids.join(QLatin1Char(';')), 2.9f);
    VexmarWidgetFixture::Panel panel(cameras, lenses);
    panel.widget->show();
    bool manyLenses = false;
    QBENCHMARK {
        manyLenses = !manyLenses;
        QVERIFY(panel.choose(manyLenses ? QStringLiteral("Many lenses") : QStringLiteral("Bolt B"),
                             BoltCamera));
        // What the event loop does before the user's next pick.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A catalogue whose every text field holds 1 MB: the panel and the chooser
// must be built without laying out such texts in full.
void BenchLensList::buildPanelWithHugeTexts()
{
    const QString huge(1 << 20, QLatin1Char('W'));
    QVector<CameraItem> cameras = VexmarWidgetFixture::cameras();
    for (CameraItem &camera : cameras) {
        camera.model += huge;
        camera.shape = camera.description = camera.cameraPic = camera.sensorSize = huge;
        camera.resolution += huge;
    }
    QVector<LensItem> lenses = VexmarWidgetFixture::lenses();
    for (LensItem &lens : lenses)
        lens.lensDescription = lens.model + huge;
    QBENCHMARK_ONCE {
        VexmarWidgetFixture::Panel panel(cameras, lenses);
        QVERIFY(panel.widget->sizeHint().width() < 2000);
    }
}

QTEST_MAIN(BenchLensList)
#include "bench_lenslist.moc"
