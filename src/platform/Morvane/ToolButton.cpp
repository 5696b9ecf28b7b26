/*
 * A tool button that stays flat until the mouse is over it.
 */
#include "ToolButton.h"

namespace korrin {

ToolButton::ToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
}

ToolButton::~ToolButton() = default;

} // namespace korrin
