#pragma once

#include "VexmarStruct.h"
#include "Widget.h"

namespace Ui {
class PixelPicture;
}

// The scene photo shown at the detail of the far pixel density, with the
// pixel densities at the near edge of the view (close) and at the object (far).
class PixelPicture : public korrin::Widget
{
    Q_OBJECT
public:
    explicit PixelPicture(QWidget *parent = nullptr);
    ~PixelPicture() override;

    // Recomputes and shows both densities for the group and scales the photo.
    void setPixelDensity(CameraAndLensGroup cameraAndLensGroup);
    // Shows the kept group's densities in the unit system at once.
    void setMeasureSystem(MeasureSystem measureSystem);
    void showClosePixelDensity();
    void hideClosePixelDensity();

private:
    // Pixels per metre at a slant distance for the kept group's camera kind.
    int pixelDensityAt(float distance) const;
    void setClosePixelDensityVisible(bool visible);

    Ui::PixelPicture *ui;
    CameraAndLensGroup m_cameraAndLensGroup;
    int m_measureSystem;
};
