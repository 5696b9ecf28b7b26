/*
 * Passes each call from the page on to the map widget with its arguments unchanged, keeping no
 * state but a guarded pointer to that widget.
 */
#include "MapPageBridge.h"

#include "WebMap.h"

// The map is also the QObject parent, so destroying it deletes the bridge.
MapPageBridge::MapPageBridge(WebMap *map)
    : QObject(map)
    , m_map(map)
{
}

void MapPageBridge::onGetZoom(QString zoom)
{
    // The QPointer turns null when the map is destroyed, so a late call is dropped; the other
    // slots test it likewise.
    if (m_map)
        m_map->onGetZoom(zoom);
}

void MapPageBridge::onGetCameraID(QString cameraID)
{
    if (m_map)
        m_map->onGetCameraID(cameraID);
}

void MapPageBridge::onGetMapInfo(QString mapType, QString mapCenterLng, QString mapCenterLat)
{
    if (m_map)
        m_map->onGetMapInfo(mapType, mapCenterLng, mapCenterLat);
}

void MapPageBridge::onGetTriangleCameraViewInfo(QString id, QString cameraCenterLng,
                                                QString cameraCenterLat, QString rotate)
{
    if (m_map)
        m_map->onGetTriangleCameraViewInfo(id, cameraCenterLng, cameraCenterLat, rotate);
}

void MapPageBridge::onGetCircleCameraViewInfo(QString id, QString cameraCenterLng,
                                              QString cameraCenterLat)
{
    // Unlike a sector, a circle has no rotation to report.
    if (m_map)
        m_map->onGetCircleCameraViewInfo(id, cameraCenterLng, cameraCenterLat);
}

void MapPageBridge::onGetCameraViewInfoBatch(QString records)
{
    if (m_map)
        m_map->onGetCameraViewInfoBatch(records);
}

void MapPageBridge::onMapChanged()
{
    if (m_map)
        m_map->onMapChanged();
}
