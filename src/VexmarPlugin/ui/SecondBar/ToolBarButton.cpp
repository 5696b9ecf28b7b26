/*
 * Sizes a button once from its current text and font, so fitToText has to run again after either
 * changes.
 */
#include "ToolBarButton.h"

#include <QFontMetrics>
#include <QToolButton>

namespace ToolBarButton {

int widthForText(const QFontMetrics &metrics, const QString &text)
{
    return metrics.horizontalAdvance(text) + TextPadding;
}

void fitToText(QToolButton *button)
{
    if (!button)
        return;
    button->setToolTip(button->text());
    button->setFixedWidth(widthForText(button->fontMetrics(), button->text()));
}

} // namespace ToolBarButton
