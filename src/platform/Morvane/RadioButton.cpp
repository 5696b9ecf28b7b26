/*
 * Passes the parent on and leaves QRadioButton's behaviour as it is.
 */
#include "RadioButton.h"

namespace korrin {

RadioButton::RadioButton(QWidget *parent)
    : QRadioButton(parent)
{

}

RadioButton::~RadioButton() = default;

} // namespace korrin
