#pragma once

#include <QMetaType>

// Which ratio picture the preview offers.
enum RationType { ThermalRatio = 1, CommonRatio = 2 };

// The object of the thermal ratio picture; equals the index of the input
// panel's object-type box.
enum ObjectType { People = 0, Car = 1, Boat = 2 };

Q_DECLARE_METATYPE(RationType)
Q_DECLARE_METATYPE(ObjectType)
