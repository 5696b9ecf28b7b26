/*
 * A line edit that offers a clear button while it holds text.
 */
#include "SearchLineEdit.h"

namespace korrin {

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

SearchLineEdit::~SearchLineEdit() = default;

} // namespace korrin
