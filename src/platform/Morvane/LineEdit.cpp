/*
 * Passes the parent to QLineEdit and leaves its defaults unchanged.
 */
#include "LineEdit.h"

namespace korrin {

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{

}

LineEdit::~LineEdit() = default;

} // namespace korrin
