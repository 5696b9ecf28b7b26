#include "MarkupScan.h"

#include <cstring>

namespace korrin {

namespace {

// The code units of a file: one byte in UTF-8 and the other encodings that
// keep ASCII as it is, two or four in UTF-16 and UTF-32. Markup characters
// are ASCII, and no unit of a character beyond ASCII equals one.
class Units
{
public:
    explicit Units(const QByteArray &bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.constData()))
    {
        const auto starts = [&bytes](const char *prefix, int size) {
            return bytes.size() >= size && memcmp(bytes.constData(), prefix, size_t(size)) == 0;
        };
        if (starts("\xFF\xFE\0\0", 4) || starts("<\0\0\0", 4)) {
            m_width = 4;
        } else if (starts("\0\0\xFE\xFF", 4) || starts("\0\0\0<", 4)) {
            m_width = 4;
            m_bigEndian = true;
        } else if (starts("\xFF\xFE", 2) || starts("<\0", 2)) {
            m_width = 2;
        } else if (starts("\xFE\xFF", 2) || starts("\0<", 2)) {
            m_width = 2;
            m_bigEndian = true;
        }
        m_count = bytes.size() / m_width;
    }

    qint64 count() const { return m_count; }
    int width() const { return m_width; }
    bool isBigEndian() const { return m_bigEndian; }

    uint at(qint64 i) const
    {
        const uchar *unit = m_data + i * m_width;
        if (m_width == 1)
            return unit[0];
        uint value = 0;
        for (int b = 0; b < m_width; ++b)
            value |= uint(unit[m_bigEndian ? m_width - 1 - b : b]) << (8 * b);
        return value;
    }

    // The first unit in [from, to) that is c, or to (count() by default).
    qint64 find(uint c, qint64 from, qint64 to = -1) const
    {
        if (to < 0 || to > m_count)
            to = m_count;
        if (from >= to)
            return to;
        if (m_width == 1) {
            const void *found = memchr(m_data + from, int(c), size_t(to - from));
            return found ? static_cast<const uchar *>(found) - m_data : to;
        }
        while (from < to && at(from) != c)
            ++from;
        return from;
    }

    bool startsWith(qint64 i, const char *text) const
    {
        for (; *text; ++text, ++i) {
            if (i >= m_count || at(i) != uchar(*text))
                return false;
        }
        return true;
    }

