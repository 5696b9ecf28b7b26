#pragma once

#include <QMetaType>

// Which ratio picture the preview offers.
enum RationType { ThermalRatio = 1, CommonRatio = 2 };

// The object of the thermal ratio picture; equals the index of the input
// panel's object-type box.
enum ObjectType { People = 0, Car = 1, Boat = 2 };

Q_DECLARE_METATYPE(RationType)
Q_DECLARE_METATYPE(ObjectType)

// The preview's skin pictures.
namespace PreviewSkin {
inline constexpr const char ScenePhoto[] =
    ":/CommonSkin/PixelDensity/Images/VexmarPlugin/ProductSel/PixelDensity/scene_photo.png";
inline constexpr const char CloseMarker[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/PixelDensity/rangel1.png";
inline constexpr const char FarMarker[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/PixelDensity/rangel2.png";
inline constexpr const char FarTree[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/RatioImage/farTree.png";
inline constexpr const char CloseTree[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/RatioImage/closeTree.png";
inline constexpr const char PeoplePicture[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/RatioImage/01-01.png";
inline constexpr const char CarPicture[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/RatioImage/01-02.png";
inline constexpr const char BoatPicture[] =
    ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/RatioImage/01-03.png";
} // namespace PreviewSkin
