/*
 * Drives an input panel and a side view wired together in both directions: a panel edit must move
 * the scene, and a mouse drag in the scene must come back as a new panel value. Each test builds
 * its own pair, notes the start values, acts and compares. Scene positions are pixels, and
 * multiplying by the scale gives lengths in the unit shown, while metricValue() stays in metres.
 * The scale is read before a drag because the scene may choose another once the button is up.
 */
#include "SegmentItem.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "InstallViewJoin.h"
#include "InstallWidgetView.h"
#include "VexmarWidgetFixture.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QTransform>
#include <QtTest>

#include <cmath>
#include <memory>

using VexmarWidgetFixture::Panel;

namespace {

// The input panel and the side view joined as the main window joins them.
struct Joined
{
    // Declared before the view, so it is destroyed after it.
    Panel panel;
    InstallViewWidget view;

    Joined()
    {
        // Both directions are connected before the start call, so values sent during the start
        // already reach the other side.
        InstallViewJoin::connectPanelToView(panel.widget.get(), &view);
        InstallViewJoin::connectViewToPanel(&view, panel.widget.get());
        InstallViewJoin::showAndStart(panel.widget.get(), &view, QSize(1000, 640));
    }

    InstallWidgetScene *scene() const { return view.scene(); }
    double metres(const char *box) const { return panel.box(box)->metricValue(); }

    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
    {
        // A QGraphicsView takes its mouse input through the viewport, so positions are mapped to
        // it and the event is sent there. mapFromScene() rounds to whole pixels. sendEvent()
        // returns after the event is handled, so results can be checked at once.
        QWidget *viewport = view.view()->viewport();
        const QPoint pos = view.view()->mapFromScene(scenePos);
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    // Press, move in steps, release: a user's drag through the view.
    void drag(const QPointF &from, const QPointF &by)
    {
        // The last argument is the button state after the event: left is down for the press and
        // the moves, and nothing is down for the release.
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Quarter steps: a drag by (0, -30) moves to -7.5, -15, -22.5 and -30, so the full
        // distance is reached before the release.
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }

    // A point on the camera picture, which ends at the camera position and
    // is turned by the tilt.
    QPointF onCamera() const
    {
        // With a tilt of 30 degrees, (-15, 0) turns to about (-13, -7.5), which is left of and
        // above the camera position.
        return scene()->cameraPosition()
               + QTransform().rotate(scene()->drawingParameter().tilt).map(QPointF(-15, 0));
    }

    // The number beside the far object.
    QString objectHeightText() const
    {
        // The scene mixes item types, hence the cast, and the direction tells the height segment
        // from the horizontal range segments. Without a vertical segment the result is an empty
        // string, which fails the comparisons.
        for (QGraphicsItem *item : scene()->items()) {
            auto *segment = dynamic_cast<SegmentItem *>(item);
            if (segment && segment->isVertical())
                return segment->text();
        }
        return QString();
    }
};

// A NaN on either side makes the comparison false, so a broken value fails the check.
bool near(double a, double b, double tolerance = 1e-3)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TstInstallViewPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelEditMovesTheScene();
    void dragChangesThePanelByTheScale();
    void dragsStayInThePanelsRanges();
    void unitSwitchChangesTextsOnly();
    void fishEyeHasNoRotateHandle();
};

void TstInstallViewPanel::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    // Registered by name so that queued connections and signal spies can carry the enum as an
    // argument.
    qRegisterMetaType<MeasureSystem>("MeasureSystem");
}

void TstInstallViewPanel::panelEditMovesTheScene()
{
    Joined j;
    InstallWidgetScene *scene = j.scene();
    QVERIFY(near(scene->drawingParameter().objectDistance, j.metres("distanceSpinBox")));

    j.panel.box("distanceSpinBox")->setShownValueAndNotify(25);
    QVERIFY(near(scene->drawingParameter().objectDistance, 25));
    // Scene x is the distance divided by the scale, so 25 m at 0.1 m per pixel lies at 250. The
    // scale is read after the edit because the edit can change it.
    QVERIFY(near(scene->distanceMarkerPosition().x(), 25 / scene->xScale(), 1e-2));

    j.panel.box("installationHeightSpinBox")->setShownValueAndNotify(7);
    QVERIFY(near(scene->drawingParameter().cameraHeight, 7));
    // Scene y grows downwards, so a camera above the ground has a negative y: 7 m at 0.1 gives
    // -70.
    QVERIFY(near(scene->cameraPosition().y(), -7 / scene->yScale(), 1e-2));
}

void TstInstallViewPanel::dragChangesThePanelByTheScale()
{
    Joined j;
    InstallWidgetScene *scene = j.scene();
    QSignalSpy widths(&j.view, SIGNAL(signalObjectWidthChanged(double)));

    // Camera up by 30 pixels: the height grows by 30 times the scale.
    const double height = j.metres("installationHeightSpinBox");
    // Taken before the drag, as the release can fit the scale anew. At 0.1 the 30 pixels are worth
    // 3 m.
    double scale = scene->yScale();
    j.drag(j.onCamera(), QPointF(0, -30));
    QVERIFY2(near(j.metres("installationHeightSpinBox"), height + 30 * scale),
             qPrintable(QString::number(j.metres("installationHeightSpinBox"))));
    QVERIFY(!scene->isMousePressed());
    QVERIFY(!scene->isDragging());

    // Distance marker right by 40 pixels.
    const double distance = j.metres("distanceSpinBox");
    // Read again, because the new camera height may have changed the scale.
    scale = scene->xScale();
    j.drag(scene->distanceMarkerPosition(), QPointF(40, 0));
    QVERIFY2(near(j.metres("distanceSpinBox"), distance + 40 * scale),
             qPrintable(QString::number(j.metres("distanceSpinBox"))));

    // Far object up by 10 pixels.
    const double objectHeight = j.metres("heightSpinBox");
    scale = scene->yScale();
    j.drag(scene->farObjectPosition(), QPointF(0, -10));
    QVERIFY2(near(j.metres("heightSpinBox"), objectHeight + 10 * scale),
             qPrintable(QString::number(j.metres("heightSpinBox"))));

    // The scene follows the panel's answer: the marker is where the value says.
    QVERIFY(near(scene->distanceMarkerPosition().x() * scene->xScale(),
                 j.metres("distanceSpinBox"), 1e-2));
    QCOMPARE(widths.size(), 0); // no drag reports a width
}