    // The index just past the first text at or after from, or count().
    qint64 skipPast(const char *text, qint64 from) const
    {
        const qint64 length = qint64(strlen(text));
        for (qint64 i = find(uchar(text[0]), from); i < m_count; i = find(uchar(text[0]), i + 1)) {
            if (startsWith(i, text))
                return i + length;
        }
        return m_count;
    }

private:
    const uchar *m_data;
    int m_width = 1;
    bool m_bigEndian = false;
    qint64 m_count = 0;
};

bool isBlankUnit(uint c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Counts the attributes of the start tag whose name begins at from, stopping
// past maxAttributes; *end is the tag's closing '>' (or the end). Each
// attribute has one '=' outside its quoted value.
int attributesOfTag(const Units &units, qint64 from, int maxAttributes, qint64 *end)
{
    const qint64 close = units.find('>', from);
    const qint64 firstEquals = units.find('=', from, close);
    *end = close;
    if (firstEquals >= close)
        return 0;
    // A quoted value may hold '>': the tag ends at the first one outside quotes.
    int attributes = 0;
    uint quote = 0;
    qint64 i = firstEquals;
    for (; i < units.count(); ++i) {
        const uint c = units.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            if (++attributes > maxAttributes)
                break;
        } else if (c == '>') {
            break;
        }
    }
    *end = i;
    return attributes;
}

// The units of a byte order mark at the start: one in UTF-16 and UTF-32,
// three bytes in UTF-8.
qint64 markUnits(const Units &units, const QByteArray &bytes)
{
    if (units.count() > 0 && units.at(0) == 0xFEFF)
        return 1;
    return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

bool isAsciiLetterOrDigit(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The encoding names the units may be declared as: what they were detected
// as, in any letter case. The reader takes "UTF-16" and "UTF-32" without a
// byte order mark for little-endian, whatever the first bytes say.
bool namesUnits(const QByteArray &name, const Units &units, bool marked)
{
    const QByteArray upper = name.toUpper();
    switch (units.width()) {
    case 2:
        return (marked && upper == "UTF-16") || upper == (units.isBigEndian() ? "UTF-16BE" : "UTF-16LE");
    case 4:
        return (marked && upper == "UTF-32") || upper == (units.isBigEndian() ? "UTF-32BE" : "UTF-32LE");
    default:
        return upper == "UTF-8";
    }
}

// Whether an XML declaration at start names no encoding or the one the units
// were detected as. The stream reader switches to any encoding a declaration
// names, and in one that does not keep ASCII as these units have it (UTF-7,
// ISO-2022-JP, another width or byte order) the attributes and quotes it
// reads are not those counted here. A declaration that cannot be read to its
// end is refused too: the reader would refuse it.
bool declarationFits(const Units &units, qint64 start)
{
    qint64 i = start + 5;
    if (!units.startsWith(start, "<?xml") || i >= units.count() || !isBlankUnit(units.at(i)))
        return true;
    // Pseudo-attributes: name, '=', a quoted value, each apart by blanks.
    const auto skipBlanks = [&units](qint64 from) {
        while (from < units.count() && isBlankUnit(units.at(from)))
            ++from;
        return from;
    };
    for (i = skipBlanks(i); !units.startsWith(i, "?>"); i = skipBlanks(i)) {
        QByteArray name;
        for (; i < units.count() && isAsciiLetterOrDigit(units.at(i)); ++i)
            name += char(units.at(i));
        i = skipBlanks(i);
        if (name.isEmpty() || i >= units.count() || units.at(i) != '=')
            return false;
        i = skipBlanks(i + 1);
        const uint quote = i < units.count() ? units.at(i) : 0;
        if (quote != '"' && quote != '\'')
            return false;
        const qint64 close = units.find(quote, i + 1);
        if (close >= units.count())
            return false;
        if (name == "encoding") {
            // Long enough for every name accepted.
            QByteArray value;
            for (qint64 v = i + 1; v < close && value.size() <= 8; ++v)
                value += char(qMin<uint>(units.at(v), 0x7F));
            if (!namesUnits(value, units, start > 0))
                return false;
        }
        i = close + 1;
    }
    return true;
}

} // namespace

qint64 MarkupScan::blankUnitsAroundRoot(const QByteArray &bytes)
{
    const Units units(bytes);
    qint64 start = markUnits(units, bytes);
    if (units.startsWith(start, "<?xml"))
        start = units.skipPast("?>", start);
    qint64 blank = 0;
    for (qint64 i = start; i < units.count() && isBlankUnit(units.at(i)); ++i)
        ++blank;
    for (qint64 i = units.count() - 1; i > start + blank && isBlankUnit(units.at(i)); --i)
        ++blank;
    return blank;
}

// Comments, CDATA sections and processing instructions are skipped whole,
// so a '<' inside them is not taken for a tag. A DOCTYPE (or any other
// "<!") is refused here, as the reader refuses it.
MarkupScan MarkupScan::scan(const QByteArray &bytes, int maxAttributes)
{
    MarkupScan result;
    const Units units(bytes);
    if (!declarationFits(units, markUnits(units, bytes))) {
        result.refused = true;
        return result;
    }
    for (qint64 i = units.find('<', 0); i < units.count(); i = units.find('<', i)) {
        const uint next = i + 1 < units.count() ? units.at(i + 1) : 0;
        if (next == '!') {
            if (units.startsWith(i, "<!--")) {
                i = units.skipPast("-->", i + 4);
            } else if (units.startsWith(i, "<![CDATA[")) {
                i = units.skipPast("]]>", i + 9);
            } else {
                result.refused = true;
                return result;
            }
        } else if (next == '?') {
            i = units.skipPast("?>", i + 2);
        } else if (next == '/') {
            i = units.find('>', i + 2);
        } else {
            ++result.elementsAtMost;
            qint64 end = 0;
            if (attributesOfTag(units, i + 1, maxAttributes, &end) > maxAttributes) {
                result.refused = true;
                return result;
            }
            i = end;
        }
    }
    return result;
}

} // namespace korrin
