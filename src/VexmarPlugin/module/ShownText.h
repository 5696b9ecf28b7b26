#pragma once

#include <QString>

class QFontMetrics;

// A catalogue or project text can be of any length, and laying one out in
// full takes seconds for a megabyte. Where a text is shown on one line it is
// first cut to what a line can hold, then elided as usual.
namespace ShownText {

// More than the widest line shows, even in narrow characters.
constexpr int MaxChars = 512;

// The text, or its first maxChars characters and an ellipsis; a surrogate
// pair is never split.
QString head(const QString &text, int maxChars = MaxChars);

// The text elided on the right to width pixels, with an ellipsis also when
// only its cut head was measured.
QString elided(const QString &text, const QFontMetrics &metrics, int width, int maxChars = MaxChars);

} // namespace ShownText
