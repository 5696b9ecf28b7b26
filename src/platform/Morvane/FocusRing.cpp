/*
 * Keeps a transparent child widget matched to its target by filtering the target's events, and
 * paints an outline inside its edge. The target must not be null.
 */
#include "FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace korrin {

FocusRing::FocusRing(QWidget *target, const QColor &colour, int width)
    : QWidget(target)
    , m_target(target)
    , m_colour(colour)
    , m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    follow();
}

FocusRing::~FocusRing() = default;

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        // A child added later would be stacked above the ring, so follow() raises it again.
        case QEvent::ChildAdded:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::follow()
{
    setGeometry(m_target->rect());
    setVisible(m_target->hasFocus());
    // Over whatever else the target holds (a legend, the viewport).
    raise();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_width));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its line: at width 2 an inset of 1 keeps the whole stroke inside the
    // widget.
    const qreal inset = m_width / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace korrin
