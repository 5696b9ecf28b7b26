/*
 * Builds the XML bytes in a memory buffer and hands them to the device in large pieces. A start
 * tag stays open until content, a child or the end arrives, so attributes can still be added and
 * an empty element can end as "/>". The stack of open elements supplies the end tags and the
 * indentation depth. A failed write or a refused character sets a flag that stays set while the
 * bytes are still counted. The caller ends with finish(), which sends what the buffer still holds.
 */
#include "XmlWriter.h"

#include <QIODevice>

#include <cstring>

namespace korrin {

namespace {
const int IndentWidth = 4;
const int FlushSize = 256 * 1024;

bool isAllowedControl(ushort c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

// Whether the unit at i starts a character XML 1.0 allows; *length is its
// units (two for a surrogate pair).
bool isXmlCharacterAt(const QChar *chars, int size, int i, int *length)
{
    const ushort c = chars[i].unicode();
    *length = 1;
    if (c < 0x20)
        return isAllowedControl(c);
    if (c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD))
        return true;
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1].unicode())) {
        *length = 2;
        return true;
    }
    return false;
}

// Null means no entity is needed. '>' is missing because it depends on the bytes before it, which
// appendEscapedText checks.
const char *textEntityOf(ushort c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '&':
        return "&amp;";
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

// Tab and line feed are escaped here but not in text, since a reader turns raw ones in attribute
// values into spaces.
const char *attributeEntityOf(ushort c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}
} // namespace

XmlWriter::XmlWriter(QIODevice *device, Unwritable unwritable)
    : m_device(device)
    , m_unwritable(unwritable)
{
    // Leaves room beyond the flush size, which is checked only when an element ends and so can be
    // overshot.
    m_buffer.reserve(FlushSize + 64 * 1024);
}

void XmlWriter::startDocument()
{
    m_buffer.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    ++m_layoutBytes;
}

void XmlWriter::startElement(const char *name, bool indentChildren)
{
    // fromRawData copies nothing: the stack entry points at the caller's bytes until endElement
    // writes them again.
    startElement(QByteArray::fromRawData(name, int(std::strlen(name))), indentChildren);
}

void XmlWriter::startElement(const QByteArray &name, bool indentChildren)
{
    beforeChild();
    m_buffer.append('<').append(name);
    m_open.append(Open{name, indentChildren, false});
    m_startTagOpen = true;
}

void XmlWriter::attribute(const QByteArray &name, const QString &value)
{
    m_buffer.append(' ').append(name).append("=\"");
    const QChar *chars = value.constData();
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (const char *entity = c < 0x80 ? attributeEntityOf(c) : nullptr) {
            m_buffer.append(entity);
            continue;
        }
        // The rest of a run without markup goes through the encoder whole.
        int end = i + 1;
        // A control character without an entity stays in the run, so that appendEncoded can drop
        // or refuse it.
        while (end < size && (chars[end].unicode() >= 0x80 || !attributeEntityOf(chars[end].unicode())))
            ++end;
        appendEncoded(chars + i, end - i);
        i = end - 1;
    }
    m_buffer.append('"');
}

void XmlWriter::text(const QString &text, bool firstAsReference)
{
    // An empty text leaves the start tag open, so the element can still end as "/>".
    if (text.isEmpty() || m_open.isEmpty())
        return;
    closeStartTag();
    m_open.last().hasContent = true;
    appendEscapedText(text, firstAsReference);
}

void XmlWriter::endElement()
{
    // takeLast needs an open element, so each call must match a startElement.
    const Open element = m_open.takeLast();
    if (m_startTagOpen) {
        m_buffer.append("/>");
        m_startTagOpen = false;
    } else {
        // The element is already off the stack, so the size is its own depth: 1 for a child of the
        // root, whose end tag gets four spaces.
        if (element.indentChildren && element.hasContent)
            indent(m_open.size());
        m_buffer.append("</").append(element.name).append('>');
    }
    flushWhenFull();
}

