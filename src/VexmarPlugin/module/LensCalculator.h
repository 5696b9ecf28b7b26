#pragma once

// The lens geometry of the system. Angles in degrees, lengths in metres,
// focal lengths and sensor sizes in millimetres, pixel sizes in micrometres.
// Single-precision results; pi is taken as 3.1415926 throughout, so results
// match the numbers planners already know from earlier versions.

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

    float radianToDegree(float radians);
    float degreeToRadian(float degrees);
    int displayScaleFromPixelDensity(int density);

    float cameraTiltFromObjectDistance(float distance, float objectHeight, float installationHeight,
                                       float verticalFov);
    float viewWidthAtDistance(float distance, float fov);
    float objectHeightFromCameraTilt(float verticalFov, float tilt, float installationHeight,
                                     float distance);
    float fovFromViewWidth(float distance, float width);
    float upperEdgeHeightAtDistance(float installationHeight, float tilt, float verticalFov,
                                    float distance);
    float lowerEdgeDepthAtDistance(float installationHeight, float tilt, float verticalFov,
                                   float distance);
    float viewWidthForFov(float fov, float distance);

    float fovAtFocalLength(float minFocal, float fovAtMinFocal, float maxFocal, float fovAtMaxFocal,
                           float focal);
    float focalLengthForFov(float minFocal, float fovAtMinFocal, float maxFocal, float fovAtMaxFocal,
                            float fov);
    float focalLengthForMaxFov(float minFocal, float fovAtMinFocal, float maxFocal,
                               float fovAtMaxFocal);

    int pixelDensityAtDistance(int pixels, float distance, float fov);
    float distanceForPixelDensity(int density, int pixels, float fov);
    int pixelDensityFromFocalLength(float pixelSize, float distance, float focal);
    float groundDistanceForPixelDensity(int density, float pixelSize, float focal,
                                        float installationHeight);
    int fishEyePixelDensityAtDistance(int pixels, float installationHeight, float objectHeight,
                                      float distance);
    FishEyeDistancePair fishEyeDistancesForPixelDensity(int density, int pixels,
                                                        float installationHeight,
                                                        float objectHeight);

    float maxDistanceForTargetPixels(int pixels, float targetSize, float focal, float pixelSize);
    float maxDistanceForTargetWidthPixels(int pixels, float targetSize, float focal,
                                          float pixelSize);

    float manDetectionMaxDistance(float focal, float pixelSize);
    float carDetectionMaxDistance(float focal, float pixelSize);
    float manRecognitionMaxDistance(float focal, float pixelSize);
    float carRecognitionMaxDistance(float focal, float pixelSize);
    float manIdentificationMaxDistance(float focal, float pixelSize);
    float carIdentificationMaxDistance(float focal, float pixelSize);
};
