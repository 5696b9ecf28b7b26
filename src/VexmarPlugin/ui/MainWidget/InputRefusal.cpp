/*
 * Holds back user input across the whole application for as long as an InputRefusal object lives,
 * showing a busy cursor meanwhile. The event filter drops an event only if it is user input, is
 * not a request to close the program and is not meant for the allowed widget. Painting, timers and
 * other events pass on as usual.
 */
#include "InputRefusal.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
const char CloseControlProperty[] = "closesProgram";

// The widget a mouse event is for: a window system's event reaches the
// window first, and the widget under the pointer only after the filter.
const QObject *mouseTarget(const QObject *receiver, const QEvent *event)
{
    if (!receiver->isWindowType())
        return receiver;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() != receiver)
            continue;
        // The cast holds because the caller asks only about mouse presses, releases and moves. The
        // position is relative to the window, as childAt expects.
        const QPoint pos = static_cast<const QMouseEvent *>(event)->pos();
        const QWidget *child = window->childAt(pos);
        return child ? static_cast<const QObject *>(child) : window;
    }
    return receiver;
}
} // namespace

InputRefusal::InputRefusal(const QWidget *allowed)
    : m_allowed(allowed)
{
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

InputRefusal::~InputRefusal()
{
    QApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputRefusal::markCloseControl(QWidget *control)
{
    control->setProperty(CloseControlProperty, true);
}

bool InputRefusal::isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool InputRefusal::isCloseRequest(const QObject *receiver, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // The mark counts on the target itself, not on its parents; an unmarked object yields an
        // invalid variant, which reads as false.
        return mouseTarget(receiver, event)->property(CloseControlProperty).toBool();
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The modifiers must be exactly Alt: with Shift held as well, the key is refused like any
        // other.
        return key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier;
    }
    case QEvent::Shortcut:
        return static_cast<const QShortcutEvent *>(event)->key() == QKeySequence(Qt::ALT + Qt::Key_F4);
    default:
        return false;
    }
}

bool InputRefusal::isAllowed(const QObject *receiver) const
{
    if (!m_allowed)
        return false;
    // The native window gets the event before the widget does, so it must pass here for the whole
    // window. The widget's own event then comes through the filter again, where siblings of the
    // allowed widget are refused.
    if (receiver->isWindowType())
        return receiver == m_allowed->window()->windowHandle();
    if (!receiver->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(receiver);
    return widget == m_allowed || m_allowed->isAncestorOf(widget);
}

bool InputRefusal::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends delivery, so the receiver never sees the event.
    if (isUserInput(event) && !isCloseRequest(watched, event) && !isAllowed(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
