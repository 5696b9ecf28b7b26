/*
 * Moves and maximises the window from its title area. A left press records where the window was
 * grabbed, the moves that follow use that offset, and a release ends the drag.
 */
#include "FancyTitle.h"

#include <QMouseEvent>
#include <QWindow>

namespace korrin {

FancyTitle::FancyTitle(QWidget *parent)
    : QWidget(parent)
{
    // A QWidget subclass does not paint its style sheet background without this.
    setAttribute(Qt::WA_StyledBackground, true);
}

FancyTitle::~FancyTitle() = default;

void FancyTitle::SetOpenDoubleClickEnable(bool enable)
{
    m_doubleClickEnabled = enable;
}

bool FancyTitle::IsOpenDoubleClickEnable() const
{
    return m_doubleClickEnabled;
}

void FancyTitle::mousePressEvent(QMouseEvent *event)
{
    QWidget *top = window();
    // A maximised or full-screen window stays where it is.
    if (event->button() == Qt::LeftButton && top
        && !(top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        m_dragging = true;
        m_triedSystemMove = false;
        // Grabbing a window at (100, 100) from (130, 110) stores (30, 10); moving the pointer to
        // (150, 120) then puts the window at (120, 110).
        m_dragOffset = event->globalPos() - top->frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FancyTitle::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // The window manager moves the window where it can (it also snaps
        // and works where clients may not place themselves); otherwise the
        // window follows the pointer.
        QWindow *handle = window()->windowHandle();
        if (!m_triedSystemMove && handle) {
            // Set before the attempt, so that a refused system move is not tried again on each
            // move of the same drag.
            m_triedSystemMove = true;
            if (handle->startSystemMove()) {
                // The system has the drag now, and the release may never arrive here.
                m_dragging = false;
                event->accept();
                return;
            }
        }
        window()->move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FancyTitle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void FancyTitle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_doubleClickEnabled || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Moving the pointer during the second click must not drag the window.
    m_dragging = false;
    QWidget *top = window();
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
    emit SignalWndSizeStatusChanged();
    event->accept();
}

} // namespace korrin
