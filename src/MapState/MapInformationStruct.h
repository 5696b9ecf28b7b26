#pragma once

// The map state the map library and the plug-in hand each other: provider,
// display mode, zoom, centre, and where each camera of the project sits on the
// map. Compiled by both sides, so it must stay a plain value record.
//
// Every field is text and is kept exactly as the page or the project file
// gave it; nothing here parses or reformats a number.

#include <QString>
#include <QVector>

// Provider choice sent by the product page's switch buttons.
enum MapTypeSwitch { SwitchToGoogle = 0, SwitchToBaidu = 1 };

struct CameraMapInfo
{
    QString id;                                  // group uuid; empty marks a free record
    QString cameraCenterPointX = QStringLiteral("0");
    QString cameraCenterPointY = QStringLiteral("0");
    QString viewShape = QStringLiteral("0");     // "0" sector, "1" circle
    QString reserved1 = QStringLiteral("0");
    QString reserved2 = QStringLiteral("0");
    QString rotationAngle = QStringLiteral("0"); // sectors only
};

struct MapInformationStruct
{
    // A project holds at most this many cameras (opening refuses a file with
    // more, adding refuses one more), and each of them keeps its record: a
    // read of the map keeps no more reports than this.
    static constexpr int CameraCapacity = 10000;

    QString mapType = QStringLiteral("0");       // "0" Baidu, "1" Google (or the file's "Baidu"/"Google")
    QString showMode = QStringLiteral("0");      // "0" common, "1" satellite (or "Common"/"SatelliteMap")
    QString zoomLevel = QStringLiteral("16");
    QString centerPointX = QStringLiteral("30"); // longitude
    QString centerPointY = QStringLiteral("119"); // latitude
    // One record per camera placed, in the order they were filled: as many
    // as the camera list has cameras, none by default.
    QVector<CameraMapInfo> cameraMapInfos;
};
