/*
 * Gathers the XML in a byte buffer and hands it to the device when a closing tag finds at least
 * 256 KiB there. The calls go startDocument, nested startElement and endElement around
 * textElement, then finish, which writes the remainder. The stack of open names supplies both the
 * closing tags and the indentation depth. A failed write is only remembered, and finish reports
 * it.
 */
#include "ProjectXmlWriter.h"

#include <QIODevice>

namespace {
const int IndentWidth = 4;
const int FlushSize = 256 * 1024;

const char *entityOf(ushort c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '&':
        return "&amp;";
    case '\r':
        // A raw carriage return would read back as a line feed.
        return "&#13;";
    default:
        return nullptr;
    }
}
} // namespace

ProjectXmlWriter::ProjectXmlWriter(QIODevice *device)
    : m_device(device)
{
    // The extra 64 KiB takes what is appended past FlushSize before the next endElement, since
    // textElement never flushes.
    m_buffer.reserve(FlushSize + 64 * 1024);
}

void ProjectXmlWriter::startDocument()
{
    m_buffer.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    ++m_layoutBytes;
}

void ProjectXmlWriter::startElement(const char *name)
{
    if (!m_open.isEmpty())
        indent(m_open.size());
    m_buffer.append('<').append(name).append('>');
    // Only the pointer is kept, so the name must stay valid until its element is closed.
    m_open.append(name);
}

// Needs an open element, as takeLast must not meet an empty stack.
void ProjectXmlWriter::endElement()
{
    const char *name = m_open.takeLast();
    indent(m_open.size());
    m_buffer.append("</").append(name).append('>');
    flushWhenFull();
}

void ProjectXmlWriter::textElement(const char *name, const QString &text)
{
    indent(m_open.size());
    m_buffer.append('<').append(name);
    if (text.isEmpty()) {
        m_buffer.append("/>");
        return;
    }
    m_buffer.append('>');
    appendEscaped(text);
    m_buffer.append("</").append(name).append('>');
}

bool ProjectXmlWriter::finish()
{
    while (!m_open.isEmpty())
        endElement();
    m_buffer.append('\n');
    ++m_layoutBytes;
    if (!m_failed && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_flushed += m_buffer.size();
    m_buffer.clear();
    return !m_failed;
}

qint64 ProjectXmlWriter::contentBytes() const
{
    return m_flushed + m_buffer.size() - m_layoutBytes;
}

void ProjectXmlWriter::indent(int depth)
{
    m_buffer.append('\n');
    for (int i = 0; i < depth * IndentWidth; ++i)
        m_buffer.append(' ');
    // At depth 2 this counts 9 bytes: the line break and eight spaces.
    m_layoutBytes += 1 + depth * IndentWidth;
}

void ProjectXmlWriter::appendEscaped(const QString &text)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c < 0x80) {
            if (const char *entity = entityOf(c))
                m_buffer.append(entity);
            else if (c == '>' && m_buffer.endsWith("]]"))
                // Only where it would end "]]>", which text may not hold.
                m_buffer.append("&gt;");
            else
                m_buffer.append(char(c));
            continue;
        }
        // A run beyond ASCII (no markup in it) goes through the UTF-8 encoder whole.
        int end = i + 1;
        // Both halves of a surrogate pair are above 0x7F, so a run never splits one.
        while (end < size && chars[end].unicode() >= 0x80)
            ++end;
        m_buffer.append(QString::fromRawData(chars + i, end - i).toUtf8());
        i = end - 1;
    }
}

void ProjectXmlWriter::flushWhenFull()
{
    if (m_buffer.size() < FlushSize)
        return;
    if (!m_failed && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    // Counted even after a failure, so contentBytes still tells what was produced.
    m_flushed += m_buffer.size();
    // Unlike clear(), this keeps the reserved memory for the next piece.
    m_buffer.resize(0);
}
