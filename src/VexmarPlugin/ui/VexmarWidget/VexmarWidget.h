#pragma once

#include "PixelPictureTypes.h"
#include "VexmarStruct.h"
#include "Widget.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class CameraSelectWidget;
class ThermalParaWidget;
class QWidget;

namespace Ui {
class VexmarWidgetClass;
}

// The camera and lens input form. The user picks a camera and a lens and
// enters the installation and object values; every edit recomputes the
// dependent values and broadcasts them as records to the side view, the
// preview, the map and the camera list. All values are held metric; the unit
// boxes only show them converted.
class VexmarWidget : public korrin::Widget
{
    Q_OBJECT

public:
    explicit VexmarWidget(QWidget *parent = nullptr);
    ~VexmarWidget() override;

    void setMeasureSystem(MeasureSystem measureSystem);
    void emitInitialParameters();

    // Asked before "Add" makes a new camera: false leaves everything as it
    // was, and the one who refuses tells the user why.
    using AddCheck = std::function<bool()>;
    void setAddCheck(const AddCheck &check);

    // Pure helpers of the recomputation, reachable without a panel.
    static bool isFixedLens(const LensItem &lens);
    // Ground distance from the camera's foot to where the lower view edge
    // meets the ground; 0 when the edge points at or past the vertical, the
    // object distance when it never comes down to the ground. Takes the box
    // values as they are (double), not float copies of them.
    static float blindDistance(double installationHeight, double tilt, double verticalFov,
                               float objectDistance);
    // Focal length that gives the horizontal field of view with the lens;
    // fallback when the field of view cannot give one (0, or no finite result).
    static float focalLengthForHorizontalFov(const LensItem &lens, float hFov, float fallback);
    static QString focalLengthToolTip(float minFocal, float maxFocal, bool fixedLens,
                                      MeasureSystem measureSystem, bool shortNumbers);
    // Catalogue lenses named by a ";"-separated id list, in list order.
    static QVector<LensItem> supportiveLenses(const QString &supportiveLens,
                                              const QVector<LensItem> &lensItems);

signals:
    void signalAddCamera(CameraAndLensGroup cameraAndLensGroup);
    void signalSaveChanges(CameraAndLensGroup cameraAndLensGroup);
    void signalCameraModelChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                                  CustomizedLensItem lensItem,
                                  FieldOfViewParameter fieldOfViewParameter);
    void signalLensModeChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                               CustomizedLensItem lensItem,
                               FieldOfViewParameter fieldOfViewParameter);
    void signalFocalLengthChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                                  CustomizedLensItem lensItem,
                                  FieldOfViewParameter fieldOfViewParameter);
    void signalInstallationHeightChanged(CameraItem cameraItem,
                                         InstallationParameter installationParameter,
                                         CustomizedLensItem lensItem,
                                         FieldOfViewParameter fieldOfViewParameter);
    void signalHFovChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                           CustomizedLensItem lensItem, FieldOfViewParameter fieldOfViewParameter);
    void signalDistanceChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                               CustomizedLensItem lensItem,
                               FieldOfViewParameter fieldOfViewParameter);
    void signalObjectHeightChanged(CameraItem cameraItem,
                                   InstallationParameter installationParameter,
                                   CustomizedLensItem lensItem,
                                   FieldOfViewParameter fieldOfViewParameter);
    void signalObjectWidthChanged(CameraItem cameraItem, InstallationParameter installationParameter,
                                  CustomizedLensItem lensItem,
                                  FieldOfViewParameter fieldOfViewParameter);
    void signalShowCameraListItemPara(CameraItem cameraItem,
                                      InstallationParameter installationParameter,
                                      CustomizedLensItem lensItem,
                                      FieldOfViewParameter fieldOfViewParameter);
    void signalAddToMap(CameraAndLensGroup cameraAndLensGroup);
    void signalSaveParasToMap(CameraAndLensGroup cameraAndLensGroup);
    void signalParaChangedToMap(CameraAndLensGroup cameraAndLensGroup);
    void signalSetClosePixelDensityVisible(bool visible);
    void signalSetPixelDensity(CameraAndLensGroup cameraAndLensGroup);
    void signalShowRatioImage(RationType type);
    void signalHideRatioImage();
    void signalSetSensorRatio(Fraction sensorRatio);
    void signalProPortionChanged(float objectHeight, float nearHeight, float farHeiht,
                                 float farHeightDown);
    void signalObjectTypeChanged(ObjectType objectType);
    void signalProPortionChanged(float farHeiht, float farHeightDown, float viewWidth);
    void signalSendCameraAndLensGroupInfo(CameraAndLensGroup cameraAndLensGroup);

