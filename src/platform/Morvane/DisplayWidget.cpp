/*
 * Paints a picture with reduced detail at an unchanged size on screen. The setters only mark the
 * cached rendering stale and ask for a repaint; paintEvent() then gets the picture from
 * renderedImage(), which rebuilds it when it is stale or the area's size has changed, and centres
 * it.
 */
#include "DisplayWidget.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korrin {

DisplayWidget::DisplayWidget(QWidget *parent)
    : QWidget(parent)
    , m_scale(100)
    , m_renderedValid(false)
{
}

DisplayWidget::~DisplayWidget() = default;

void DisplayWidget::setImage(const QImage &image)
{
    m_image = image;
    m_renderedValid = false;
    update();
}

QImage DisplayWidget::image() const
{
    return m_image;
}

void DisplayWidget::setScale(float scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_renderedValid = false;
    update();
}

float DisplayWidget::scale() const
{
    return m_scale;
}

QSize DisplayWidget::fittedSize(const QSize &pictureSize, const QSize &area)
{
    if (pictureSize.isEmpty() || area.isEmpty())
        return QSize();
    // A 400 by 300 picture in a 200 by 200 area becomes 200 by 150.
    return pictureSize.scaled(area, Qt::KeepAspectRatio);
}

QSize DisplayWidget::sampledSize(const QSize &shownSize, float scale)
{
    // NaN fails every comparison, so it is caught with the negative scales.
    if (shownSize.isEmpty() || !(scale > 0) || !std::isfinite(scale))
        return QSize();
    // Scales above 100 count as 100. At scale 10, 200 by 150 is sampled at 20 by 15; a tiny scale
    // still leaves one pixel each way.
    const double factor = std::min(double(scale), 100.0) / 100.0;
    const int width = std::max(1, int(std::lround(shownSize.width() * factor)));
    const int height = std::max(1, int(std::lround(shownSize.height() * factor)));
    return QSize(width, height);
}

QRect DisplayWidget::pictureArea() const
{
    QRect area = rect();
    // The parent's rectangle is shifted by this widget's position, because the result is in the
    // widget's own coordinates.
    if (const QWidget *parent = parentWidget())
        area &= parent->contentsRect().translated(-pos());
    return area;
}

QImage DisplayWidget::renderedImage() const
{
    const QSize areaSize = pictureArea().size();
    // Only the size is compared: a moved area needs the same pixels, and paintEvent() works out
    // the position afresh.
    if (m_renderedValid && m_renderedFor == areaSize)
        return m_rendered;
    // Cleared first, so that an empty picture or unusable scale is cached as a null image too.
    m_rendered = QImage();
    m_renderedFor = areaSize;
    const QSize shown = fittedSize(m_image.size(), areaSize);
    const QSize sampled = sampledSize(shown, m_scale);
    if (!sampled.isEmpty()) {
        // Smooth on the way down (what a sensor averages), blocky on the way
        // up, so the lost detail shows as pixels rather than as blur.
        const QImage coarse =
            m_image.scaled(sampled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_rendered = sampled == shown
                         ? coarse
                         : coarse.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    m_renderedValid = true;
    return m_rendered;
}

void DisplayWidget::paintEvent(QPaintEvent *)
{
    const QImage picture = renderedImage();
    if (picture.isNull())
        return;
    const QRect area = pictureArea();
    QPainter painter(this);
    painter.drawImage(area.x() + (area.width() - picture.width()) / 2,
                      area.y() + (area.height() - picture.height()) / 2, picture);
}

} // namespace korrin
