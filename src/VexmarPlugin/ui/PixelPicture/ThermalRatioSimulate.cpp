/*
 * Keeps three shares of the view and paints the picture from them. setProportion derives the
 * shares through PreviewMath, clamps them and asks for a repaint; paintEvent turns them into
 * rectangles with layoutFor and takes the object's picture from the cache. The last inputs are
 * kept as well, so that a change of object type can rerun the same calculation.
 */
#include "ThermalRatioSimulate.h"

#include "PreviewMath.h"
#include "SkinPictureCache.h"

#include <QPainter>

ThermalRatioSimulate::ThermalRatioSimulate(QWidget *parent)
    : QFrame(parent)
    , m_skyRatio(0.5f)
    , m_heightRatio(0.5f)
    , m_widthRatio(0.5f)
    , m_objectType(People)
    , m_farHeight(0)
    , m_farHeightDown(0)
    , m_viewWidth(0)
{
}

ThermalRatioSimulate::~ThermalRatioSimulate() = default;

void ThermalRatioSimulate::setProportion(float farHeight, float farHeightDown, float viewWidth)
{
    if (farHeight == 0)
        return;
    m_farHeight = farHeight;
    m_farHeightDown = farHeightDown;
    m_viewWidth = viewWidth;
    m_skyRatio = PreviewMath::skyRatio(farHeight, farHeightDown);
    // An unknown type leaves the earlier height and width shares in place; clamping them again
    // below does not change them.
    if (const auto shares = PreviewMath::objectShares(m_objectType, farHeight, viewWidth)) {
        m_heightRatio = shares->height;
        m_widthRatio = shares->width;
    }
    m_skyRatio = PreviewMath::clampedRatio(m_skyRatio);
    m_heightRatio = PreviewMath::clampedRatio(m_heightRatio);
    m_widthRatio = PreviewMath::clampedRatio(m_widthRatio);
    update();
}

void ThermalRatioSimulate::setObjectType(ObjectType type)
{
    m_objectType = type;
    // Until a non-zero far height has been given, the kept one is 0, so this call returns at once
    // and the shares stay at 0.5.
    setProportion(m_farHeight, m_farHeightDown, m_viewWidth);
}

int ThermalRatioSimulate::objectType() const
{
    return m_objectType;
}

float ThermalRatioSimulate::skyRatio() const
{
    return m_skyRatio;
}

float ThermalRatioSimulate::heightRatio() const
{
    return m_heightRatio;
}

float ThermalRatioSimulate::widthRatio() const
{
    return m_widthRatio;
}

ThermalRatioSimulate::Layout ThermalRatioSimulate::layoutFor(const QSize &size, float skyRatio,
                                                             float heightRatio, float widthRatio)
{
    Layout layout;
    if (size.isEmpty())
        return layout;
    const PreviewMath::SkyAndGround split = PreviewMath::skyAndGround(size, skyRatio);
    layout.sky = split.sky;
    layout.ground = split.ground;
    const int w = size.width();
    const float skyH = split.skyHeight;
    const int objectW = int(w * widthRatio);
    const int objectH = int(skyH * heightRatio);
    // The object stands on the horizon, centred across the width. At 146 by 117 with all shares
    // 0.5, the sky height is 58.5 and the object is 73 by 29 at (37, 29), so it ends where the
    // ground starts, at 58. A height share above 1 gives a negative top, which cuts the object off
    // at the upper edge.
    layout.object = QRect(int(w * 0.5f) - objectW / 2, int((1 - heightRatio) * skyH), objectW,
                          objectH);
    return layout;
}

void ThermalRatioSimulate::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (size().isEmpty())
        return;
    const Layout layout = layoutFor(size(), m_skyRatio, m_heightRatio, m_widthRatio);
    const PreviewMath::ObjectTarget target = PreviewMath::objectTarget(m_objectType);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(layout.sky, PreviewMath::SkyColour);
    painter.fillRect(layout.ground, target.ground);
    // A share clamped to 0 makes the object's rectangle empty, and only sky and ground are
    // painted.
    if (!target.known || layout.object.isEmpty())
        return;
    const QImage &picture = SkinPictureCache::picture(QString::fromLatin1(target.picture));
    if (picture.isNull())
        return;
    painter.drawImage(layout.object.topLeft(),
                      picture.scaled(layout.object.size(), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation));
}
