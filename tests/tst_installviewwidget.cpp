/*
 * Checks the side view widget from outside: how it sizes and owns its scene, turns four input
 * records into one drawing record, passes on the scene's drag signals, and provides a legend, a
 * screenshot and a print picture. send() hands over the records through one slot, and the outcome
 * is read from the scene. Tests that depend on real sizes or pixels first show the widget and wait
 * until it is exposed.
 */
#include "EffectWidget.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "InstallWidgetView.h"
#include "VexmarStruct.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Records
{
    CameraItem camera;
    InstallationParameter installation;
    CustomizedLensItem lens;
    FieldOfViewParameter fieldOfView;
};

// Fields not set here keep their defaults. The three distances differ from each other, so a mix-up
// between them would show in the drawing record.
Records commonCamera()
{
    Records r;
    r.camera.shapeId = CommonCamera;
    r.installation.height = 4.5f;
    r.installation.tilt = 12.5f;
    r.lens.customizedHorizontalFov = 90;
    r.lens.customizedVerticalFov = 50;
    r.fieldOfView.objectDistance = 20;
    r.fieldOfView.objectHeight = 1.7f;
    r.fieldOfView.identificationMaxDistance = 3;
    r.fieldOfView.recognitionMaxDistance = 6;
    r.fieldOfView.detectionMaxDistance = 40;
    return r;
}

void send(InstallViewWidget &widget, const Records &r)
{
    widget.onVexmarChanged(r.camera, r.installation, r.lens, r.fieldOfView);
}

} // namespace

class TstInstallViewWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sceneFitsTheView();
    void sceneBelongsToTheWidget();
    void recordsBecomeTheDrawingRecord();
    void unitSwitchReachesTheScene();
    void dragSignalsAreRelayed();
    void legend();
    void screenshotHoldsTheViewOnly();
    void pictureForPrint();
};

void TstInstallViewWidget::initTestCase()
{
    // Keeps number texts independent of the machine's language settings, with a point as the
    // decimal sign.
    QLocale::setDefault(QLocale::c());
    // Qt needs this explicit call when a resource is linked in from a static library; otherwise
    // its files would not be found.
    Q_INIT_RESOURCE(installview);
}

void TstInstallViewWidget::sceneFitsTheView()
{
    // The top is 20 minus half the height in whole numbers: 301 / 2 = 150 gives -130, where a real
    // division would give -130.5. The left edge is -120, so x = 0 lies 120 pixels into the view.
    QCOMPARE(InstallWidgetView::sceneRectangleFor(622, 301), QRectF(-120, -130, 622, 301));

    InstallViewWidget widget;
    widget.resize(622, 301);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.view()->size(), QSize(622, 301));
    QCOMPARE(widget.scene()->sceneRect(), QRectF(-120, -130, 622, 301));
    QCOMPARE(widget.view()->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);

    widget.resize(900, 500);
    // 20 - 500 / 2 = -230. There is no wait before this check, so the scene rectangle must follow
    // the resize at once.
    QCOMPARE(widget.scene()->sceneRect(), QRectF(-120, -230, 900, 500));
}

void TstInstallViewWidget::sceneBelongsToTheWidget()
{
    auto *widget = new InstallViewWidget;
    // A QPointer turns null when its object is destroyed, which makes the check after the delete
    // possible.
    QPointer<QGraphicsScene> scene = widget->scene();
    QCOMPARE(widget->view()->scene(), scene.data());
    // A QGraphicsView does not own the scene it shows, so the parent is what gets the scene
    // deleted.
    QCOMPARE(scene->parent(), widget);
    delete widget;
    QVERIFY(scene.isNull()); // no scene left behind
}

