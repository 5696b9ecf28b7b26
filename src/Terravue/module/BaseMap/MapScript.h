#pragma once

// Pure helpers for talking to the map pages: how a call expression is
// written, and how lengths in metres become the pixel sizes the pages draw.

#include <QString>
#include <QStringList>

#include <functional>

namespace MapScript {

// The text as a JSON string literal, quotes included. Quote, backslash and
// control characters are escaped, and so are U+2028, U+2029, unpaired
// surrogates and the slash of "</", so that no text can end the literal,
// break the line or add code to the expression. Ordinary texts come out as
// themselves between double quotes.
QString jsonStringLiteral(const QString &text);

// "name(\"a\", \"b\")": one call expression, no semicolon.
QString callExpression(const QString &function, const QStringList &arguments = QStringList());

// Metres per screen pixel of each provider at a zoom level; 0 outside its table.
float baiduMetersPerPixel(int zoom);
float googleMetersPerPixel(int zoom);

// A length in metres (as text) in pixels at the given scale, written as the
// pages take numbers. "0" when the scale is too small to be meaningful or the
// text is not a finite number.
QString pixelText(const QString &meters, float metersPerPixel);

// Decimal integer text as a number; 0 when it is not one.
int decimalInt(const QString &text);

// The zoom level a page shows after being asked for zoomText: the level
// brought into the range of levels that have a scale in the table, or
// current when the text is no integer (the page then keeps its zoom).
int pageZoom(const QString &zoomText, int current, const std::function<float(int)> &metersPerPixel);

// The page's display mode code for a mode text of a project file:
// "Common" -> "0", "SatelliteMap" -> "1", anything else -> "".
QString showModeCode(const QString &showMode);

// Numbers sent to the page: general format, six significant digits.
QString generalNumber(double value);

} // namespace MapScript
