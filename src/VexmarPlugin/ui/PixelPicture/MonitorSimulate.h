#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>

// The ordinary ratio picture: sky and ground as they divide the view at the
// object distance, a far tree of the target height on the horizon and a
// close tree of the target height at the near edge of the view.
class MonitorSimulate : public QFrame
{
    Q_OBJECT
public:
    explicit MonitorSimulate(QWidget *parent = nullptr);
    ~MonitorSimulate() override;

    // Heights in metres above the ground, farHeightDown a depth below it.
    // A zero near or far height leaves the picture as it is.
    void setProportion(float objectHeight, float nearHeight, float farHeight, float farHeightDown);

    float skyRatio() const;
    float farRatio() const;
    float closeRatio() const;

    // Where the parts of the picture go on a widget of a given size; a
    // tree's width follows from its picture's aspect ratio.
    struct Layout
    {
        QRect sky;
        QRect ground;
        int farTreeHeight = 0;
        QPoint farTreeTopLeft;
        int closeTreeHeight = 0;
        QPoint closeTreeTopLeft;
    };
    static Layout layoutFor(const QSize &size, float skyRatio, float farRatio, float closeRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_skyRatio;
    float m_farRatio;
    float m_closeRatio;
};
