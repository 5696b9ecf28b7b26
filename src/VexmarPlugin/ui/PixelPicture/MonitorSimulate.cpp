/*
 * Paints a simple scene of sky and ground with a far and a close tree, sized to show how much of
 * the view a target fills at two distances. setProportion turns heights into three stored ratios
 * and asks for a repaint; paintEvent has layoutFor turn them into pixels for the current size, so
 * a resize needs no new ratios.
 */
#include "MonitorSimulate.h"

#include "PixelPictureTypes.h"
#include "PreviewMath.h"
#include "SkinPictureCache.h"

#include <QPainter>

namespace {
const QColor GroundColour(255, 231, 169);

// A tree picture at a height, its aspect ratio kept.
QImage treeAtHeight(const char *path, int height)
{
    const QImage &tree = SkinPictureCache::picture(QString::fromLatin1(path));
    // The height is 0 when a small ratio truncates to less than a pixel. The null image returned
    // then draws nothing.
    if (tree.isNull() || height <= 0)
        return QImage();
    return tree.scaledToHeight(height, Qt::SmoothTransformation);
}
} // namespace

// These ratios shape the picture until setProportion first receives usable heights.
MonitorSimulate::MonitorSimulate(QWidget *parent)
    : QFrame(parent)
    , m_skyRatio(0.5f)
    , m_farRatio(0.3f)
    , m_closeRatio(0.6f)
{
}

MonitorSimulate::~MonitorSimulate() = default;

void MonitorSimulate::setProportion(float objectHeight, float nearHeight, float farHeight,
                                    float farHeightDown)
{
    // Both heights are divisors below, so a zero leaves the last picture standing.
    if (nearHeight == 0 || farHeight == 0)
        return;
    m_skyRatio = PreviewMath::clampedRatio(PreviewMath::skyRatio(farHeight, farHeightDown));
    // A target of 2 under a far height of 8 gives 0.25; under a near height of 4 it gives 0.5.
    m_farRatio = PreviewMath::clampedRatio(objectHeight / farHeight);
    m_closeRatio = PreviewMath::clampedRatio(objectHeight / nearHeight);
    update();
}

float MonitorSimulate::skyRatio() const
{
    return m_skyRatio;
}

float MonitorSimulate::farRatio() const
{
    return m_farRatio;
}

float MonitorSimulate::closeRatio() const
{
    return m_closeRatio;
}

MonitorSimulate::Layout MonitorSimulate::layoutFor(const QSize &size, float skyRatio,
                                                   float farRatio, float closeRatio)
{
    Layout layout;
    if (size.isEmpty())
        return layout;
    const PreviewMath::SkyAndGround split = PreviewMath::skyAndGround(size, skyRatio);
    layout.sky = split.sky;
    layout.ground = split.ground;
    const int w = size.width();
    const int h = size.height();
    const float skyH = split.skyHeight;
    // The far tree stands on the horizon, the close one on the bottom edge. For a 200 by 100
    // widget with a sky height of 40 and ratios 0.25 and 0.5, the far tree is 10 high at (40, 30)
    // and the close one 50 high at (100, 50).
    layout.farTreeHeight = int(skyH * farRatio);
    layout.farTreeTopLeft = QPoint(int(w * 0.2f), int((1 - farRatio) * skyH));
    const float closeH = h * closeRatio;
    layout.closeTreeHeight = int(closeH);
    layout.closeTreeTopLeft = QPoint(int(w * 0.5f), int(h - closeH));
    return layout;
}

void MonitorSimulate::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const Layout layout = layoutFor(size(), m_skyRatio, m_farRatio, m_closeRatio);
    if (size().isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(layout.sky, PreviewMath::SkyColour);
    painter.fillRect(layout.ground, GroundColour);
    painter.drawImage(layout.farTreeTopLeft,
                      treeAtHeight(PreviewSkin::FarTree, layout.farTreeHeight));
    painter.drawImage(layout.closeTreeTopLeft,
                      treeAtHeight(PreviewSkin::CloseTree, layout.closeTreeHeight));
}
