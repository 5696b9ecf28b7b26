/*
 * Builds the page around a graphics view, passes new records on to be drawn and exports the
 * drawing as a picture. Construction order matters: the form creates the view, initUi creates the
 * scene and its items inside that view, and initConnect then needs the scene to exist. An update
 * runs from drawingParameterFor into setParameters, which stores without painting, and on to
 * drawScene. Dragged values take the opposite path as signals chained to signals, and nothing is
 * kept here on the way.
 */
#include "InstallViewWidget.h"

#include "QuorvelDebug.h"
#include "ui_InstallViewWidget.h"

#include "EffectWidget.h"
#include "FocusRing.h"
#include "InstallWidgetScene.h"
#include "InstallWidgetView.h"
#include "TestedConnect.h"

#include <QPainter>

InstallViewWidget::InstallViewWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::QInstallViewWidget)
{
    ui->setupUi(this);
    initUi();
    initConnect();
}

InstallViewWidget::~InstallViewWidget()
{
    delete ui;
}

void InstallViewWidget::initUi()
{
    // Owned by the widget, so the scene and its items go with it.
    m_scene = new InstallWidgetScene(this);
    InstallWidgetView *view = ui->graphicsView;
    // The rectangle has to be set before initItems, which lays out the axes and clip areas from
    // its width and height.
    m_scene->setSceneRectangle(InstallWidgetView::sceneRectangleFor(view->width(), view->height()));
    view->setScene(m_scene);
    m_scene->initItems();
    view->setStyleSheet(QStringLiteral("border: none;"));

    // A child widget of the view, not a scene item, so it stays put when the scene is rescaled and
    // is left out of viewPicture, which renders scene contents.
    m_effectWidget = new EffectWidget(view);
    m_effectWidget->setWindowFlags(m_effectWidget->windowFlags() | Qt::FramelessWindowHint);
    m_effectWidget->move(120, 50);
    // A frame changing with the focus would change the scene's size.
    new korrin::FocusRing(view);
}

void InstallViewWidget::initConnect()
{
    VX_CONNECT(m_scene, SIGNAL(signalCameraHeightChanged(double)), this,
               SIGNAL(signalCameraHeightChanged(double)));
    VX_CONNECT(m_scene, SIGNAL(signalObjectDistanceChanged(double)), this,
               SIGNAL(signalObjectDistanceChanged(double)));
    VX_CONNECT(m_scene, SIGNAL(signalObjectHeightChanged(double)), this,
               SIGNAL(signalObjectHeightChanged(double)));
    VX_CONNECT(m_scene, SIGNAL(signalObjectWidthChanged(double)), this,
               SIGNAL(signalObjectWidthChanged(double)));
    VX_CONNECT(m_scene, SIGNAL(signalCameraAngleChanged(double)), this,
               SIGNAL(signalCameraAngleChanged(double)));
}

DrawingParameter InstallViewWidget::drawingParameterFor(
    const InstallationParameter &installationParameter, const CustomizedLensItem &lensItem,
    const FieldOfViewParameter &fieldOfViewParameter)
{
    // The longest identification, recognition and detection distances become the confirm,
    // recognize and monitor distances. nearObjectHeight is not filled in here and keeps its
    // default.
    DrawingParameter parameter;
    parameter.cameraHeight = installationParameter.height;
    parameter.tilt = installationParameter.tilt;
    parameter.objectDistance = fieldOfViewParameter.objectDistance;
    parameter.objectHeight = fieldOfViewParameter.objectHeight;
    parameter.verticalFov = lensItem.customizedVerticalFov;
    parameter.horizontalFov = lensItem.customizedHorizontalFov;
    parameter.confirmDistance = fieldOfViewParameter.identificationMaxDistance;
    parameter.recognizeDistance = fieldOfViewParameter.recognitionMaxDistance;
    parameter.monitorDistance = fieldOfViewParameter.detectionMaxDistance;
    return parameter;
}

void InstallViewWidget::onVexmarChanged(CameraItem cameraItem,
                                        InstallationParameter installationParameter,
                                        CustomizedLensItem lensItem,
                                        FieldOfViewParameter fieldOfViewParameter)
{
    qCDebug(quorvelDebug) << "onVexmarChanged" << fieldOfViewParameter.objectDistance;
    const DrawingParameter parameter =
        drawingParameterFor(installationParameter, lensItem, fieldOfViewParameter);
    // setParameters converts to feet where needed but does not redraw, so drawScene has to follow.
    m_scene->setParameters(parameter, cameraItem, installationParameter, lensItem,
                           fieldOfViewParameter);
    m_scene->drawScene();
}

void InstallViewWidget::onMeasureSystemChanged(MeasureSystem type)
{
    // The scene converts the values it holds and redraws itself, so no new records are needed.
    m_scene->setMeasureSystem(type);
}

QImage InstallViewWidget::viewScreenshot()
{
    return viewPicture(ui->graphicsView->size());
}

QImage InstallViewWidget::viewPicture(const QSize &bounds)
{
    InstallWidgetView *view = ui->graphicsView;
    const QSize shown = view->size();
    // The tighter side decides: an 800 x 600 view in bounds of 1600 x 1000 gives 1333 x 1000.
    // QSize::scaled returns the bounds unchanged when a side of the view is zero, hence the
    // separate test of shown below.
    const QSize size = shown.scaled(bounds, Qt::KeepAspectRatio);
    if (shown.isEmpty() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; 0 makes them fully transparent.
    image.fill(0);
    // The scene is drawn at the picture's size, not grabbed and scaled up,
    // so lines and texts stay sharp however large the picture is.
    QPainter painter(&image);
    view->render(&painter, QRectF(QPointF(0, 0), size), QRect(QPoint(0, 0), shown), Qt::KeepAspectRatio);
    painter.end();
    return image;
}

InstallWidgetScene *InstallViewWidget::scene() const
{
    return m_scene;
}

InstallWidgetView *InstallViewWidget::view() const
{
    return ui->graphicsView;
}

EffectWidget *InstallViewWidget::effectWidget() const
{
    return m_effectWidget;
}
