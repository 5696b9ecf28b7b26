#include "MapShowWidget.h"
#include "ui_MapShowWidget.h"

#include "BaiduMap.h"
#include "GoogleMap.h"
#include "MorvaneFunctions.h"
#include "TestedConnect.h"

#include <QToolButton>

namespace {

QString rotateButtonStyle(const QString &picture)
{
    const QString folder =
        QStringLiteral(":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/Map/");
    return QStringLiteral("QToolButton{background-image: url(%1%2.png);}\t\t\t"
                          "QToolButton:hover{background-image: url(%1%2_hor.png);}")
        .arg(folder, picture);
}

} // namespace

MapShowWidget::MapShowWidget(QWidget *parent)
    : korrin::Widget(parent)
    , ui(new Ui::MapShowWidget)
{
    ui->setupUi(this);
    initMap();
    initUi();
    initConnection();
}

MapShowWidget::~MapShowWidget()
{
    // The maps and their web views go with the host: a view left alive past
    // the application crashes the program at exit.
    if (m_map)
        disconnect(m_map, nullptr, this, nullptr);
    m_map = nullptr;
    delete m_baiduMap;
    delete m_googleMap;
    delete ui;
}

void MapShowWidget::initMap()
{
    if (!m_setupDocument.loadXML(korrin::GetTargetPathFile(QStringLiteral("Setup.xml"))))
        return;
    const QString choice = m_setupDocument.GetChild(0).GetChild(0).GetValue();
    if (choice == QLatin1String("0")) {
        m_googleMap = new GoogleMap(this);
        ui->verticalLayout->addWidget(m_googleMap);
        setCurrentMap(m_googleMap);
    } else if (choice == QLatin1String("1")) {
        m_baiduMap = new BaiduMap(this);
        ui->verticalLayout->addWidget(m_baiduMap);
        setCurrentMap(m_baiduMap);
    }
}

QToolButton *MapShowWidget::createRotateButton(const QString &picture, const QPoint &position)
{
    // In no layout, so that the button floats over the map.
    auto *button = new QToolButton(this);
    button->setFixedSize(32, 24);
    button->move(position);
    button->setStyleSheet(rotateButtonStyle(picture));
    button->raise();
    return button;
}

void MapShowWidget::initUi()
{
    m_addRotateAngle = createRotateButton(QStringLiteral("type_add"), QPoint(16, 50));
    m_addRotateAngle->setObjectName(QStringLiteral("m_addRotateAngle"));
    m_reduceRotateAngle = createRotateButton(QStringLiteral("type_reduce"), QPoint(48, 50));
    m_reduceRotateAngle->setObjectName(QStringLiteral("m_reduceRotateAngle"));
}

void MapShowWidget::initConnection()
{
    VX_CONNECT(m_addRotateAngle, SIGNAL(clicked()), this, SLOT(onReduceRotate()));
    VX_CONNECT(m_reduceRotateAngle, SIGNAL(clicked()), this, SLOT(onAddRotate()));
    if (m_map) {
        VX_CONNECT(m_map, SIGNAL(signalMapComplete(bool)), this, SIGNAL(signalMapComplete(bool)));
        VX_CONNECT(m_map, SIGNAL(signalSelectedCameraChanged(QString)), this,
                   SLOT(onSelectedCameraChanged(QString)));
    }
}

void MapShowWidget::setCurrentMap(BaseMap *map)
{
    if (map)
        m_map = map;
}

void MapShowWidget::addCamera(const QString &id, const QString &groupNo, const QString &viewWidth,
                              const QString &viewDepth, const QString &centerX,
                              const QString &centerY, const QString &rotationAngle,
                              const int &viewShape, const int &addMode)
{
    m_currentCameraId = id;
    if (m_map)
        m_map->addCamera(id, groupNo, viewWidth, viewDepth, centerX, centerY, rotationAngle,
                         viewShape, addMode);
}

void MapShowWidget::changeCameraParam(const QString &id, const QString &viewWidth,
                                      const QString &viewDepth, int viewShape, bool recreate)
{
    m_currentCameraId = id;
    if (m_map)
        m_map->changeCameraParam(id, viewWidth, viewDepth, viewShape, recreate);
}

void MapShowWidget::deleteCamera(const QString &id)
{
    // The rotate buttons must not turn a camera that is gone.
    if (id == m_currentCameraId)
        m_currentCameraId.clear();
    if (m_map)
        m_map->deleteCamera(id);
}

void MapShowWidget::findCamera(const QString &id)
{
    // The page selects the camera it finds: the rotate buttons turn it too.
    m_currentCameraId = id;
    if (m_map)
        m_map->findCamera(id);
}

void MapShowWidget::searchAddress(const QString &address)
{
    if (m_map)
        m_map->searchAddress(address);
}

bool MapShowWidget::refreshMapInfo()
{
    return m_map ? m_map->refreshMapInfo() : false;
}

void MapShowWidget::clearCameras()
{
    m_currentCameraId.clear();
    if (m_map)
        m_map->clearCameras();
}

void MapShowWidget::setMapInfo(const MapInformationStruct &info)
{
    if (m_map)
        m_map->setMapInfo(info);
}

bool MapShowWidget::isSaved()
{
    // Without a map nothing on it can be unsaved.
    return m_map ? m_map->isSaved() : true;
}

void MapShowWidget::setIsSaved(bool saved)
{
    if (m_map)
        m_map->setIsSaved(saved);
}

bool MapShowWidget::isLoaded()
{
    return m_map ? m_map->isLoaded() : false;
}

MapInformationStruct MapShowWidget::mapInfoStruct()
{
    return m_map ? m_map->mapInfoStruct() : MapInformationStruct();
}

QPixmap MapShowWidget::mapScreenshot()
{
    return grab(QRect(0, 0, width(), height()));
}

void MapShowWidget::onSelectedCameraChanged(QString id)
{
    emit signalSelectedCameraChanged(id);
    m_currentCameraId = id;
}

void MapShowWidget::onAddRotate()
{
    if (!m_currentCameraId.isEmpty() && m_map)
        m_map->addRotation(m_currentCameraId);
}

void MapShowWidget::onReduceRotate()
{
    if (!m_currentCameraId.isEmpty() && m_map)
        m_map->reduceRotation(m_currentCameraId);
}

void MapShowWidget::onMapTypeChanged(MapType type)
{
    // Only one map is ever created: a switch to the other one, or any switch
    // without a map, changes nothing.
    BaseMap *shown = nullptr;
    BaseMap *hidden = nullptr;
    if (type == BaiduMapType) {
        shown = m_baiduMap;
        hidden = m_googleMap;
    } else if (type == GoogleMapType) {
        shown = m_googleMap;
        hidden = m_baiduMap;
    }
    if (!shown)
        return;
    shown->show();
    setCurrentMap(shown);
    if (hidden)
        hidden->hide();
    m_map->setIsSaved(false);
}