void TstInstallViewPanel::dragsStayInThePanelsRanges()
{
    Joined j;
    InstallWidgetScene *scene = j.scene();

    j.drag(j.onCamera(), QPointF(0, -5000)); // far above the view
    QVERIFY(std::isfinite(j.metres("installationHeightSpinBox")));
    // The small margin allows for floating-point rounding at the 50 m limit.
    QVERIFY2(j.metres("installationHeightSpinBox") <= 50 + 1e-9,
             qPrintable(QString::number(j.metres("installationHeightSpinBox"))));

    j.drag(scene->distanceMarkerPosition(), QPointF(-5000, 0)); // behind the camera
    // QCOMPARE works with a relative tolerance, so against 0.0 only an exact zero passes.
    QCOMPARE(j.metres("distanceSpinBox"), 0.0);

    j.drag(scene->farObjectPosition(), QPointF(0, 3000)); // into the ground
    QVERIFY(j.metres("heightSpinBox") >= 0);
    QVERIFY(std::isfinite(scene->drawingParameter().objectHeight));
}

void TstInstallViewPanel::unitSwitchChangesTextsOnly()
{
    Joined j;
    InstallWidgetScene *scene = j.scene();
    const double distance = j.metres("distanceSpinBox");
    const double height = j.metres("installationHeightSpinBox");
    const double objectHeight = j.metres("heightSpinBox");
    QCOMPARE(j.objectHeightText(), QString::number(objectHeight, 'f', 1));

    // The unit switch reaches the panel first, then the side view.
    j.panel.widget->onChangeUnitSystem(British);
    j.view.onMeasureSystemChanged(British);
    // Compared without a tolerance of its own: switching the unit must not send the metres through
    // a conversion and back.
    QCOMPARE(j.metres("distanceSpinBox"), distance);
    QCOMPARE(j.metres("installationHeightSpinBox"), height);
    // The scene's record is held in the unit shown, so 10 m becomes 32.808 ft here.
    QVERIFY(near(scene->drawingParameter().objectDistance, distance * 3.2808399));
    QVERIFY(near(scene->distanceMarkerPosition().x() * scene->xScale(), distance * 3.2808399,
                 1e-2));
    QCOMPARE(j.objectHeightText(), QString::number(objectHeight * 3.2808399, 'f', 1));
    // The box's own value is in feet, and 0.05 leaves room for rounding to one decimal.
    QVERIFY(near(j.panel.box("distanceSpinBox")->value(), distance * 3.2808399, 0.05));

    // Dragged values now come in feet; the panel keeps metres.
    const double scale = scene->xScale();
    j.drag(scene->distanceMarkerPosition(), QPointF(30, 0));
    // For example, 10 m is 32.808 ft; 30 pixels at 0.1 ft add 3 ft, and 35.808 * 0.3048 gives
    // 10.914 m.
    QVERIFY2(near(j.metres("distanceSpinBox"), (distance * 3.2808399 + 30 * scale) * 0.3048),
             qPrintable(QString::number(j.metres("distanceSpinBox"))));

    j.panel.widget->onChangeUnitSystem(Metric);
    j.view.onMeasureSystemChanged(Metric);
    QVERIFY(near(scene->drawingParameter().objectDistance, j.metres("distanceSpinBox")));
    QCOMPARE(j.objectHeightText(), QString::number(j.metres("heightSpinBox"), 'f', 1));
}

void TstInstallViewPanel::fishEyeHasNoRotateHandle()
{
    Joined j;
    InstallWidgetScene *scene = j.scene();
    QSignalSpy angles(&j.view, SIGNAL(signalCameraAngleChanged(double)));
    const QTransform turn = QTransform().rotate(scene->drawingParameter().tilt);

    // A common camera turns with its arrow.
    j.drag(scene->cameraPosition() + turn.map(QPointF(-55, 0)), QPointF(-20, -60));
    // Shows that a drag at this spot does rotate a common camera. Without it, the empty spy
    // further down would prove nothing.
    QVERIFY(!angles.isEmpty());

    QVERIFY(j.panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
    angles.clear();
    // Read after the choice of camera, since choosing one may change the tilt. The arrow position
    // is worked out anew for the same reason.
    const double tilt = j.panel.angleBox("cameraTiltSpinBox")->value();
    const QPointF arrow = scene->cameraPosition()
                          + QTransform().rotate(scene->drawingParameter().tilt).map(QPointF(-55, 0));
    j.drag(arrow, QPointF(-20, -60));
    QVERIFY(angles.isEmpty());
    QCOMPARE(j.panel.angleBox("cameraTiltSpinBox")->value(), tilt);
}

QTEST_MAIN(TstInstallViewPanel)
#include "tst_installview_panel.moc"
