#pragma once

// The lens geometry of the system. Angles in degrees, lengths in metres,
// focal lengths and sensor sizes in millimetres, pixel sizes in micrometres.
// Single-precision results; pi is taken as 3.1415926 throughout, so results
// match the numbers planners already know from earlier versions.
// Every result is finite: where a formula would divide by zero or overflow,
// the operation gives 0 (or "no distance" for the fish-eye pair).

struct FishEyeDistancePair
{
    float nearDistance = -1;
    float farDistance = -1;
};

class LensCalculator
{
public:
    LensCalculator();
    ~LensCalculator();

    float radianToDegree(float radians) const;
    float degreeToRadian(float degrees) const;
    int displayScaleFromPixelDensity(int density) const;

    float cameraTiltFromObjectDistance(float distance, float objectHeight, float installationHeight,
                                       float verticalFov) const;
    float viewWidthAtDistance(float distance, float fov) const;
    float objectHeightFromCameraTilt(float verticalFov, float tilt, float installationHeight,
                                     float distance) const;
    float fovFromViewWidth(float distance, float width) const;
    float upperEdgeHeightAtDistance(float installationHeight, float tilt, float verticalFov,
                                    float distance) const;
    float lowerEdgeDepthAtDistance(float installationHeight, float tilt, float verticalFov,
                                   float distance) const;
    float viewWidthForFov(float fov, float distance) const;

    float fovAtFocalLength(float minFocal, float fovAtMinFocal, float maxFocal, float fovAtMaxFocal,
                           float focal) const;
    float focalLengthForFov(float minFocal, float fovAtMinFocal, float maxFocal, float fovAtMaxFocal,
                            float fov) const;
    float focalLengthForMaxFov(float minFocal, float fovAtMinFocal, float maxFocal,
                               float fovAtMaxFocal) const;

    int pixelDensityAtDistance(int pixels, float distance, float fov) const;
    float distanceForPixelDensity(int density, int pixels, float fov) const;
    int pixelDensityFromFocalLength(float pixelSize, float distance, float focal) const;
    float groundDistanceForPixelDensity(int density, float pixelSize, float focal,
                                        float installationHeight) const;
    int fishEyePixelDensityAtDistance(int pixels, float installationHeight, float objectHeight,
                                      float distance) const;
    FishEyeDistancePair fishEyeDistancesForPixelDensity(int density, int pixels,
                                                        float installationHeight,
                                                        float objectHeight) const;

    float maxDistanceForTargetPixels(int pixels, float targetSize, float focal,
                                     float pixelSize) const;
    float maxDistanceForTargetWidthPixels(int pixels, float targetSize, float focal,
                                          float pixelSize) const;

    float manDetectionMaxDistance(float focal, float pixelSize) const;
    float carDetectionMaxDistance(float focal, float pixelSize) const;
    float manRecognitionMaxDistance(float focal, float pixelSize) const;
    float carRecognitionMaxDistance(float focal, float pixelSize) const;
    float manIdentificationMaxDistance(float focal, float pixelSize) const;
    float carIdentificationMaxDistance(float focal, float pixelSize) const;
};
