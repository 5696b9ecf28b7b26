/*
 * Holds at most one content widget in a layout without margins, detaching the old one before a new
 * one goes in.
 */
#include "WidgetItem.h"

#include <QHBoxLayout>

namespace korrin {

WidgetItem::WidgetItem(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_StyledBackground, true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

WidgetItem::WidgetItem(QWidget *widget, Qt::Alignment alignment, QWidget *parent)
    : WidgetItem(parent)
{
    SetWidget(widget, alignment);
}

WidgetItem::~WidgetItem() = default;

void WidgetItem::SetWidget(QWidget *widget, Qt::Alignment alignment)
{
    // Passing the held widget again returns here, so its alignment stays as it was.
    if (!widget || widget == m_widget)
        return;
    if (m_widget) {
        m_layout->removeWidget(m_widget);
        // removeWidget keeps the parent, so the old widget would otherwise stay in the cell and be
        // deleted with it.
        m_widget->setParent(nullptr);
    }
    m_widget = widget;
    m_layout->addWidget(widget, 0, alignment);
}

QWidget *WidgetItem::GetWidget() const
{
    return m_widget;
}

} // namespace korrin
