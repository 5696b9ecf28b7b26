#include "PlaneMenu.h"

namespace korrin {

PlaneMenu::PlaneMenu(QWidget *parent)
    : QMenu(parent)
{
    setSeparatorsCollapsible(true);
    // Widget actions bring their own frame; the menu adds none around them.
    setContentsMargins(0, 0, 0, 0);
}

PlaneMenu::~PlaneMenu() = default;

} // namespace korrin
