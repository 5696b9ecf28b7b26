#include "MapWidget.h"

#include "MapShowWidget.h"
#include "MapType.h"
#include "MapWidgetTools.h"
#include "QuorvelDebug.h"
#include "TestedConnect.h"

#include <QPointer>
#include <QStackedLayout>

MapWidget::MapWidget(QWidget *parent)
    : QWidget(parent)
{
    initUi();
    initConnection();
    m_knownMapInfo = m_mapShowWidget->mapInfoStruct();
}

MapWidget::~MapWidget()
{
    // The host takes the maps and their web views with it.
    delete m_mapShowWidget;
    m_mapShowWidget = nullptr;
}

void MapWidget::initUi()
{
    m_mapShowWidget = new MapShowWidget(this);
    auto *layout = new QStackedLayout(this);
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mapShowWidget);
}

void MapWidget::initConnection()
{
    VX_CONNECT(m_mapShowWidget, SIGNAL(signalSelectedCameraChanged(QString)), this,
               SIGNAL(signalSelectedCameraChanged(QString)));
    VX_CONNECT(m_mapShowWidget, SIGNAL(signalMapComplete(bool)), this, SLOT(onImportInfo(bool)));
}

void MapWidget::placeGroup(const CameraAndLensGroup &group, const QString &centerX,
                           const QString &centerY, const QString &rotationAngle, int addMode)
{
    m_cameraViewTypes[group.id] = group.cameraItem.viewType;
    m_mapShowWidget->addCamera(group.id, MapWidgetTools::groupNoText(group),
                               MapWidgetTools::viewWidthText(group),
                               MapWidgetTools::viewDepthText(group), centerX, centerY,
                               rotationAngle, MapWidgetTools::viewShape(group), addMode);
}

void MapWidget::addCamera(const CameraAndLensGroup &group, const QString &centerX,
                          const QString &centerY, const QString &rotationAngle)
{
    placeGroup(group, centerX, centerY, rotationAngle, 0);
}

void MapWidget::deleteCamera(const QString &id)
{
    m_mapShowWidget->deleteCamera(id);
}

MapInformationStruct MapWidget::mapInfoStruct(bool *complete)
{
    bool read = true;
    if (m_mapShowWidget->hasMap()) {
        const MapInformationStruct known = m_knownMapInfo;
        QPointer<MapWidget> self(this);
        read = m_mapShowWidget->refreshMapInfo();
        if (!self) {
            if (complete)
                *complete = false;
            return known;
        }
        // A camera the page did not report (it lost its drawing) keeps the
        // position it was last known at rather than none.
        if (read)
            m_knownMapInfo = MapWidgetTools::withKnownPositions(m_mapShowWidget->mapInfoStruct(), known);
        else
            qCDebug(quorvelDebug) << "map page did not answer: the last known map state is kept";
    }
    if (complete)
        *complete = read;
    return m_knownMapInfo;
}

void MapWidget::clearCameras()
{
    forgetImport();
    m_cameraViewTypes.clear();
    m_knownMapInfo = MapWidgetTools::withoutCameras(m_knownMapInfo);
    m_mapShowWidget->clearCameras();
}

bool MapWidget::isSaved()
{
    return m_mapShowWidget->isSaved();
}

void MapWidget::setIsSaved(bool saved)
{
    m_mapShowWidget->setIsSaved(saved);
}

void MapWidget::importCameraAndGroups(const QVector<CameraAndLensGroup> &groups,
                                      const MapInformationStruct &mapInfo)
{
    // Until the page reports otherwise, the opened project's state is the
    // one to save; the provider stays the one actually shown.
    MapInformationStruct known = MapWidgetTools::reportedState(mapInfo);
    if (m_mapShowWidget->hasMap())
        known.mapType = m_mapShowWidget->mapInfoStruct().mapType;
    m_knownMapInfo = known;

    forgetImport();
    if (!m_mapShowWidget->hasMap())
        return;
    if (!m_mapShowWidget->isLoaded()) {
        m_importGroups = groups;
        m_importMapInfo = mapInfo;
        m_importPending = true;
        return;
    }
    restoreCameras(groups, mapInfo);
}

