/*
 * Remembers the group the panel last drew and listens to the three panel signals that draw one on
 * the map. When a group with another id arrives, the remembered one is compared with the camera
 * list's record of it, and a difference sends that record to the map. needsRedraw() makes the same
 * comparison without sending.
 */
#include "MapDrawingKeeper.h"

#include "CameraListWidget.h"
#include "MapWidget.h"
#include "TestedConnect.h"
#include "VexmarWidget.h"

MapDrawingKeeper::MapDrawingKeeper(VexmarWidget *panel, CameraListWidget *list, MapWidget *map,
                                   QObject *parent)
    : QObject(parent)
    , m_list(list)
{
    VX_CONNECT(panel, SIGNAL(signalAddToMap(CameraAndLensGroup)), this,
               SLOT(onCameraDrawn(CameraAndLensGroup)));
    VX_CONNECT(panel, SIGNAL(signalSaveParasToMap(CameraAndLensGroup)), this,
               SLOT(onCameraDrawn(CameraAndLensGroup)));
    VX_CONNECT(panel, SIGNAL(signalParaChangedToMap(CameraAndLensGroup)), this,
               SLOT(onCameraDrawn(CameraAndLensGroup)));
    VX_CONNECT(this, SIGNAL(signalRedraw(CameraAndLensGroup)), map,
               SLOT(onCamerasChanged(CameraAndLensGroup)));
}

bool MapDrawingKeeper::drawStoredCameras()
{
    CameraAndLensGroup stored;
    if (!storedRecordToDraw(&stored))
        return false;
    // With the record remembered as drawn, a second call finds no difference and sends nothing.
    m_drawn = stored;
    emit signalRedraw(stored);
    return true;
}

bool MapDrawingKeeper::needsRedraw() const
{
    return storedRecordToDraw(nullptr);
}

bool MapDrawingKeeper::storedRecordToDraw(CameraAndLensGroup *record) const
{
    // Until the panel has drawn a group with an id, there is nothing to look up.
    if (m_drawnId.isEmpty())
        return false;
    CameraAndLensGroup stored;
    // Not a stored camera: the panel's start-up group, a deleted one.
    if (!m_list->groupOfId(m_drawnId, &stored) || drawnAlike(stored, m_drawn))
        return false;
    if (record)
        *record = stored;
    return true;
}

bool MapDrawingKeeper::drawnAlike(const CameraAndLensGroup &a, const CameraAndLensGroup &b)
{
    return a.fieldOfViewParameter.objectDistance == b.fieldOfViewParameter.objectDistance
           && a.lensItem.customizedHorizontalFov == b.lensItem.customizedHorizontalFov
           && a.cameraItem.viewType == b.cameraItem.viewType;
}

void MapDrawingKeeper::onCameraDrawn(CameraAndLensGroup cameraAndLensGroup)
{
    // Runs before the two members are overwritten, because the comparison needs the camera being
    // left.
    if (cameraAndLensGroup.id != m_drawnId)
        drawStoredCameras();
    m_drawnId = cameraAndLensGroup.id;
    m_drawn = cameraAndLensGroup;
}
