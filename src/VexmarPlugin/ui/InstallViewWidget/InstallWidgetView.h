#pragma once

#include <QGraphicsView>

// The side view's graphics view. It repaints its whole viewport on every
// change, which the scene's items rely on, and fits the scene to its size.
class InstallWidgetView : public QGraphicsView
{
public:
    explicit InstallWidgetView(QWidget *parent = nullptr);

    // (-120, 20 - h / 2, w, h): the camera's foot sits 120 pixels from the
    // left edge, the side view's ground line 20 pixels below the middle.
    static QRectF sceneRectangleFor(int width, int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
