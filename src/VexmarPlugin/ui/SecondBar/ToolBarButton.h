#pragma once

#include <QString>

class QFontMetrics;
class QToolButton;

// The tool bars' buttons grow with their (translated) texts.
namespace ToolBarButton {

constexpr int TextPadding = 50;

// Width of a button showing text in the given font.
int widthForText(const QFontMetrics &metrics, const QString &text);

// Fixes the button's width to its text width plus the padding and makes its
// text its tooltip.
void fitToText(QToolButton *button);

} // namespace ToolBarButton
