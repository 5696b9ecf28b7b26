#include "InstallWidgetView.h"

#include "InstallWidgetScene.h"

#include <QResizeEvent>

InstallWidgetView::InstallWidgetView(QWidget *parent) : QGraphicsView(parent)
{
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // The grid behind the scene depends on nothing but the scene's
    // coordinates: drawn once, not again on every edit that moves an item.
    setCacheMode(QGraphicsView::CacheBackground);
    setRenderHint(QPainter::Antialiasing);
}

QRectF InstallWidgetView::sceneRectangleFor(int width, int height)
{
    return QRectF(-120, 20 - height / 2, width, height);
}

void InstallWidgetView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    auto *installScene = qobject_cast<InstallWidgetScene *>(scene());
    if (!installScene)
        return;
    installScene->setSceneRectangle(
        sceneRectangleFor(event->size().width(), event->size().height()));
    installScene->relayout();
    update();
}
