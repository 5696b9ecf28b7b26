#pragma once

// What the map pages call over the web channel, and nothing else: publishing
// the map widget itself would offer the page every widget property (and warn
// about each one that has no notify signal).

#include <QObject>
#include <QPointer>
#include <QString>

class WebMap;

class MapPageBridge : public QObject
{
    Q_OBJECT
public:
    explicit MapPageBridge(WebMap *map);

public slots:
    void onGetZoom(QString zoom);
    void onGetCameraID(QString cameraID);
    void onGetMapInfo(QString mapType, QString mapCenterLng, QString mapCenterLat);
    void onGetTriangleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat,
                                     QString rotate);
    void onGetCircleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat);
    void onGetCameraViewInfoBatch(QString records);
    void onMapChanged();

private:
    QPointer<WebMap> m_map;
};
