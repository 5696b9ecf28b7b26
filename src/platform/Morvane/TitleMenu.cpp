/*
 * Constructs a plain QMenu and adds no behaviour of its own.
 */
#include "TitleMenu.h"

namespace korrin {

TitleMenu::TitleMenu(QWidget *parent)
    : QMenu(parent)
{
}

TitleMenu::~TitleMenu() = default;

} // namespace korrin
