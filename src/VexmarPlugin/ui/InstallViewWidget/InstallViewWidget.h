#pragma once

#include "DrawingParameter.h"
#include "VexmarStruct.h"

#include <QImage>
#include <QWidget>

class EffectWidget;
class InstallWidgetScene;
class InstallWidgetView;

namespace Ui {
class QInstallViewWidget;
}

// The installation-view page: the side view of the current configuration
// with the pixel-density legend over it. It condenses the input panel's
// records for the scene and relays the scene's drag values back.
class InstallViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InstallViewWidget(QWidget *parent = nullptr);
    ~InstallViewWidget() override;

    // The view's grid and items on a transparent ground, without the legend.
    QImage viewScreenshot();
    // The same drawn as large as fits bounds (for print), the view's
    // proportions kept; empty while the view has no size.
    QImage viewPicture(const QSize &bounds);

    // What the scene draws, from the panel's records (metric, as received).
    static DrawingParameter drawingParameterFor(const InstallationParameter &installationParameter,
                                                const CustomizedLensItem &lensItem,
                                                const FieldOfViewParameter &fieldOfViewParameter);

    InstallWidgetScene *scene() const;
    InstallWidgetView *view() const;
    EffectWidget *effectWidget() const;

signals:
    // Values in the unit shown (metres or feet; degrees for the angle).
    void signalCameraHeightChanged(double height);
    void signalObjectDistanceChanged(double distance);
    void signalObjectHeightChanged(double height);
    void signalObjectWidthChanged(double width);
    void signalCameraAngleChanged(double angle);

public slots:
    void onVexmarChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                         CustomizedLensItem lensItem, FieldOfViewParameter fieldOfViewParameter);
    void onMeasureSystemChanged(MeasureSystem type);

private:
    void initUi();
    void initConnect();

    Ui::QInstallViewWidget *ui;
    InstallWidgetScene *m_scene = nullptr;
    EffectWidget *m_effectWidget = nullptr;
};
