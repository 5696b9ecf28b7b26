#pragma once

#include "VexmarStruct.h"

#include <QObject>
#include <QString>

class CameraListWidget;
class MapWidget;
class VexmarWidget;

// Keeps every camera on the map drawn from its stored record, except the
// one the input panel draws its edits on. The panel's edits are drawn live
// on its current camera while it is unclear whether they become a new
// camera ("Add") or that camera's change ("Save changes"); once the panel
// moves on to another camera, or before the map is saved or pictured, the
// camera left behind is drawn from the camera list's record again.
//
// Built before the map's own connections to the panel, so that the camera
// left behind is redrawn before the map draws the next one.
class MapDrawingKeeper : public QObject
{
    Q_OBJECT
public:
    MapDrawingKeeper(VexmarWidget *panel, CameraListWidget *list, MapWidget *map,
                     QObject *parent = nullptr);

    // Draws the panel's camera from its stored record when the map shows it
    // otherwise; true when a redraw was sent.
    bool drawStoredCameras();
    // True when drawStoredCameras() would send a redraw.
    bool needsRedraw() const;

    // True when the map draws the two groups alike: view depth, field of
    // view and full-view flag.
    static bool drawnAlike(const CameraAndLensGroup &a, const CameraAndLensGroup &b);

signals:
    void signalRedraw(CameraAndLensGroup cameraAndLensGroup);

private slots:
    void onCameraDrawn(CameraAndLensGroup cameraAndLensGroup);

private:
    // The stored record of the panel's camera when the map draws it otherwise.
    bool storedRecordToDraw(CameraAndLensGroup *record) const;

    CameraListWidget *m_list;
    // The camera the panel last drew, and how.
    QString m_drawnId;
    CameraAndLensGroup m_drawn;
};
