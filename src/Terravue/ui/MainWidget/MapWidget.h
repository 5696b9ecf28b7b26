#pragma once

// The map library's widget: places a project's cameras on the web map that
// "Setup.xml" names, reads their positions back for saving, and restores a
// saved project's map once the page has loaded.

#include "MapInformationStruct.h"
#include "TerravueGlobal.h"
#include "VexmarStruct.h"

#include <QHash>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class MapShowWidget;

class TERRAVUE_EXPORT MapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MapWidget(QWidget *parent = nullptr);
    ~MapWidget() override;

    void addCamera(const CameraAndLensGroup &group, const QString &centerX, const QString &centerY,
                   const QString &rotationAngle);
    void deleteCamera(const QString &id);

    // Asks the page for the map state and every camera position, waiting at
    // most a second. When the page does not answer in time the result is the
    // last state known to be right (the last complete read, or the opened
    // project's state) and *complete is set false; the project can then be
    // saved without losing its camera positions, and the caller can tell the
    // user. Without a map the result is the opened project's state.
    MapInformationStruct mapInfoStruct(bool *complete = nullptr);
    // Removes every camera from the map (waits for the page) and forgets an
    // import that still waits for the page.
    void clearCameras();
    bool isSaved();
    void setIsSaved(bool saved);
    // Restores a project's map: groups[i] is placed at record i when their
    // identifiers match. Before the page has loaded, the calls are kept and
    // sent with the load, none of them waiting.
    void importCameraAndGroups(const QVector<CameraAndLensGroup> &groups,
                               const MapInformationStruct &mapInfo);
    QPixmap mapScreenshot();
    // False when "Setup.xml" names no map page: there is nothing to picture.
    bool hasMap() const;
    // True when the map page is loaded and answers: not while it is being
    // loaded again after it was lost.
    bool isPageLoaded() const;

    // An import waits for the page to load.
    bool isImportPending() const { return m_importPending; }
    // The cameras on the map, in the order they were placed.
    QStringList drawnCameraIds() const { return m_drawnOrder; }

signals:
    void signalSelectedCameraChanged(QString id);

public slots:
    void onFindCamera(CameraAndLensGroup cameraAndLensGroup);
    void onImportInfo(bool ok);
    void onCamerasChanged(CameraAndLensGroup cameraAndLensGroup);
    void onDeleteCamera(QString id);
    void onAddCamera(CameraAndLensGroup param);
    void onGetMapAndCameraInfo();
    void onMapTypeChanged(MapTypeSwitch type);
    void onSearchAdress(QString address);

private slots:
    // The page lost its drawing: draws the map again as last known.
    void onMapLost();
    // The page was read whole after a change of the user's.
    void onMapStateRead();
    // The user changed the map or moved or turned a camera on it.
    void onMapViewReported(QString zoomLevel, QString showMode, QString centerX, QString centerY);
    void onCameraReported(QString id, QString centerX, QString centerY, QString rotationAngle,
                          QString viewShape);

private:
    void initUi();
    void initConnection();
    void placeGroup(const CameraAndLensGroup &group, const QString &centerX,
                    const QString &centerY, const QString &rotationAngle, int addMode);
    void restoreCameras(const QVector<CameraAndLensGroup> &groups,
                        const MapInformationStruct &mapInfo);
    void forgetImport();
    void forgetDrawing();
    // The state the page reported in a whole read becomes the one known.
    void takeReadState();
    void keepDrawn(const CameraAndLensGroup &group);

    MapShowWidget *m_mapShowWidget = nullptr;
    QMap<QString, bool> m_cameraViewTypes;
    bool m_importPending = false;
    // Every camera on the map with the group it was last drawn from: a
    // page that is lost is drawn again from them.
    QStringList m_drawnOrder;
    QHash<QString, CameraAndLensGroup> m_drawnGroups;
    // What a save gets when the page cannot be read.
    MapInformationStruct m_knownMapInfo;
    // The camera last asked to be found (the camera list's current one):
    // restoring a project selects it again, since placing selects each camera.
    QString m_foundCameraId;
};