// Writes the element whole, without a stack entry; the flush check waits until an enclosing
// element ends.
void XmlWriter::textElement(const char *name, const QString &text)
{
    beforeChild();
    const int length = int(std::strlen(name));
    m_buffer.append('<').append(name, length);
    if (text.isEmpty()) {
        m_buffer.append("/>");
        return;
    }
    m_buffer.append('>');
    appendEscapedText(text, false);
    m_buffer.append("</").append(name, length).append('>');
}

bool XmlWriter::finish()
{
    while (!m_open.isEmpty())
        endElement();
    m_buffer.append('\n');
    ++m_layoutBytes;
    if (!m_failed && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    // Counted after a failure too, so contentBytes() tells what was produced, not what the device
    // took.
    m_flushed += m_buffer.size();
    m_buffer.clear();
    return !m_failed;
}

qint64 XmlWriter::contentBytes() const
{
    return m_flushed + m_buffer.size() - m_layoutBytes;
}

// A child element starts: the parent's start tag is closed, and the child
// goes on a line of its own when the parent indents its children.
void XmlWriter::beforeChild()
{
    if (m_open.isEmpty())
        return;
    closeStartTag();
    Open &parent = m_open.last();
    parent.hasContent = true;
    if (parent.indentChildren)
        indent(m_open.size());
}

void XmlWriter::closeStartTag()
{
    if (!m_startTagOpen)
        return;
    m_buffer.append('>');
    m_startTagOpen = false;
}

void XmlWriter::indent(int depth)
{
    m_buffer.append('\n');
    for (int i = 0; i < depth * IndentWidth; ++i)
        m_buffer.append(' ');
    // One line feed plus the spaces: 5 bytes at depth 1, 9 at depth 2.
    m_layoutBytes += 1 + depth * IndentWidth;
}

void XmlWriter::appendEscapedText(const QString &text, bool firstAsReference)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    int i = 0;
    // Needs a non-empty text, as text() ensures. A leading space becomes "&#32;".
    if (firstAsReference) {
        m_buffer.append("&#").append(QByteArray::number(chars[0].unicode())).append(';');
        i = 1;
    }
    for (; i < size; ++i) {
        const ushort c = chars[i].unicode();
        // ASCII is appended at once, so the end of the buffer shows a "]]" before a '>' even when
        // an earlier text() call wrote it.
        if (c < 0x80) {
            if (const char *entity = textEntityOf(c)) {
                m_buffer.append(entity);
            } else if (c == '>' && m_buffer.endsWith("]]")) {
                // Only where it would end "]]>", which text may not hold.
                m_buffer.append("&gt;");
            } else if (c >= 0x20 || isAllowedControl(c)) {
                m_buffer.append(char(c));
            } else if (m_unwritable == Unwritable::Refuse) {
                m_failed = true;
            }
            continue;
        }
        // A run beyond ASCII (no markup in it) goes through the encoder whole.
        int end = i + 1;
        while (end < size && chars[end].unicode() >= 0x80)
            ++end;
        appendEncoded(chars + i, end - i);
        i = end - 1;
    }
}

// Characters XML cannot hold are dropped, or fail the document.
void XmlWriter::appendEncoded(const QChar *chars, int size)
{
    int length = 1;
    int valid = 0;
    while (valid < size && isXmlCharacterAt(chars, size, valid, &length))
        valid += length;
    if (valid == size) {
        m_buffer.append(QString::fromRawData(chars, size).toUtf8());
        return;
    }
    if (m_unwritable == Unwritable::Refuse)
        m_failed = true;
    // Keeps the valid start and then copies character by character, stepping one unit past a bad
    // one: "a", a lone surrogate and "b" give "ab".
    QString kept(chars, valid);
    for (int i = valid; i < size; i += length) {
        if (isXmlCharacterAt(chars, size, i, &length))
            kept.append(chars + i, length);
    }
    m_buffer.append(kept.toUtf8());
}

void XmlWriter::flushWhenFull()
{
    if (m_buffer.size() < FlushSize)
        return;
    if (!m_failed && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_flushed += m_buffer.size();
    // Keeps the reserved memory for the next piece, where clear() would free it.
    m_buffer.resize(0);
}

} // namespace korrin
