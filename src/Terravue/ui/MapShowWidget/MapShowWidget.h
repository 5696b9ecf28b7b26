#pragma once

// Hosts the one web map "Setup.xml" names, with two rotate buttons floating
// over it, and forwards every map operation to it. Without a map every
// operation does nothing.

#include "BaiduMap.h"
#include "GenericDS.h"
#include "GoogleMap.h"
#include "MapInformationStruct.h"
#include "MapType.h"
#include "Widget.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

class QToolButton;

namespace Ui {
class MapShowWidget;
}

class MapShowWidget : public korrin::Widget
{
    Q_OBJECT
public:
    explicit MapShowWidget(QWidget *parent = nullptr);
    ~MapShowWidget() override;

    void addCamera(const QString &id, const QString &groupNo, const QString &viewWidth,
                   const QString &viewDepth, const QString &centerX, const QString &centerY,
                   const QString &rotationAngle, const int &viewShape, const int &addMode);
    void changeCameraParam(const QString &id, const QString &viewWidth, const QString &viewDepth,
                           int viewShape, bool recreate);
    void deleteCamera(const QString &id);
    void findCamera(const QString &id);
    void searchAddress(const QString &address);
    // True when the page answered with its whole state (see BaseMap).
    bool refreshMapInfo();
    void clearCameras();
    void setMapInfo(const MapInformationStruct &info);
    bool isSaved();
    void setIsSaved(bool saved);
    bool isLoaded();
    MapInformationStruct mapInfoStruct();
    QPixmap mapScreenshot();

    void setCurrentMap(BaseMap *map);
    BaseMap *currentMap() const { return m_map; }
    bool hasMap() const { return m_map != nullptr; }
    // The camera the rotate buttons turn; empty for none.
    QString currentCameraId() const { return m_currentCameraId; }

signals:
    void signalSelectedCameraChanged(QString id);
    void signalMapComplete(bool ok);
    // Relays of the current map's signals of the same names.
    void signalMapLost();
    void signalMapStateRead();
    void signalMapViewReported(QString zoomLevel, QString showMode, QString centerX, QString centerY);
    void signalCameraReported(QString id, QString centerX, QString centerY, QString rotationAngle,
                              QString viewShape);

public slots:
    void onSelectedCameraChanged(QString id);
    void onAddRotate();
    void onReduceRotate();
    void onMapTypeChanged(MapType type);

private:
    void initMap();
    void initUi();
    void initConnection();
    QToolButton *createRotateButton(const QString &picture, const QPoint &position);

    Ui::MapShowWidget *ui = nullptr;
    QPointer<BaseMap> m_map;
    QPointer<BaiduMap> m_baiduMap;
    QPointer<GoogleMap> m_googleMap;
    korrin::GenericDS m_setupDocument;
    QToolButton *m_addRotateAngle = nullptr;
    QToolButton *m_reduceRotateAngle = nullptr;
    QString m_currentCameraId;
};
