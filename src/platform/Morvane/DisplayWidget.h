#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace korrin {

// Shows a picture as a camera with less resolution would: the picture is
// fitted into the widget and sampled at `scale` per cent of the shown size,
// so a low scale shows coarse pixels where a high one keeps every detail.
class DisplayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayWidget(QWidget *parent = nullptr);
    ~DisplayWidget() override;

    void setImage(const QImage &image);
    QImage image() const;

    // Per cent of full detail; a scale that is not finite or below zero shows nothing.
    void setScale(float scale);
    float scale() const;

    // The picture fitted into the area, keeping its aspect ratio; empty when
    // either is empty.
    static QSize fittedSize(const QSize &pictureSize, const QSize &area);
    // The size at which a picture shown at `shownSize` is sampled for a
    // scale; empty when the scale or the size allows no picture.
    static QSize sampledSize(const QSize &shownSize, float scale);

    // The part of the widget the picture is fitted into: the whole widget,
    // or the part its parent leaves visible when a layout squeezes the
    // parent below the widget's minimum, so the picture is still seen whole.
    QRect pictureArea() const;

    // What the widget paints for its current area, picture and scale: the
    // fitted picture at the sampled detail, or a null image.
    QImage renderedImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    float m_scale;
    // The last rendering and the area it was made for; it only changes with
    // the area, the image or the scale.
    mutable QImage m_rendered;
    mutable QSize m_renderedFor;
    mutable bool m_renderedValid;
};

} // namespace korrin
