/*
 * Passes the parent to QLabel, which keeps all its behaviour.
 */
#include "Label.h"

namespace korrin {

Label::Label(QWidget *parent)
    : QLabel(parent)
{

}

Label::~Label() = default;

} // namespace korrin
