/*
 * Fixes a QScrollBar to the vertical orientation and changes nothing else.
 */
#include "VerScrollBar.h"

namespace korrin {

VerScrollBar::VerScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
}

VerScrollBar::~VerScrollBar() = default;

} // namespace korrin
