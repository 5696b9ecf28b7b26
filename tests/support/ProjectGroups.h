/*
 * Builds complete camera, installation, lens and view records whose content follows from an index,
 * so a test can make as many different groups as it needs. The values are chosen to be hard to
 * store as text: long fractions, markup characters, line breaks and letters outside ASCII. Only
 * the id is random, so a test must keep the group it wrote in order to compare it.
 */
#pragma once

// Camera groups of every kind, with awkward values and texts, for the project
// file and report tests.

#include "VexmarStruct.h"

#include <QString>
#include <QUuid>
#include <QVector>

namespace ProjectGroups {

inline CameraAndLensGroup group(int index)
{
    CameraAndLensGroup group;
    // Indexes 0 to 5 give shapes 1 to 6 and index 6 starts at 1 again. The index must not be
    // negative: -1 would give shape 0.
    const int shape = index % 6 + 1;
    group.id = QUuid::createUuid().toString();
    group.groupNo = index + 1;
    CameraItem &camera = group.cameraItem;
    camera.model = QStringLiteral("CAM-%1 <\"Süd & Nord\"> 東").arg(1000 + index);
    camera.shapeId = shape;
    camera.shape = QStringLiteral("shape %1").arg(shape);
    camera.viewType = shape == FishEyeCamera;
    camera.cameraType = index % 2 ? 1 : 0;
    camera.sensorSize = QStringLiteral("1/2.8\"");
    camera.sensorWidth = 5.3694321f + index;
    camera.sensorLength = 3.0123456f;
    camera.pixelSize = 2.9f;
    camera.resolution = QStringLiteral("1920*1080");
    camera.hPixel = 1920;
    camera.vPixel = 1080;
    camera.cameraPic = QStringLiteral("CAM-%1.png").arg(1000 + index);
    camera.description = QStringLiteral("line one\nline two ' \" < > &");
    camera.supportiveLens = QStringLiteral("1;2;3");
    // Other shapes leave the second sensor's fields as CameraItem initialises them.
    if (shape == ThermalCamera) {
        camera.sensorSize2 = QStringLiteral("1/2.7\"");
        camera.sensorWidth2 = 5.37f;
        camera.sensorLength2 = 4.04f;
        camera.pixelSize2 = 17.0f;
        camera.resolution2 = QStringLiteral("384*288");
        camera.hPixel2 = 384;
        camera.vPixel2 = 288;
        camera.minDistance = 12.3456789f;
    }
    group.installationParameter.height = 3.14159265f + index * 0.01f;
    group.installationParameter.tilt = 12.3456789f;
    LensItem &lens = group.lensItem.lens;
    lens.minFocal = 2.8f;
    // Bolt cameras get a zoom range of 2.8 to 12; for the others both ends are equal, which makes
    // a fixed lens.
    lens.maxFocal = shape == BoltCamera ? 12.0f : 2.8f;
    lens.hFovMinFocal = 102.123456f;
    lens.hFovMaxFocal = 31.0f;
    lens.vFovMinFocal = 54.9876f;
    lens.vFovMaxFocal = 17.5f;
    // Large enough that Qt's default number format, with six digits, would write it as 1e+06.
    lens.minFocusingDistance = 1000000.0f;
    lens.lensDescription = QStringLiteral("lens ünïcødé");
    group.lensItem.lensModel = QStringLiteral("LENS-%1").arg(index);
    group.lensItem.lensType = QStringLiteral("2");
    group.lensItem.customizedFocalLength = 4.123456789f;
    group.lensItem.customizedHorizontalFov = 87.654321f;
    group.lensItem.customizedVerticalFov = 48.1f;
    FieldOfViewParameter &view = group.fieldOfViewParameter;
    view.objectDistance = 25.123456f;
    view.objectHeight = 1.7f;
    view.objectWidth = 33.3333333f;
    view.minFocusingDistance = 0.5f;
    view.firePointWidth = 0.5f;
    view.firePointHeight = 0.5f;
    view.firePointMaxDistance = 367.6123f;
    view.invasionRangeWidth = 1.8f;
    view.invasionRangeHeight = 0.5f;
    view.invasionRangeMaxDistance = 735.3f;
    view.foreignObjectWidth = 0.4f;
    view.foreignObjectHeight = 0.4f;
    view.foreignObjectMaxDistance = 294.1f;
    return group;
}

// Position i holds groupNo i + 1; a count of zero gives an empty vector.
inline QVector<CameraAndLensGroup> groups(int count)
{
    QVector<CameraAndLensGroup> result;
    for (int i = 0; i < count; ++i)
        result.append(group(i));
    return result;
}

} // namespace ProjectGroups
