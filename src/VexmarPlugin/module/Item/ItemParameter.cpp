/*
 * Turns a zone key into its colour name and checks keys against the enum's range; the range test
 * relies on the four keys staying consecutive from first to last.
 */
#include "ItemParameter.h"

namespace EffectZoneColor {

QString name(int zone)
{
    switch (zone) {
    case UndetectableZone:
        return QString::fromLatin1(Undetectable);
    case DetectionZone:
        return QString::fromLatin1(Detection);
    case RecognitionZone:
        return QString::fromLatin1(Recognition);
    case IdentificationZone:
        return QString::fromLatin1(Identification);
    default:
        return QString();
    }
}

bool isKnown(int zone)
{
    return zone >= UndetectableZone && zone <= IdentificationZone;
}

} // namespace EffectZoneColor
