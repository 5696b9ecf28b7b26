/*
 * Times how long a changed distance takes to get from the panel's spin box to the side view's
 * scene, alone and followed by a screenshot. Each test builds its own Joined pair of connected
 * widgets and calls its edit() through medianMilliseconds. The preparation in initTestCase comes
 * first, as QtTest runs it before the tests. The medians are written as messages, not as QtTest
 * benchmark results.
 */
#include "AdaptiveSBox.h"
#include "BenchOffscreen.h"
#include "InstallViewJoin.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "MorvaneFunctions.h"
#include "PixelPictureTypes.h"
#include "VexmarStruct.h"
#include "VexmarWidget.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

// One typed object distance through the input panel's chain into the side
// view's onVexmarChanged and the scene's full recomputation, with and without
// one render of a 1280 x 800 view into a picture. Reports the median per edit.
class BenchInstallView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editToScene();
    void editToSceneAndRender();

private:
    struct Joined;
    static double medianMilliseconds(int runs, const std::function<void()> &edit);
};

struct BenchInstallView::Joined
{
    VexmarWidget panel;
    InstallViewWidget view;
    AdaptiveSBox *distance = nullptr;
    double value = 10;

    Joined()
    {
        panel.setMeasureSystem(Metric);
        InstallViewJoin::connectPanelToView(&panel, &view);
        InstallViewJoin::showAndStart(&panel, &view, QSize(1280, 800));
        // Null if the panel has no such box; the tests check this before the first edit, which
        // uses the pointer unchecked.
        distance = panel.findChild<AdaptiveSBox *>(QStringLiteral("distanceSpinBox"));
    }

    void edit()
    {
        // Goes 10.5, 11 and so on to 30, then back to 10, so no edit repeats the value before it
        // and each one is a real change.
        value = value < 30 ? value + 0.5 : 10;
        distance->setShownValueAndNotify(value);
    }
};

void BenchInstallView::initTestCase()
{
    // Registered by name so that queued connections can carry these types.
    qRegisterMetaType<RationType>("RationType");
    qRegisterMetaType<Fraction>("Fraction");
    qRegisterMetaType<ObjectType>("ObjectType");
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    korrin::SetTargetPath(QStringLiteral(QUORVEL_BIN_DIR));
    // The widget and scene trace every redraw; writing the traces would be
    // measured instead of the redraw.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

double BenchInstallView::medianMilliseconds(int runs, const std::function<void()> &edit)
{
    for (int i = 0; i < 20; ++i) // warm caches and the scale
        edit();
    std::vector<qint64> times;
    times.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        edit();
        times.push_back(timer.nsecsElapsed());
    }
    // Puts only the middle element in its place, which is enough for the median; of 1000 runs it
    // is the element at index 500. runs must be at least 1.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2] / 1e6;
}

void BenchInstallView::editToScene()
{
    Joined j;
    QVERIFY(j.distance);
    QVERIFY2(j.panel.findChild<QPushButton *>(QStringLiteral("selectCameraBtn"))->text()
                 != QLatin1String("selectCameraBtn"),
             "the sample catalogue was not found in the program folder");
    const double median = medianMilliseconds(1000, [&j] { j.edit(); });
    // No event loop runs between the edits, so this shows that the change arrives within the call
    // itself. After 20 warm-up and 1000 timed edits the value is 28.
    QVERIFY(qAbs(j.view.scene()->drawingParameter().objectDistance - j.value) < 1e-3);
    qInfo("median per distance edit into the scene: %.3f ms", median);
}

void BenchInstallView::editToSceneAndRender()
{
    Joined j;
    QVERIFY(j.distance);
    QImage picture;
    const double median = medianMilliseconds(200, [&j, &picture] {
        j.edit();
        // Kept outside the lambda so that the last picture can be checked for its size after the
        // timing.
        picture = j.view.viewScreenshot();
    });
    QCOMPARE(picture.size(), QSize(1280, 800));
    qInfo("median per distance edit with one 1280 x 800 render: %.3f ms", median);
}

QTEST_MAIN(BenchInstallView)
#include "bench_installview.moc"
