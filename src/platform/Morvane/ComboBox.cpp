/*
 * Hands the parent to QComboBox and adds no behaviour.
 */
#include "ComboBox.h"

namespace korrin {

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{

}

ComboBox::~ComboBox() = default;

} // namespace korrin
