/*
 * Times DatabaseManager::init together with copying its cameras and lenses out. Before the
 * benchmark, initTestCase makes the rows in memory, has the fixture write them as a catalogue into
 * m_folder and activates that folder. The folder is a member, so it lasts until the test object
 * goes.
 */
#include "../tests/support/CatalogueFixture.h"
#include "DatabaseManager.h"
#include "BenchOffscreen.h"

#include <QtTest>

using Vexmar::DatabaseManager;

// Reading a catalogue far larger than the shipped one: 10,000 cameras and
// 2,000 lenses, made up here so no stress catalogue has to be shipped.
class BenchCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void initAndCopy();

private:
    CatalogueFixture::ProgramFolder m_folder;
};

void BenchCatalogue::initTestCase()
{
    const int cameraCount = 10000;
    const int lensCount = 2000;

    QVector<LensItem> lenses;
    lenses.reserve(lensCount);
    for (int i = 1; i <= lensCount; ++i) {
        // Every third lens has equal focal lengths, the others a range. Lens 21 gets 3.8 to 3.8,
        // lens 22 gets 4.8 to 14.8.
        LensItem lens = CatalogueFixture::lens(i, QStringLiteral("VX-L%1").arg(i), 2.8f + i % 20,
                                               2.8f + i % 20 + (i % 3) * 10);
        lens.hFovMinFocal = 90.0f - i % 60;
        lens.hFovMaxFocal = 30.0f - i % 20;
        lens.vFovMinFocal = 55.0f - i % 40;
        lens.vFovMaxFocal = 17.0f - i % 10;
        lens.lensDescription = QStringLiteral("Made-up lens number %1").arg(i);
        lenses << lens;
    }

    QVector<CameraItem> cameras;
    cameras.reserve(cameraCount);
    for (int i = 1; i <= cameraCount; ++i) {
        // The modulo plus one keeps each lens id within 1 to 2000, so each names a lens made
        // above: camera 300 gets "301;101;1901". Ids may repeat within a row, as camera 2000 gets
        // "1;1;1".
        CameraItem camera = CatalogueFixture::camera(
            i, QStringLiteral("VX-C%1").arg(i), 1 + i % 6, 1920 + (i % 4) * 640, 1080 + (i % 4) * 360,
            QStringLiteral("%1;%2;%3").arg(1 + i % lensCount).arg(1 + (i * 7) % lensCount).arg(1 + (i * 13) % lensCount));
        camera.shape = QStringLiteral("Kind %1").arg(camera.shapeId);
        camera.cameraType = 1 + i % 2;
        camera.sensorSize = QStringLiteral("1/2.8\"");
        camera.sensorWidth = 5.568f;
        camera.sensorLength = 3.132f;
        camera.pixelSize = 2.9f;
        camera.description = QStringLiteral("Made-up camera number %1 for the reading benchmark").arg(i);
        camera.cameraPic = QStringLiteral("CAM-%1").arg(1000 + i);
        cameras << camera;
    }

    QVERIFY(m_folder.isValid());
    QString error;
    // A failure here carries the fixture's error text, and QtTest then skips the benchmark.
    QVERIFY2(m_folder.writeCatalogue(CatalogueFixture::englishCatalogue(), cameras, lenses, &error),
             qPrintable(error));
    m_folder.activate();
}

void BenchCatalogue::cleanupTestCase()
{
    korrin::SetTargetPath(QString());
}

void BenchCatalogue::initAndCopy()
{
    // One shared instance serves all passes, so passes after the first time a repeated init on a
    // manager that is already filled.
    DatabaseManager *manager = korrin::UiSingleton<DatabaseManager>::instance();
    QVector<CameraItem> cameras;
    QVector<LensItem> lenses;
    QBENCHMARK {
        QVERIFY(manager->init());
        manager->cameraItems(cameras);
        manager->lensItems(lenses);
    }
    // The same vectors are handed over in each pass, so exact counts would also show rows piling
    // up from one read to the next. The numbers must follow cameraCount and lensCount in
    // initTestCase.
    QCOMPARE(cameras.size(), 10000);
    QCOMPARE(lenses.size(), 2000);
}

QTEST_MAIN(BenchCatalogue)
#include "bench_catalogue.moc"
