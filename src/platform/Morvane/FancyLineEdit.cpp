#include "FancyLineEdit.h"

namespace korrin {

FancyLineEdit::FancyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

FancyLineEdit::~FancyLineEdit() = default;

} // namespace korrin
