#pragma once

#include "VexmarStruct.h"

#include <QPixmap>
#include <QWidget>

namespace Ui {
class ItemTooltip;
}

// The bubble beside the camera list that shows one row's camera, lens,
// installation and object values in the unit system shown. It keeps the
// last values, so a unit switch converts them even while it is hidden.
class ItemTooltip : public QWidget
{
    Q_OBJECT

public:
    explicit ItemTooltip(QWidget *parent = nullptr);
    ~ItemTooltip() override;

    // Appends the unit suffixes to the captions; called once, before any values.
    void setMeasureSystem(MeasureSystem measureSystem);
    // Swaps the unit suffixes and renders the kept lengths again.
    void changeMeasureSystem(MeasureSystem measureSystem);
    void setCameraParameters(const CameraItem &cameraItem,
                             const InstallationParameter &installationParameter,
                             const CustomizedLensItem &lensItem,
                             const FieldOfViewParameter &fieldOfViewParameter);

    MeasureSystem measureSystem() const { return m_measureSystem; }

    // The captions' unit suffixes, with or without the trailing colon.
    static QString focalUnit(MeasureSystem measureSystem);
    static QString lengthUnit(MeasureSystem measureSystem);
    // The 200 x 200 bubble picture drawn at another size.
    static QPixmap bubbleAtSize(const QPixmap &picture, const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setLengthValues();
    void setRowVisible(int row, bool visible);
    void fitToContents();

    Ui::ItemTooltip *ui = nullptr;
    MeasureSystem m_measureSystem = Metric;
    QPixmap m_background;
    QPixmap m_bubble;
    InstallationParameter m_installationParameter;
    CustomizedLensItem m_lensItem;
    FieldOfViewParameter m_fieldOfViewParameter;
};
