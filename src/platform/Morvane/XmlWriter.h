#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

namespace korrin {

// Writes an XML document of elements, attributes and texts straight into a
// device, in pieces, without a document in memory. The one place that holds
// how the program's XML files look:
// - the declaration, then a line feed; a line feed at the end;
// - an element made to indent its children has each on a line of its own,
//   four spaces a level, and its end tag on a line of its own; anything else
//   is written inline;
// - an element with nothing written in it as "<name/>";
// - texts with the least escaping a reader needs: "&", "<", a ">" that would
//   end "]]>", and a carriage return as a character reference (a raw one
//   would read back as a line feed). A text read from a UTF-8 file where it
//   stood as plain characters is thus written no longer than it stood; one
//   that stood in CDATA may grow by that escaping;
// - attribute values with "&", "<", ">", the double quote, tab, line feed
//   and carriage return escaped;
// - characters XML 1.0 cannot hold (C0 controls other than tab, line feed
//   and carriage return; U+FFFE, U+FFFF; a surrogate not in a pair) are
//   dropped or make the document fail, as the writer was made: whatever it
//   reports written reads back.
class XmlWriter
{
public:
    enum class Unwritable { Drop, Refuse };

    XmlWriter(QIODevice *device, Unwritable unwritable);

    void startDocument();
    // Names must be valid XML names; the bytes behind one must outlive the
    // element.
    void startElement(const char *name, bool indentChildren);
    void startElement(const QByteArray &name, bool indentChildren);
    // Right after startElement.
    void attribute(const QByteArray &name, const QString &value);
    // firstAsReference writes the first character as a character reference,
    // so that a reader keeps a blank text beside elements as content.
    void text(const QString &text, bool firstAsReference = false);
    void endElement();
    // An element that holds one text (or nothing, when it is empty).
    void textElement(const char *name, const QString &text);
    // Closes what is open; false when the device refused a write or, for a
    // writer made to refuse them, a text held a character XML cannot hold.
    bool finish();
    bool hasFailed() const { return m_failed; }

    // Bytes produced so far besides the line breaks and indentation between
    // elements: what a reader's size bound counts.
    qint64 contentBytes() const;

private:
    struct Open
    {
        QByteArray name;
        bool indentChildren;
        bool hasContent;
    };

    void beforeChild();
    void closeStartTag();
    void indent(int depth);
    void appendEscapedText(const QString &text, bool firstAsReference);
    void appendEncoded(const QChar *chars, int size);
    void flushWhenFull();

    QIODevice *m_device;
    const Unwritable m_unwritable;
    QByteArray m_buffer;
    QVector<Open> m_open;
    bool m_startTagOpen = false;
    bool m_failed = false;
    qint64 m_flushed = 0;
    qint64 m_layoutBytes = 0;
};

} // namespace korrin
