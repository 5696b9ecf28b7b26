#pragma once

// A made-up catalogue far larger than the shipped one, as a distributor's full
// line-up reaches: 10,000 cameras of every kind and 2,000 lenses. Shared by
// the benchmarks of the chooser's model, the chooser and the input panel.

#include "VexmarStruct.h"

#include <QString>
#include <QVector>

namespace LargeCatalogue {

const int kCameraCount = 10000;
const int kLensCount = 2000;

inline QVector<LensItem> lenses()
{
    QVector<LensItem> lenses;
    lenses.reserve(kLensCount);
    for (int i = 0; i < kLensCount; ++i) {
        LensItem lens;
        lens.id = i + 1;
        const bool thermal = i % 10 == 0;
        const bool visible = i % 10 == 1;
        lens.model = thermal   ? QString("T%1 Thermal Lens").arg(i)
                     : visible ? QString("V%1 Common Lens").arg(i)
                               : QString("L%1").arg(i);
        lens.minFocal = 2.8f + (i % 7);
        lens.maxFocal = i % 3 == 0 ? lens.minFocal : lens.minFocal * 3;
        lens.hFovMinFocal = 100.5f - (i % 7) * 5;
        lens.hFovMaxFocal = i % 3 == 0 ? lens.hFovMinFocal : lens.hFovMinFocal / 3;
        lens.vFovMinFocal = lens.hFovMinFocal * 0.56f;
        lens.vFovMaxFocal = lens.hFovMaxFocal * 0.56f;
        lenses.append(lens);
    }
    return lenses;
}

inline QVector<CameraItem> cameras()
{
    QVector<CameraItem> cameras;
    cameras.reserve(kCameraCount);
    for (int i = 0; i < kCameraCount; ++i) {
        CameraItem camera;
        camera.id = i + 1;
        camera.shapeId = i % 6 + 1;
        // Every 50th name is shared by two cameras, as in real catalogues.
        camera.model = QString("IPC-%1%2(%3)")
                           .arg(camera.shapeId == ThermalCamera ? "TH" : "B")
                           .arg(i % 50 == 1 ? i - 1 : i)
                           .arg(2.8 + i % 7, 0, 'f', 1);
        camera.cameraType = i % 4 == 0 ? 2 : 1;
        camera.sensorSize = "1/2.8\"";
        camera.resolution = i % 2 ? "1920*1080" : "2688*1520";
        camera.resolution2 = "1920*1080";
        camera.pixelSize = camera.shapeId == ThermalCamera ? 17 : 2.9f;
        // The shipped pictures' names: some rows find their picture, some not.
        camera.cameraPic = QString("CAM-%1").arg(1001 + i % 24);
        camera.description = "IR range (30m, 940nm), IP67, outdoor";
        if (camera.shapeId == ThermalCamera) {
            const int thermal = (i % (kLensCount / 10)) * 10 + 1;
            camera.supportiveLens = QString("%1;%2").arg(thermal).arg(thermal + 1);
        } else {
            const int first = i % kLensCount + 1;
            camera.supportiveLens = QString("%1;%2;%3")
                                        .arg(first)
                                        .arg((first + 17) % kLensCount + 1)
                                        .arg((first + 301) % kLensCount + 1);
        }
        cameras.append(camera);
    }
    return cameras;
}

} // namespace LargeCatalogue
