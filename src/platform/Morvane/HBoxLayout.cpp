/*
 * Zeroes the layout's margins and spacing at construction, replacing the style's defaults.
 */
#include "HBoxLayout.h"

namespace korrin {

HBoxLayout::HBoxLayout(QWidget *parent)
    : QHBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

HBoxLayout::~HBoxLayout() = default;

} // namespace korrin
