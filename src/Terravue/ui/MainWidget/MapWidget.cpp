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
    VX_CONNECT(m_mapShowWidget, SIGNAL(signalMapLost()), this, SLOT(onMapLost()));
    VX_CONNECT(m_mapShowWidget, SIGNAL(signalMapStateRead()), this, SLOT(onMapStateRead()));
    VX_CONNECT(m_mapShowWidget, SIGNAL(signalMapViewReported(QString, QString, QString, QString)),
               this, SLOT(onMapViewReported(QString, QString, QString, QString)));
    VX_CONNECT(m_mapShowWidget,
               SIGNAL(signalCameraReported(QString, QString, QString, QString, QString)), this,
               SLOT(onCameraReported(QString, QString, QString, QString, QString)));
}

void MapWidget::placeGroup(const CameraAndLensGroup &group, const QString &centerX,
                           const QString &centerY, const QString &rotationAngle, int addMode)
{
    m_cameraViewTypes[group.id] = group.cameraItem.viewType;
    keepDrawn(group);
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
    if (m_drawnGroups.remove(id))
        m_drawnOrder.removeOne(id);
    m_mapShowWidget->deleteCamera(id);
}

void MapWidget::keepDrawn(const CameraAndLensGroup &group)
{
    if (!m_drawnGroups.contains(group.id))
        m_drawnOrder << group.id;
    m_drawnGroups.insert(group.id, group);
}

void MapWidget::forgetDrawing()
{
    m_drawnOrder.clear();
    m_drawnGroups.clear();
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
        if (read)
            takeReadState();
        else
            qCDebug(quorvelDebug) << "map page did not answer: the last known map state is kept";
    }
    if (complete)
        *complete = read;
    return m_knownMapInfo;
}

void MapWidget::takeReadState()
{
    // A camera the page did not report (it lost its drawing) keeps the
    // position it was last known at rather than none.
    m_knownMapInfo = MapWidgetTools::withKnownPositions(m_mapShowWidget->mapInfoStruct(), m_knownMapInfo);
}

void MapWidget::onMapStateRead()
{
    takeReadState();
}

void MapWidget::onMapViewReported(QString zoomLevel, QString showMode, QString centerX,
                                  QString centerY)
{
    m_knownMapInfo.zoomLevel = zoomLevel;
    m_knownMapInfo.showMode = showMode;
    m_knownMapInfo.centerPointX = centerX;
    m_knownMapInfo.centerPointY = centerY;
}

void MapWidget::onCameraReported(QString id, QString centerX, QString centerY,
                                 QString rotationAngle, QString viewShape)
{
    // Only a camera of the project's: the page may still tell of one the
    // program has taken away.
    if (!m_drawnGroups.contains(id))
        return;
    CameraMapInfo record;
    record.id = id;
    record.cameraCenterPointX = centerX;
    record.cameraCenterPointY = centerY;
    record.rotationAngle = rotationAngle;
    record.viewShape = viewShape;
    m_knownMapInfo = MapWidgetTools::withCamera(m_knownMapInfo, record);
}

void MapWidget::clearCameras()
{
    forgetImport();
    m_cameraViewTypes.clear();
    forgetDrawing();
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
    MapInformationStruct known =
        MapWidgetTools::withoutFullViewTurns(MapWidgetTools::reportedState(mapInfo), groups);
    if (m_mapShowWidget->hasMap())
        known.mapType = m_mapShowWidget->mapInfoStruct().mapType;
    m_knownMapInfo = known;

    forgetImport();
    if (!m_mapShowWidget->hasMap())
        return;
    // Before the page has loaded, every call is kept and sent with the load
    // without waiting for the page. Waiting from within the load's own
    // handling held the page and the window until the wait ran out.
    m_importPending = !m_mapShowWidget->isLoaded();
    restoreCameras(groups, mapInfo);
}

void MapWidget::forgetImport()
{
    m_importPending = false;
}

void MapWidget::restoreCameras(const QVector<CameraAndLensGroup> &groups,
                               const MapInformationStruct &mapInfo)
{
    // The old drawing is forgotten before the first wait: a page lost
    // meanwhile is drawn again with the opened project only.
    m_cameraViewTypes.clear();
    forgetDrawing();
    QPointer<MapWidget> self(this);
    m_mapShowWidget->clearCameras();
    if (!self)
        return;
    m_mapShowWidget->setMapInfo(mapInfo);
    if (!self)
        return;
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

bool MapWidget::isPageLoaded() const
{
    return m_mapShowWidget->isLoaded();
}

void MapWidget::onFindCamera(CameraAndLensGroup cameraAndLensGroup)
{
    m_foundCameraId = cameraAndLensGroup.id;
    m_mapShowWidget->findCamera(cameraAndLensGroup.id);
}

void MapWidget::onImportInfo(bool ok)
{
    // The kept calls have drawn the import.
    if (ok)
        forgetImport();
}

void MapWidget::onMapLost()
{
    // The page has not loaded: these calls are kept for it, none waits.
    const MapInformationStruct state = MapWidgetTools::pageState(m_knownMapInfo);
    QHash<QString, const CameraMapInfo *> places;
    for (const CameraMapInfo &record : qAsConst(state.cameraMapInfos)) {
        if (!record.id.isEmpty())
            places.insert(record.id, &record);
    }
    const QString current = m_mapShowWidget->currentCameraId();
    m_mapShowWidget->setMapInfo(state);
    const QStringList order = m_drawnOrder;
    for (const QString &id : order) {
        const CameraAndLensGroup group = m_drawnGroups.value(id);
        // A camera placed since the map was last read takes a free place.
        const CameraMapInfo *place = places.value(id);
        if (place)
            placeGroup(group, place->cameraCenterPointX, place->cameraCenterPointY,
                       place->rotationAngle, 1);
        else
            placeGroup(group, QString(), QString(), QStringLiteral("0"), 1);
    }
    if (current.isEmpty() || !m_drawnGroups.contains(current))
        return;
    // Placing selects each camera: the one the rotate buttons turned is
    // selected again, and the view set again after finding it.
    m_mapShowWidget->findCamera(current);
    m_mapShowWidget->setMapInfo(state);
}

void MapWidget::onCamerasChanged(CameraAndLensGroup cameraAndLensGroup)
{
    const auto drawn = m_drawnGroups.find(cameraAndLensGroup.id);
    if (drawn != m_drawnGroups.end()) {
        // The page keeps the number the camera was placed with (the panel's
        // group may carry none): a page drawn again shows that one too.
        const int groupNo = drawn->groupNo;
        *drawn = cameraAndLensGroup;
        drawn->groupNo = groupNo;
    }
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
