/*
 * Holds a camera, a lens with its customized values, the mounting and the resulting distances as
 * plain values, and CameraAndLensGroup joins one of each under an id. No record points to another,
 * so a copied group stands on its own. Every number and flag has an initial value, so a fresh
 * record can be read before it is filled.
 */
#pragma once

// The value records a camera set-up travels in. Shared by the plug-in and the
// map library: groups cross from one to the other in signals.

#include <QMetaType>
#include <QString>
#include <QVector>

// The values start at 1, so the 0 in a fresh CameraItem's shapeId equals none of them.
enum CameraShape {
    CommonCamera = 1,
    BoltCamera = 2,
    FishEyeCamera = 3,
    EagleEyeCamera = 4,
    ThermalCamera = 5,
    DomeCamera = 6
};

// Consumers test for Metric and treat any other value as British.
enum MeasureSystem { Metric = 1, British = 2 };

struct Fraction
{
    int numerator = 0;
    // 1 and not 0, so that an unset ratio reads as 0/1 and can be divided out.
    int denominator = 1;
};

struct CameraItem
{
    int id = 0;
    QString model;
    int shapeId = 0;
    QString shape;
    bool viewType = false;
    int cameraType = 1;
    QString sensorSize;
    float sensorWidth = 0;
    float sensorLength = 0;
    float pixelSize = 0;
    QString resolution;
    int hPixel = 0;
    int vPixel = 0;
    // Derived from hPixel and vPixel by SensorRatio::fromPixelCounts, so it has to follow when
    // they change: 1920 and 1080 share the divisor 120 and give 16/9.
    Fraction sensorRatio;
    QString cameraPic;
    QString description;
    QString supportiveLens;
    // A second set of the sensor and resolution values above, with no ratio of its own.
    QString sensorSize2;
    float sensorWidth2 = 0;
    float sensorLength2 = 0;
    float pixelSize2 = 0;
    QString resolution2;
    int hPixel2 = 0;
    int vPixel2 = 0;
    float minDistance = 0;
};

struct LensItem
{
    int id = 0;
    QString model;
    QString lensType;
    float minFocal = 0;
    float maxFocal = 0;
    float hFovMinFocal = 0;
    float hFovMaxFocal = 0;
    float vFovMinFocal = 0;
    float vFovMaxFocal = 0;
    float minFocusingDistance = 0;
    QString lensDescription;
};

// Floats are compared exactly, without a tolerance. A field added to LensItem has to be added here
// too, or lenses that differ only in it count as equal.
inline bool operator==(const LensItem &a, const LensItem &b)
{
    return a.id == b.id && a.model == b.model && a.lensType == b.lensType && a.minFocal == b.minFocal
           && a.maxFocal == b.maxFocal && a.hFovMinFocal == b.hFovMinFocal
           && a.hFovMaxFocal == b.hFovMaxFocal && a.vFovMinFocal == b.vFovMinFocal
           && a.vFovMaxFocal == b.vFovMaxFocal && a.minFocusingDistance == b.minFocusingDistance
           && a.lensDescription == b.lensDescription;
}

struct CustomizedLensItem
{
    // The id, model and type also exist inside lens. Nothing here keeps the two in step, so each
    // has to be set.
    int lensId = 0;
    LensItem lens;
    QString lensModel;
    QString lensType;
    float customizedFocalLength = 0;
    float customizedHorizontalFov = 0;
    float customizedVerticalFov = 0;
};

struct InstallationParameter
{
    float height = 0;
    float tilt = 0;
};

// Ground distances from the foot of the camera in metres unless said.
struct FieldOfViewParameter
{
    float blindDistance = 0;
    float objectDistance = 0;
    float objectHeight = 0;
    float objectWidth = 0;
    float lowerBoundary = 0;
    float detectionMaxDistance = 0;
    float recognitionMaxDistance = 0;
    float identificationMaxDistance = 0;
    // Fish-eye cameras: the farther of the two distances; -1 when none.
    float detectionMaxDistance2 = 0;
    // A fresh record holds 0 in these fields; the -1 for no distance has to be written.
    float recognitionMaxDistance2 = 0;
    float identificationMaxDistance2 = 0;
    float manMaxDetectDistance = 0;
    float carMaxDetectDistance = 0;
    float firePointWidth = 0;
    float firePointHeight = 0;
    float firePointMaxDistance = 0;
    float invasionRangeWidth = 0;
    float invasionRangeHeight = 0;
    float invasionRangeMaxDistance = 0;
    float foreignObjectWidth = 0;
    float foreignObjectHeight = 0;
    float foreignObjectMaxDistance = 0;
    float minFocusingDistance = 0;
    float eagleEyeBlindRadius = 0;
};

struct CameraAndLensGroup
{
    QString id;
    int groupNo = 0;
    CameraItem cameraItem;
    InstallationParameter installationParameter;
    CustomizedLensItem lensItem;
    FieldOfViewParameter fieldOfViewParameter;
};

// Lets QVariant carry these types. The macro needs complete types, hence its place after the
// definitions, and declaring one of them again in another header would not compile together with
// this one.
Q_DECLARE_METATYPE(CameraItem)
Q_DECLARE_METATYPE(LensItem)
Q_DECLARE_METATYPE(QVector<LensItem>)
Q_DECLARE_METATYPE(CustomizedLensItem)
Q_DECLARE_METATYPE(InstallationParameter)
Q_DECLARE_METATYPE(FieldOfViewParameter)
Q_DECLARE_METATYPE(CameraAndLensGroup)
Q_DECLARE_METATYPE(MeasureSystem)
