#pragma once

#include <QWidget>

struct FieldOfViewParameter;
class AdaptiveSBox;

namespace Ui {
class ThermalParaWidget;
}

// The thermal alarm panel: for a fire point, an intruder and a
// temperature-alarm object the user enters the target's size, and the panel
// shows the largest distance at which the camera still covers the smaller
// dimension with the required number of pixels. The input panel owns it and
// calls it directly; it emits nothing.
class ThermalParaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ThermalParaWidget(QWidget *parent = nullptr);
    ~ThermalParaWidget() override;

    void initUi();
    void connection();
    void disconnection();

    // Appends the unit to the row captions; called once, when the main
    // window first hands over the unit system.
    void setMeasureSystem(int measureSystem);
    // Switches the boxes and, when the system differs, the caption units.
    void changeMeasureSystem(int measureSystem);

    void setFocalLengthAndPixelSize(float focalLength, float pixelSize);

    void fillFieldOfViewParameter(FieldOfViewParameter &fieldOfView);
    void setFieldOfViewParameter(const FieldOfViewParameter &fieldOfView);

    QWidget *firstTabWidget();
    void setTabOrders();

    // The smaller of the distances at which width and height still cover the
    // given number of pixels; fire points use the width operation for width.
    static float targetMaxDistance(int pixels, float width, float height, float focalLength,
                                   float pixelSize, bool firePoint);

public slots:
    void onFirePointSizeChanged(double);
    void onInvadeSizeChanged(double);
    void onTempAlarmSizeChanged(double);
    void onShrinkWidget();

private:
    QList<AdaptiveSBox *> sizeBoxes() const;
    QList<QWidget *> rowLabels() const;
    void updateFirePointDistance();
    void updateInvadeDistance();
    void updateTempAlarmDistance();

    Ui::ThermalParaWidget *ui;
    float m_focalLength;
    float m_pixelSize;
    bool m_isShrunk;
    int m_measureSystem;
};
