#include "WidgetItem.h"

namespace korrin {

WidgetItem::WidgetItem(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
}

WidgetItem::~WidgetItem() = default;

} // namespace korrin
