/*
 * Reads the setup file once, creates the map it names and places two buttons above it that turn
 * the current camera. Calls from the program go down to the map after a null check, and the map's
 * signals are passed up unchanged, a new selection being remembered as well. The remembered
 * identifier is what the camera calls and the rotate slots share, so adding, changing, finding and
 * deleting a camera keep it in step. Taking a picture waits in nested event loops until the page
 * has hidden its controls.
 */
#include "MapShowWidget.h"
#include "ui_MapShowWidget.h"

#include "BaiduMap.h"
#include "GoogleMap.h"
#include "MapScript.h"
#include "MorvaneFunctions.h"
#include "TestedConnect.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

namespace {

// Runs the script on the page and waits for its answer, at most a second.
QVariant pageAnswer(QWebEngineView *view, const QString &script)
{
    // The answer comes through the event loop, so a nested loop runs until it arrives or the timer
    // ends it. A timeout gives an invalid QVariant, which toList() turns into an empty list.
    QEventLoop loop;
    QVariant answer;
    bool answered = false;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    // The callback may come after the timeout, when this function's locals are gone. The QPointer
    // is held by value and turns null with the loop, so it is tested before the captured
    // references are touched.
    view->page()->runJavaScript(script, [&loop, &answer, &answered, alive = QPointer<QObject>(&loop)](
                                            const QVariant &result) {
        if (!alive || answered)
            return;
        answer = result;
        answered = true;
        loop.quit();
    });
    // User input is held back, so that no click or key changes the map while the caller is in the
    // middle of its work.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

// With "type_add" the button shows type_add.png, and type_add_hor.png under the mouse.
QString rotateButtonStyle(const QString &picture)
{
    const QString folder =
        QStringLiteral(":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/Map/");
    return QStringLiteral("QToolButton{background-image: url(%1%2.png);}\t\t\t"
                          "QToolButton:hover{background-image: url(%1%2_hor.png);}")
        .arg(folder, picture);
}

} // namespace

// The order matters: initMap() needs the layout made by setupUi(), initUi() raises its buttons
// above the map already there, and initConnection() needs both the buttons and the map.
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
    // m_map owns nothing: the maps made in initMap() are deleted through their own pointers, and
    // deleting the null one does nothing.
    m_map = nullptr;
    delete m_baiduMap;
    delete m_googleMap;
    delete ui;
}

// A setup file that does not load, or a value other than "0" and "1", leaves all three map
// pointers null; the widget then works without a map.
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

// The relays are bound to the map that is current when the widget is built; setCurrentMap() does
// not move them.
void MapShowWidget::initConnection()
{
    VX_CONNECT(m_addRotateAngle, SIGNAL(clicked()), this, SLOT(onReduceRotate()));
    VX_CONNECT(m_reduceRotateAngle, SIGNAL(clicked()), this, SLOT(onAddRotate()));
    if (m_map) {
        VX_CONNECT(m_map, SIGNAL(signalMapComplete(bool)), this, SIGNAL(signalMapComplete(bool)));
        VX_CONNECT(m_map, SIGNAL(signalMapLost()), this, SIGNAL(signalMapLost()));
        VX_CONNECT(m_map, SIGNAL(signalMapStateRead()), this, SIGNAL(signalMapStateRead()));
        VX_CONNECT(m_map, SIGNAL(signalMapViewReported(QString, QString, QString, QString)), this,
                   SIGNAL(signalMapViewReported(QString, QString, QString, QString)));
        VX_CONNECT(m_map, SIGNAL(signalCameraReported(QString, QString, QString, QString, QString)),
                   this, SIGNAL(signalCameraReported(QString, QString, QString, QString, QString)));
        VX_CONNECT(m_map, SIGNAL(signalSelectedCameraChanged(QString)), this,
                   SLOT(onSelectedCameraChanged(QString)));
    }
}

void MapShowWidget::setCurrentMap(BaseMap *map)
{
    if (map)
        m_map = map;
}

// The new camera becomes the one the rotate buttons turn, and is remembered even without a map.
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
    // The map alone: the rotate buttons and the page's own controls are hidden
    // while the picture is taken.
    const bool buttonsShown = !m_addRotateAngle->isHidden();
    // The button's own hidden flag is kept, which does not depend on whether the parent is shown;
    // it stands for both buttons.
    m_addRotateAngle->hide();
    m_reduceRotateAngle->hide();
    // This grab is also the fallback: it is returned when no page is loaded or the page gives no
    // usable answer.
    QPixmap picture = grab(rect());
    QWebEngineView *view = m_map && m_map->isLoaded() ? m_map->findChild<QWebEngineView *>() : nullptr;
    if (view) {
        const QVariantList area =
            pageAnswer(view, MapScript::callExpression(QStringLiteral("showPageControls"), {QStringLiteral("0")}))
                .toList();
        if (area.size() == 4) {
            // The answer is left, top, width and height in the view's coordinates. Rounding goes
            // outwards: 10.4, 5.2, 30.3 and 20.1 become a rectangle at 10, 5 of 31 by 21, which is
            // then moved to this widget's coordinates and cut to its area.
            const QRect controls = QRectF(area[0].toDouble(), area[1].toDouble(), area[2].toDouble(),
                                          area[3].toDouble())
                                       .toAlignedRect()
                                       .translated(view->mapTo(this, QPoint(0, 0)))
                                       .intersected(rect());
            // The page shows the change with its next frame: grab until the
            // controls' place has changed, at most a second.
            const QImage before = picture.copy(controls).toImage();
            QElapsedTimer waited;
            waited.start();
            while (!controls.isEmpty() && picture.copy(controls).toImage() == before && waited.elapsed() < 1000) {
                QEventLoop loop;
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
                loop.exec(QEventLoop::ExcludeUserInputEvents);
                picture = grab(rect());
            }
        }
        // Sent after a timeout too, as the page may still carry out the hiding late; the answer is
        // not awaited.
        view->page()->runJavaScript(
            MapScript::callExpression(QStringLiteral("showPageControls"), {QStringLiteral("1")}));
    }
    m_addRotateAngle->setVisible(buttonsShown);
    m_reduceRotateAngle->setVisible(buttonsShown);
    return picture;
}

// The signal goes out first: a directly connected receiver that asks currentCameraId() still gets
// the previous camera.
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
    // Reached also when the chosen map was already the current one, which then counts as unsaved
    // as well.
    m_map->setIsSaved(false);
}
