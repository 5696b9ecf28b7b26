#pragma once

// What the side view draws, condensed from the input panel's four records.
// Lengths in the unit the scene shows (metres, or feet for British units),
// angles in degrees.
struct DrawingParameter
{
    double cameraHeight = 0;
    double tilt = 0; // below the horizontal
    double objectDistance = 0;
    double objectHeight = 0;
    double nearObjectHeight = 0;
    double verticalFov = 0;
    double horizontalFov = 0;
    double confirmDistance = 0;   // farthest distance with 500 pixels per metre
    double recognizeDistance = 0; // 250 pixels per metre
    double monitorDistance = 0;   // 30 pixels per metre
};