void TstInstallViewWidget::recordsBecomeTheDrawingRecord()
{
    InstallViewWidget widget;
    Records r = commonCamera();
    send(widget, r);
    // A copy, so sending records again later does not change it.
    const DrawingParameter p = widget.scene()->drawingParameter();
    QCOMPARE(p.cameraHeight, double(4.5f));
    QCOMPARE(p.tilt, double(12.5f));
    QCOMPARE(p.objectDistance, 20.0);
    // The records hold floats and the drawing record doubles. 1.7f widens to about 1.70000005,
    // which QCOMPARE would not accept as 1.7, so the expected value takes the same route.
    QCOMPARE(p.objectHeight, double(1.7f));
    QCOMPARE(p.nearObjectHeight, 0.0);
    QCOMPARE(p.verticalFov, 50.0);
    QCOMPARE(p.horizontalFov, 90.0);
    // The names change on the way: identification becomes confirm, recognition becomes recognize
    // and detection becomes monitor.
    QCOMPARE(p.confirmDistance, 3.0);
    QCOMPARE(p.recognizeDistance, 6.0);
    QCOMPARE(p.monitorDistance, 40.0);

    // Whatever arrives, the near object stays on the ground.
    r.fieldOfView.objectHeight = 30;
    send(widget, r);
    QCOMPARE(widget.scene()->drawingParameter().nearObjectHeight, 0.0);
}

void TstInstallViewWidget::unitSwitchReachesTheScene()
{
    InstallViewWidget widget;
    send(widget, commonCamera());
    widget.onMeasureSystemChanged(British);
    QCOMPARE(widget.scene()->measureSystem(), British);
    QVERIFY(qAbs(widget.scene()->drawingParameter().objectDistance - 20 * 3.2808399) < 1e-9);
    widget.onMeasureSystemChanged(Metric);
    QCOMPARE(widget.scene()->measureSystem(), Metric);
    // Wider than the 1e-9 above because the factors are rounded: 3.2808399 * 0.3048 exceeds 1 by
    // about 1.5e-9, which makes 3e-8 on 20 m.
    QVERIFY(qAbs(widget.scene()->drawingParameter().objectDistance - 20) < 1e-6);
}

void TstInstallViewWidget::dragSignalsAreRelayed()
{
    InstallViewWidget widget;
    QSignalSpy height(&widget, SIGNAL(signalCameraHeightChanged(double)));
    QSignalSpy distance(&widget, SIGNAL(signalObjectDistanceChanged(double)));
    QSignalSpy objectHeight(&widget, SIGNAL(signalObjectHeightChanged(double)));
    QSignalSpy width(&widget, SIGNAL(signalObjectWidthChanged(double)));
    QSignalSpy angle(&widget, SIGNAL(signalCameraAngleChanged(double)));

    InstallWidgetScene *scene = widget.scene();
    // Each signal carries a different number, so two crossed connections would be noticed. The
    // widget must pass the values on unchanged, including the negative angle.
    emit scene->signalCameraHeightChanged(1.5);
    emit scene->signalObjectDistanceChanged(2.5);
    emit scene->signalObjectHeightChanged(3.5);
    emit scene->signalObjectWidthChanged(4.5);
    emit scene->signalCameraAngleChanged(-60);
    QCOMPARE(height.size(), 1);
    QCOMPARE(height.first().first().toDouble(), 1.5);
    QCOMPARE(distance.first().first().toDouble(), 2.5);
    QCOMPARE(objectHeight.first().first().toDouble(), 3.5);
    QCOMPARE(width.first().first().toDouble(), 4.5);
    QCOMPARE(angle.first().first().toDouble(), -60.0);
}

