#pragma once

#include "PixelPictureTypes.h"
#include "VexmarStruct.h"

#include <QWidget>

class AdaptiveSBox;
class MonitorSimulate;
class PixelPicture;
class QButtonGroup;
class ThermalRatioSimulate;

namespace korrin {
class Label;
}

namespace Ui {
class MonitorMainWindow;
}

// The preview panel beside the main area: the scene photo at the far pixel
// density, the ordinary ratio picture with its target height, and the
// thermal ratio picture with its object choice, one page at a time.
class MonitorMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MonitorMainWindow(QWidget *parent = nullptr);
    ~MonitorMainWindow() override;

    // Shows the unit after the target-height label and in the pixel figures.
    void setMeasureSystem(MeasureSystem measureSystem);

signals:
    void hideMonitorMainWindow(bool isHide);

public slots:
    void onChangeUnitSystem(MeasureSystem measureSystem);
    void onSetPixelDensity(CameraAndLensGroup cameraAndLensGroup);
    void onSetClosePixelDensityVisible(bool visible);
    void onSetRatioImageSizeBySensorRatio(Fraction sensorRatio);
    void onShowRatioImage(RationType ratioType);
    void onHideRatioImage();
    void onProPortionChanged(float objectHeight, float nearHeight, float farHeiht,
                             float farHeightDown);
    void onProPortionChanged(float iFarHeiht, float iFarHeightDown, float iViewWidth);
    void onObjectTypeChanged(ObjectType objectType);
    void onGetCameraAndLensGroupInfo(CameraAndLensGroup cameraAndLensGroup);
    void onTargetObjectHeightChanged(double objectHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onChangePicture();
    void onButtonClicked(int id);
    void onShrinkBtnClicked();

private:
    void initUi();
    void initRatioPages();
    void initToolTips();
    void initConnection();
    void showPage(int index);
    // The ordinary ratio picture from the kept group and the target height.
    void updateCommonProportion();

    Ui::MonitorMainWindow *ui;
    PixelPicture *m_pixelPicture;
    MonitorSimulate *m_monitorSimulate;
    korrin::Label *m_heightLabel;
    AdaptiveSBox *m_targetHeightSpinBox;
    ThermalRatioSimulate *m_thermalRatioSimulate;
    QButtonGroup *m_buttonGroup;
    CameraAndLensGroup m_cameraAndLensGroup;
    MeasureSystem m_measureSystem;
    bool m_isHidden;
};
