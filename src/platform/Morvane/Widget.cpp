#include "Widget.h"

namespace korrin {

Widget::Widget(QWidget *parent)
    : QWidget(parent)
{
    // Lets a style sheet paint the background of a plain widget.
    setAttribute(Qt::WA_StyledBackground, true);
}

Widget::~Widget() = default;

} // namespace korrin