void TstInstallViewWidget::legend()
{
    InstallViewWidget widget;
    widget.resize(800, 400);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    EffectWidget *legend = widget.effectWidget();
    // As a child of the view, the legend floats over the scene and is placed in view coordinates,
    // not scene coordinates.
    QCOMPARE(legend->parentWidget(), widget.view());
    QCOMPARE(legend->pos(), QPoint(120, 50));
    QVERIFY(legend->isVisible());
    QVERIFY(legend->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(legend->objectName(), QString("QEffectWidget"));

    struct Row
    {
        const char *swatch;
        const char *text;
        const char *color;
        const char *name;
    };
    // The first two entries are object names, used to find the labels. The swatch name also
    // appears in its style sheet.
    const Row rows[] = {{"confirmLabel", "confirmText", "#0fd885", "Confirm"},
                        {"recognitionLabel", "recognitionText", "#ffc119", "Recognition"},
                        {"senseLabel", "senseText", "#2db6ee", "Sense"},
                        {"distinctLabel", "distinctText", "#dadada", "Mistiness"}};
    for (const Row &row : rows) {
        auto *swatch = legend->findChild<QLabel *>(row.swatch);
        auto *text = legend->findChild<QLabel *>(row.text);
        // findChild() returns null for an unknown name, so this must come before the labels are
        // used.
        QVERIFY(swatch && text);
        QCOMPARE(swatch->size(), QSize(18, 18));
        // The selector ties the colour to one label by its object name, as in
        // QLabel#confirmLabel{background-color: #0fd885;}.
        QCOMPARE(swatch->styleSheet(),
                 QString("QLabel#%1{background-color: %2;}").arg(row.swatch, row.color));
        QCOMPARE(text->text(), QString(row.name));
        // 70 wide, or wider where the font needs it: no name is cut off.
        QVERIFY(text->width() >= 70);
        QVERIFY(text->width() >= text->fontMetrics().horizontalAdvance(text->text()));
        QCOMPARE(text->toolTip(), swatch->toolTip());
        QVERIFY(!text->toolTip().isEmpty());
        // The swatch shows its colour.
        const QImage picture = swatch->grab().toImage();
        // (9, 9) is the middle of the 18 x 18 swatch, away from its edges.
        QCOMPARE(picture.pixelColor(9, 9), QColor(row.color));
    }
    // The comparison is exact, so the space at the end of the tip counts.
    QCOMPARE(legend->findChild<QLabel *>("senseLabel")->toolTip(),
             QString("30 pix/m, able to distinguish people's clothes and behavior "));
}

void TstInstallViewWidget::screenshotHoldsTheViewOnly()
{
    InstallViewWidget widget;
    widget.resize(800, 400);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage shot = widget.viewScreenshot();
    QCOMPARE(shot.size(), QSize(800, 400));
    // The format needs an alpha channel, or the transparency check below could not tell empty from
    // painted.
    QCOMPARE(shot.format(), QImage::Format_ARGB32);
    // Between the grid lines, away from every item: nothing.
    QCOMPARE(qAlpha(shot.pixel(790, 10)), 0);
    // The legend floats over the view but is not part of its picture.
    const QPoint swatch = widget.effectWidget()->findChild<QLabel *>("confirmLabel")->mapTo(
                              widget.view(), QPoint(9, 9));
    // The point is the swatch's centre in view coordinates. It serves directly as a pixel position
    // because the shot is as large as the view.
    QVERIFY(shot.pixelColor(swatch) != QColor("#0fd885"));
}

// For print the view is drawn at the size asked for, in its own proportions.
void TstInstallViewWidget::pictureForPrint()
{
    InstallViewWidget widget;
    widget.resize(800, 400);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage screen = widget.viewScreenshot();
    const QImage print = widget.viewPicture(QSize(3000, 3000));
    // The smaller ratio decides: 3000 / 800 = 3.75 against 3000 / 400 = 7.5, so the height becomes
    // 400 * 3.75 = 1500.
    QCOMPARE(print.size(), QSize(3000, 1500));
    // Divided by 3.75 this is (792, 8) on screen, close to the empty spot tested in the
    // screenshot.
    QCOMPARE(qAlpha(print.pixel(2970, 30)), 0);
    // Drawn at that size, not the screen's picture scaled up.
    QVERIFY(print != screen.scaled(print.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A default QSize is -1 by -1, which is invalid, and the answer must be a null image.
    QVERIFY(widget.viewPicture(QSize()).isNull());
}

QTEST_MAIN(TstInstallViewWidget)
#include "tst_installviewwidget.moc"