void MapWidget::forgetImport()
{
    m_importPending = false;
    m_importGroups.clear();
    m_importMapInfo = MapInformationStruct();
}

void MapWidget::restoreCameras(const QVector<CameraAndLensGroup> &groups,
                               const MapInformationStruct &mapInfo)
{
    QPointer<MapWidget> self(this);
    m_mapShowWidget->clearCameras();
    if (!self)
        return;
    m_mapShowWidget->setMapInfo(mapInfo);
    if (!self)
        return;
    m_cameraViewTypes.clear();
    bool foundPlaced = false;
    const int count = qMin(groups.size(), mapInfo.cameraMapInfos.size());
    for (int i = 0; i < count; ++i) {
        const CameraAndLensGroup &group = groups.at(i);
        const CameraMapInfo &record = mapInfo.cameraMapInfos.at(i);
        if (group.id != record.id)
            continue;
        placeGroup(group, record.cameraCenterPointX, record.cameraCenterPointY,
                   record.rotationAngle, 1);
        foundPlaced = foundPlaced || group.id == m_foundCameraId;
    }
    if (!foundPlaced)
        return;
    // Finding the camera may bring it into view; the opened view is set
    // again after it, so the map shows and saves what was opened.
    m_mapShowWidget->findCamera(m_foundCameraId);
    m_mapShowWidget->setMapInfo(mapInfo);
}

QPixmap MapWidget::mapScreenshot()
{
    return m_mapShowWidget->mapScreenshot();
}

bool MapWidget::hasMap() const
{
    return m_mapShowWidget->hasMap();
}

void MapWidget::onFindCamera(CameraAndLensGroup cameraAndLensGroup)
{
    m_foundCameraId = cameraAndLensGroup.id;
    m_mapShowWidget->findCamera(cameraAndLensGroup.id);
}

void MapWidget::onImportInfo(bool ok)
{
    if (!ok || !m_importPending)
        return;
    // Forgotten before it runs: a later reload must not place the cameras twice.
    const QVector<CameraAndLensGroup> groups = m_importGroups;
    const MapInformationStruct mapInfo = m_importMapInfo;
    forgetImport();
    restoreCameras(groups, mapInfo);
}

void MapWidget::onCamerasChanged(CameraAndLensGroup cameraAndLensGroup)
{
    bool recreate = false;
    const auto known = m_cameraViewTypes.find(cameraAndLensGroup.id);
    if (known != m_cameraViewTypes.end() && known.value() != cameraAndLensGroup.cameraItem.viewType) {
        known.value() = cameraAndLensGroup.cameraItem.viewType;
        recreate = true;
    }
    m_mapShowWidget->changeCameraParam(cameraAndLensGroup.id,
                                       MapWidgetTools::viewWidthText(cameraAndLensGroup),
                                       MapWidgetTools::viewDepthText(cameraAndLensGroup),
                                       MapWidgetTools::viewShape(cameraAndLensGroup), recreate);
}

void MapWidget::onDeleteCamera(QString id)
{
    deleteCamera(id);
    m_cameraViewTypes.remove(id);
    m_knownMapInfo = MapWidgetTools::withoutCamera(m_knownMapInfo, id);
}

void MapWidget::onAddCamera(CameraAndLensGroup param)
{
    addCamera(param, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
}

void MapWidget::onGetMapAndCameraInfo()
{
}

void MapWidget::onMapTypeChanged(MapTypeSwitch type)
{
    if (type == SwitchToGoogle)
        m_mapShowWidget->onMapTypeChanged(GoogleMapType);
    else if (type == SwitchToBaidu)
        m_mapShowWidget->onMapTypeChanged(BaiduMapType);
}

void MapWidget::onSearchAdress(QString address)
{
    m_mapShowWidget->searchAddress(address);
}
