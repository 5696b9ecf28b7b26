/*
 * A push button that shows the pointing-hand cursor while hovered.
 */
#include "PushButton.h"

namespace korrin {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

PushButton::~PushButton() = default;

} // namespace korrin
