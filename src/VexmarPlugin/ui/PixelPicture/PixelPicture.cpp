/*
 * Turns a camera and lens group into two pixel density figures and a scaled scene photo. Setting a
 * group keeps it, works out the slant distances to the near edge and the object, and asks
 * pixelDensityAt for the densities; the far one also sets the photo's scale. Changing the unit
 * system reruns that path on the kept group, so number and unit text change together. Pictures
 * come from SkinPictureCache, number texts from PreviewMath.
 */
#include "PixelPicture.h"
#include "ui_PixelPicture.h"

#include "LensCalculator.h"
#include "PixelPictureTypes.h"
#include "PreviewMath.h"
#include "SkinPictureCache.h"

#include <QPixmap>

#include <cmath>

namespace {
QPixmap marker(const char *path)
{
    return QPixmap::fromImage(SkinPictureCache::picture(QString::fromLatin1(path)));
}
} // namespace

PixelPicture::PixelPicture(QWidget *parent)
    : korrin::Widget(parent)
    , ui(new Ui::PixelPicture)
    , m_measureSystem(Metric)
{
    ui->setupUi(this);
    ui->pixelDensityWidget->setImage(
        SkinPictureCache::picture(QString::fromLatin1(PreviewSkin::ScenePhoto)));
    ui->pixelDensityWidget->setScale(100);
    // The preview panel leaves its page less height than the form's photo
    // asks for: the photo takes what the density row leaves, so the row stays
    // under the photo's frame instead of being pushed out of the panel.
    ui->pixelDensityWidget->setMinimumHeight(0);
    ui->verticalLayout->setStretch(0, 1);
    setStyleSheet(QStringLiteral("PixelPicture{background-color: white;}"));
    // Without its picture a marker keeps the form's "Close:" or "Far:" text.
    const QPixmap closeMarker = marker(PreviewSkin::CloseMarker);
    if (!closeMarker.isNull())
        ui->closeShotPicLabel->setPixmap(closeMarker);
    const QPixmap farMarker = marker(PreviewSkin::FarMarker);
    if (!farMarker.isNull())
        ui->longShotPicLabel->setPixmap(farMarker);
}

PixelPicture::~PixelPicture()
{
    delete ui;
}

void PixelPicture::setPixelDensity(CameraAndLensGroup cameraAndLensGroup)
{
    m_cameraAndLensGroup = cameraAndLensGroup;
    const double height = m_cameraAndLensGroup.installationParameter.height;
    const double blind = m_cameraAndLensGroup.fieldOfViewParameter.blindDistance;
    const double object = m_cameraAndLensGroup.fieldOfViewParameter.objectDistance;
    // The distance along the line of sight is the hypotenuse of installation height and ground
    // distance: a height of 4 and a blind distance of 3 give 5.
    const float closeDistance = float(std::sqrt(blind * blind + height * height));
    const float farDistance = float(std::sqrt(object * object + height * height));

    // The fish-eye branch of pixelDensityAt ignores the distance passed in and uses the group's
    // object distance, so a close figure from it would only repeat the far one; 0 is shown
    // instead.
    const int closeDensity = m_cameraAndLensGroup.cameraItem.shapeId == FishEyeCamera
                                 ? 0
                                 : pixelDensityAt(closeDistance);
    const int farDensity = pixelDensityAt(farDistance);

    LensCalculator calculator;
    ui->pixelDensityWidget->setScale(float(calculator.displayScaleFromPixelDensity(farDensity)));

    const QString unit = m_measureSystem == Metric ? tr("px/m") : tr("px/ft");
    ui->closeShotVarLabel->setText(PreviewMath::densityNumber(closeDensity, m_measureSystem)
                                   + unit);
    ui->longShotVarLabel->setText(PreviewMath::densityNumber(farDensity, m_measureSystem) + unit);
}

void PixelPicture::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    // The call copies the member into its by-value parameter before assigning it back, so the
    // group comes through unchanged.
    setPixelDensity(m_cameraAndLensGroup);
}

void PixelPicture::showClosePixelDensity()
{
    setClosePixelDensityVisible(true);
}

void PixelPicture::hideClosePixelDensity()
{
    setClosePixelDensityVisible(false);
}

// Marker and number are switched as a pair. The close figure is still computed and set while
// hidden, so it is current when shown again.
void PixelPicture::setClosePixelDensityVisible(bool visible)
{
    ui->closeShotPicLabel->setVisible(visible);
    ui->closeShotVarLabel->setVisible(visible);
}

int PixelPicture::pixelDensityAt(float distance) const
{
    const CameraItem &camera = m_cameraAndLensGroup.cameraItem;
    const CustomizedLensItem &lens = m_cameraAndLensGroup.lensItem;
    LensCalculator calculator;
    // The camera kind picks the formula: vertical pixels with the vertical field of view, pixel
    // size with focal length for bolt cameras, or the fish-eye one built on heights and object
    // distance. An unlisted kind gives 0.
    switch (camera.shapeId) {
    case CommonCamera:
    case EagleEyeCamera:
    case ThermalCamera:
    case DomeCamera:
        return calculator.pixelDensityAtDistance(camera.vPixel, distance,
                                                 lens.customizedVerticalFov);
    case BoltCamera:
        return calculator.pixelDensityFromFocalLength(camera.pixelSize, distance,
                                                      lens.customizedFocalLength);
    case FishEyeCamera:
        return calculator.fishEyePixelDensityAtDistance(
            camera.vPixel, m_cameraAndLensGroup.installationParameter.height,
            m_cameraAndLensGroup.fieldOfViewParameter.objectHeight,
            m_cameraAndLensGroup.fieldOfViewParameter.objectDistance);
    default:
        return 0;
    }
}
