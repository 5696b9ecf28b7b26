#pragma once

#include <QObject>

// While it lives, user input to every window of the program is refused:
// keys, shortcuts, mouse buttons and moves, wheel, touch, context menus and
// drops are dropped, not kept for later. Painting goes on.
class InputRefusal : public QObject
{
public:
    InputRefusal();
    ~InputRefusal() override;

    static bool isUserInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
