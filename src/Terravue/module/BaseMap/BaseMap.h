#pragma once

// A web map page shown in a widget: what the map page host asks of either
// provider's map.

#include "MapInformationStruct.h"

#include <QString>
#include <QWidget>

class BaseMap : public QWidget
{
    Q_OBJECT
public:
    explicit BaseMap(QWidget *parent = nullptr);
    ~BaseMap() override;

    virtual void searchAddress(const QString &address) = 0;
    virtual float metersPerPixel() = 0;
    // viewWidth/viewDepth in metres; viewShape 0 sector, 1 circle;
    // addMode 0 added by the user, 1 restored from a project.
    virtual void addCamera(const QString &id, const QString &groupNo, const QString &viewWidth,
                           const QString &viewDepth, const QString &centerX,
                           const QString &centerY, const QString &rotationAngle,
                           const int &viewShape, const int &addMode) = 0;
    virtual void deleteCamera(const QString &id) = 0;
    virtual void changeCameraParam(const QString &id, const QString &viewWidth,
                                   const QString &viewDepth, int viewShape, bool recreate) = 0;
    // Reads the map state and every camera position from the page, waiting
    // for it. True only when the page answered and reported its state; false
    // leaves whatever it reported so far.
    virtual bool refreshMapInfo() = 0;
    virtual void clearCameras() = 0;
    virtual bool isSaved() = 0;
    virtual void setIsSaved(bool saved) = 0;
    virtual void setMapInfo(const MapInformationStruct &info) = 0;
    virtual void addRotation(const QString &id) = 0;
    virtual MapInformationStruct mapInfoStruct() = 0;
    virtual void reduceRotation(const QString &id) = 0;
    virtual void findCamera(const QString &id) = 0;
    virtual bool isLoaded() = 0;

signals:
    void signalSelectedCameraChanged(QString id);
    void signalMapComplete(bool ok);
    // The page lost what was drawn on it (its renderer ended, or it loaded
    // anew) and is being loaded again. Calls made from now on are kept for
    // the new page: the map can be drawn again at once.
    void signalMapLost();
    // A read made after the user changed the map has come back whole:
    // mapInfoStruct() holds the map as it is now.
    void signalMapStateRead();
    // The user changed the map (zoom, mode, centre) or moved or turned a
    // camera on it; the page reports it as it happens, outside any read.
    void signalMapViewReported(QString zoomLevel, QString showMode, QString centerX, QString centerY);
    void signalCameraReported(QString id, QString centerX, QString centerY, QString rotationAngle,
                              QString viewShape);
};
