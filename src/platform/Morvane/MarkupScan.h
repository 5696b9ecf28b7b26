#pragma once

#include <QByteArray>

namespace korrin {

// What one linear pass over a file's bytes finds before it is parsed: an
// upper bound of its elements and whether every start tag is within the
// attribute bound. Parsing a start tag costs the square of its attributes
// (each is checked against those before it), so a tag past the bound is
// refused here, before the parser meets it. The units counted are those the
// reader decodes: a file is read as UTF-8, UTF-16 or UTF-32, detected from
// its first bytes, and one whose XML declaration names another encoding (or
// another width or byte order) is refused.
struct MarkupScan
{
    qint64 elementsAtMost = 0;
    bool refused = false;

    static MarkupScan scan(const QByteArray &bytes, int maxAttributes);
    // The white space before the root (after a byte order mark and the XML
    // declaration) and after it, which the parser passes over without a word.
    static qint64 blankUnitsAroundRoot(const QByteArray &bytes);
};

} // namespace korrin