public slots:
    void onChangeUnitSystem(MeasureSystem measureSystem);
    void onShowCameraListItemPara(CameraAndLensGroup cameraAndLensGroup);
    void onCameraHeightChangedInView(double height);
    void onDistanceChangedInView(double distance);
    void onObjectHeightChangedInView(double height);
    void onObjectWidthChangedInView(double width);
    void onCameraAngleChangedInView(double angle);
    void onSetDefaultCameraAndLensGroupNum();
    void onSetCameraAndLensGroupNum(int num);
    void onShowCameraSelectWidget();
    void onLensModeChanged(int currentRow);
    void onFocalLengthChanged(double focalLength);
    void onInstallationHeightChanged(double installationHeight);
    void onInstallationTiltChanged(double installationTilt);
    void onHFovChanged(double hFov);
    void onDistanceChanged(double distance);
    void onObjectHeightChanged(double objectHeight);
    void onObjectWidthChanged(double objectWidth);
    void onTargetObjectHeightChanged(double objectHeight);
    void onObjectTypeChanged(int index);
    void onAddCamera();
    void onSaveChanges();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void createVisibleLensRowWidgets();

private:
    void initUi();
    void setTabOrders();
    void initConnection();
    void connection();
    void disconnection();
    void setThermalLayout();
    void setFishEyeLayout();
    void setCommonLayout();

    void applyCamera(const CameraItem &camera);
    void showCameraInfo(const CameraItem &camera);
    void fillLensList(QVector<LensItem> lenses);
    void updateCameraPicture(const CameraItem &camera);
    void applyLensRanges();
    void selectThermalLensRow();

    void applyFocalLength(LensItem lens, float focalLength);
    void writeBack(FieldOfViewParameter values);
    void groupAndEmit(float height, float tilt);
    void updateThermalDistances();
    void rebuildBoltLensRows();
    void recomputeTail(float hFov, std::optional<float> width = std::nullopt,
                       std::optional<float> objectHeight = std::nullopt);
    void setObjectHeightMaximum(double maximum);

    void collectParameters(CameraItem &camera, InstallationParameter &installation,
                           CustomizedLensItem &lens, FieldOfViewParameter &fieldOfView);
    CameraAndLensGroup collectGroup();
    using RecordsSignal = void (VexmarWidget::*)(CameraItem, InstallationParameter,
                                                 CustomizedLensItem, FieldOfViewParameter);
    void emitRecords(RecordsSignal signal);
    void removeLensRows();
    void appendLensRow(const LensItem &lens);
    void showLensRows(const QVector<LensItem> &lenses);
    LensItem lensOfRow(int row) const;
    int shape() const { return m_cameraItem.shapeId; }

    Ui::VexmarWidgetClass *ui = nullptr;
    int m_isChinese = 0;
    QVector<CameraItem> m_cameraItems;
    QVector<LensItem> m_lensItems;
    bool m_cameraKindChanged = true;
    CameraItem m_cameraItem;
    QVector<LensItem> m_supportiveLensItems;
    LensItem m_lensItem;
    QString m_lensModel;
    float m_focalTolerance = 1.05f;
    // The lens rows are about to be made again: no widgets for them yet.
    bool m_lensRowWidgetsHeld = false;
    CameraSelectWidget *m_cameraSelectWidget = nullptr;
    ThermalParaWidget *m_thermalParaWidget = nullptr;
    int m_nextGroupNum = 1;
    int m_currentGroupNum = 1;
    QString m_currentGroupId = QStringLiteral("Default");
    MeasureSystem m_measureSystem = Metric;
    QWidget *m_editingWidget = nullptr;
    AddCheck m_addCheck;

    // The eight input connections are suspended while dependent boxes are
    // written. Steps nest (applying a fish-eye camera runs the object-height
    // recomputation inside it), so only the outermost resume reconnects, and
    // never a second time.
    int m_inputSuspendDepth = 0;
    bool m_inputConnected = false;
};
