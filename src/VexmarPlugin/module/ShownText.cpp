/*
 * Bounds the cost of laying out a text by cutting it by character count before any font measuring.
 */
#include "ShownText.h"

#include <QFontMetrics>

namespace ShownText {

namespace {
const QChar kEllipsis(0x2026);

int headLength(const QString &text, int maxChars)
{
    // A negative limit counts as 0. With maxChars 3 and a surrogate pair at indexes 2 and 3, the
    // cut steps back to 2 and drops the whole pair.
    int length = qMax(0, maxChars);
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return length;
}
} // namespace

QString head(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    return text.left(headLength(text, maxChars)) + kEllipsis;
}

QString elided(const QString &text, const QFontMetrics &metrics, int width, int maxChars)
{
    if (text.size() <= maxChars)
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString cut = text.left(headLength(text, maxChars));
    const QString shown = metrics.elidedText(cut, Qt::ElideRight, width);
    if (shown != cut)
        return shown;
    // The head fits whole: the ellipsis still says that more follows.
    return metrics.elidedText(cut + kEllipsis, Qt::ElideRight, width);
}

} // namespace ShownText
