#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, user input to every window of the program is refused:
// keys, shortcuts, mouse buttons and moves, wheel, touch, context menus and
// drops are dropped, not kept for later, and the busy cursor shows that they
// are. Painting goes on. Let through are the input to one widget given (a
// progress dialog's own button) and a request to close the program (a
// control marked as the close button, Alt+F4), which the main window keeps
// until the work that refuses input has ended.
class InputRefusal : public QObject
{
public:
    explicit InputRefusal(const QWidget *allowed = nullptr);
    ~InputRefusal() override;

    static bool isUserInput(const QEvent *event);
    // The control whose clicks ask to close the program.
    static void markCloseControl(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isCloseRequest(const QObject *receiver, const QEvent *event);
    bool isAllowed(const QObject *receiver) const;

    QPointer<const QWidget> m_allowed;
};
