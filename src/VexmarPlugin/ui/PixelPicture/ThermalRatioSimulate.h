#pragma once

#include "PixelPictureTypes.h"

#include <QFrame>
#include <QRect>
#include <QSize>

// The thermal ratio picture: sky and ground (water for a boat) and a person,
// a car or a boat at the object distance, sized to the share of the view it
// fills there.
class ThermalRatioSimulate : public QFrame
{
    Q_OBJECT
public:
    explicit ThermalRatioSimulate(QWidget *parent = nullptr);
    ~ThermalRatioSimulate() override;

    // Heights in metres above the ground, farHeightDown a depth below it,
    // viewWidth the width of the view at the object distance. A zero far
    // height is ignored.
    void setProportion(float farHeight, float farHeightDown, float viewWidth);
    void setObjectType(ObjectType type);

    int objectType() const;
    float skyRatio() const;
    float heightRatio() const;
    float widthRatio() const;

    // Where the sky, the ground and the object go on a widget of a given size.
    struct Layout
    {
        QRect sky;
        QRect ground;
        QRect object;
    };
    static Layout layoutFor(const QSize &size, float skyRatio, float heightRatio,
                            float widthRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_skyRatio;
    float m_heightRatio;
    float m_widthRatio;
    int m_objectType;
    float m_farHeight;
    float m_farHeightDown;
    float m_viewWidth;
};
