/*
 * Turns program values into the text a map page is given: escaped string arguments, call
 * expressions, numbers and mode codes. A call is put together from escaped literals, and a length
 * goes from metres through a provider's scale to pixel text. The scale tables answer 0 for a zoom
 * level they do not cover, and both the pixel conversion and the zoom clamping depend on that 0.
 * Nothing here keeps state between calls, so they can come in any order.
 */
#include "MapScript.h"

#include <cmath>

namespace MapScript {

namespace {

QString unicodeEscape(ushort unit)
{
    return QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
}

} // namespace

QString jsonStringLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort unit = c.unicode();
        switch (unit) {
        case '"': literal += QLatin1String("\\\""); continue;
        case '\\': literal += QLatin1String("\\\\"); continue;
        case '\b': literal += QLatin1String("\\b"); continue;
        case '\f': literal += QLatin1String("\\f"); continue;
        case '\n': literal += QLatin1String("\\n"); continue;
        case '\r': literal += QLatin1String("\\r"); continue;
        case '\t': literal += QLatin1String("\\t"); continue;
        case 0x2028:
        case 0x2029: literal += unicodeEscape(unit); continue;
        default: break;
        }
        if (unit < 0x20 || unit == 0x7f) {
            literal += unicodeEscape(unit);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Both halves are copied in one step and i moves past the second, which would
            // otherwise be met alone on the next round and escaped.
            literal += c;
            literal += text.at(++i);
        } else if (c.isSurrogate()) {
            // A lone half of a pair: escaped, it reaches the page unchanged.
            literal += unicodeEscape(unit);
        } else if (unit == '/' && i > 0 && text.at(i - 1) == QLatin1Char('<')) {
            literal += QLatin1String("\\/");
        } else {
            literal += c;
        }
    }
    literal += QLatin1Char('"');
    return literal;
}

QString callExpression(const QString &function, const QStringList &arguments)
{
    QStringList literals;
    literals.reserve(arguments.size());
    for (const QString &argument : arguments)
        literals << jsonStringLiteral(argument);
    return function + QLatin1Char('(') + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

float baiduMetersPerPixel(int zoom)
{
    static const float table[10] = {0.43f, 0.86f, 1.73f, 3.45f, 6.9f,
                                    13.8f, 27.58f, 55.11f, 110.01f, 219.0f};
    // The table runs from the closest level outwards: zoom 19 reads entry 0 (0.43) and zoom 10
    // reads entry 9 (219).
    return zoom > 9 && zoom < 20 ? table[19 - zoom] : 0.0f;
}

float googleMetersPerPixel(int zoom)
{
    static const float table[8] = {0.11f, 0.23f, 0.45f, 0.91f, 1.81f, 3.62f, 7.26f, 14.48f};
    return zoom > 12 && zoom < 21 ? table[20 - zoom] : 0.0f;
}

QString pixelText(const QString &meters, float metersPerPixel)
{
    // Negated so that a NaN scale is refused too, along with the 0 of an uncovered zoom, which
    // must not become a divisor. 100 metres at 6.9 come out as 14.4928.
    if (!(metersPerPixel > 0.1f))
        return QStringLiteral("0");
    bool ok = false;
    const float length = meters.toFloat(&ok);
    const float pixels = ok ? length / metersPerPixel : 0.0f;
    return generalNumber(std::isfinite(pixels) ? pixels : 0.0f);
}

int decimalInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

int pageZoom(const QString &zoomText, int current, const std::function<float(int)> &metersPerPixel)
{
    bool ok = false;
    const int requested = zoomText.trimmed().toInt(&ok, 10);
    if (!ok)
        return current;
    int lowest = -1;
    int highest = -1;
    // The covered range is found by probing. With baiduMetersPerPixel it is 10 to 19, so a request
    // for 25 gives 19 and one for 3 gives 10.
    for (int zoom = 0; zoom <= 30; ++zoom) {
        if (metersPerPixel(zoom) > 0.0f) {
            if (lowest < 0)
                lowest = zoom;
            highest = zoom;
        }
    }
    return lowest < 0 ? requested : qBound(lowest, requested, highest);
}

QString showModeCode(const QString &showMode)
{
    if (showMode == QLatin1String("Common"))
        return QStringLiteral("0");
    if (showMode == QLatin1String("SatelliteMap"))
        return QStringLiteral("1");
    return QString();
}

QString generalNumber(double value)
{
    // QString::number writes a decimal point whatever the locale; 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

} // namespace MapScript
