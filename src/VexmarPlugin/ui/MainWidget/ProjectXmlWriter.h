#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

// Writes an indented XML document of elements and texts straight into a
// device, in pieces, without a document in memory. The bytes are those the
// toolkit's XML store writes for the same tree: declaration, four spaces a
// level, an empty text as an empty element, and texts with the least
// escaping the reader needs ("&", "<", a ">" that would end "]]>", and a
// carriage return as a character reference), so that a text read from a
// UTF-8 file is written no longer than it stood there.
class ProjectXmlWriter
{
public:
    explicit ProjectXmlWriter(QIODevice *device);

    void startDocument();
    // An element that holds child elements.
    void startElement(const char *name);
    void endElement();
    // An element that holds one text; the text must hold only XML characters.
    void textElement(const char *name, const QString &text);
    // Closes what is open; false when the device refused a write.
    bool finish();

    // Bytes produced so far besides the line breaks and indentation between
    // elements and around the root: what the reader's size bound counts.
    qint64 contentBytes() const;

private:
    void indent(int depth);
    void appendEscaped(const QString &text);
    void flushWhenFull();

    QIODevice *m_device;
    QByteArray m_buffer;
    QVector<const char *> m_open;
    bool m_failed = false;
    qint64 m_flushed = 0;
    qint64 m_layoutBytes = 0;
};
