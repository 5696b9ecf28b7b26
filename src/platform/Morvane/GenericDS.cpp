#include "GenericDS.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korrin {

// The shared document, and the element children of the elements listed by
// index most recently (the parents along a walk down the tree): reading a
// list child by child then costs O(n), not O(n^2).
struct GenericDS::Document
{
    struct Listed
    {
        QDomElement parent;
        QVector<QDomElement> children;
    };
    static constexpr int ListedKept = 16;

    QDomDocument dom;
    QVector<Listed> listed; // most recent first
};

namespace {

const int IndentWidth = 4;

// XML 1.0 Char: tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD
// and U+10000-U+10FFFF (here a surrogate pair).
bool isXmlText(QStringView text)
{
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// The names one read or write has judged valid. Names repeat throughout a
// document, so each is judged once; the set lives only as long as that read
// or write, so names of earlier documents are not kept. The reader also takes
// each element's name from here, so that elements of one name share it.
class XmlNames
{
public:
    // The name as kept here, or a null string when it is no valid name.
    QString checked(const QString &name)
    {
        const auto known = m_known.constFind(name);
        if (known != m_known.constEnd())
            return *known;
        if (!isValid(name))
            return QString();
        m_known.insert(name);
        return name;
    }

private:
    // A name the reader takes back as it is.
    static bool isValid(const QString &name)
    {
        if (name.isEmpty() || !isXmlText(name))
            return false;
        QXmlStreamReader reader(QLatin1Char('<') + name + QStringLiteral("/>"));
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        }
        if (reader.hasError() || reader.qualifiedName() != name || !reader.attributes().isEmpty())
            return false;
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }

    QSet<QString> m_known;
};

// toCharacterData() is null for a CDATA section.
QString nodeText(const QDomNode &node)
{
    if (node.isCDATASection())
        return node.toCDATASection().data();
    return node.isText() ? node.toText().data() : QString();
}

bool isXmlSpace(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

// An open element while reading.
struct OpenElement
{
    QDomElement element;
    int elementChildren = 0;
};

// Reads a file into a document, or, without a document, only checks its form,
// its characters and its bounds: nothing is kept, so a file past a bound costs
// no more than the reader's buffers. Names are judged in the build.
class DocumentReader
{
public:
    DocumentReader(QDomDocument *document, const GenericDS::LoadBounds &bounds)
        : m_document(document)
        , m_bounds(bounds)
    {
    }

    bool read(const QByteArray &bytes)
    {
        if (bytes.size() > GenericDS::MaxFileSize)
            return false;
        // Through a device the reader decodes the text piece by piece, not
        // the whole file at once.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&buffer);
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            if (!readToken(reader))
                return false;
        }
        return !reader.hasError() && m_open.isEmpty() && m_elements > 0;
    }

private:
    bool readToken(QXmlStreamReader &reader)
    {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return startElement(reader);
        case QXmlStreamReader::EndElement:
            endElement();
            return true;
        case QXmlStreamReader::Characters:
            return characters(reader);
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            return true;
        default: // Invalid, DTD, EntityReference, NoToken
            return false;
        }
    }

    bool startElement(const QXmlStreamReader &reader)
    {
        if (m_open.size() >= GenericDS::MaxDepth || !withinBounds())
            return false;
        flushText(true);
        QDomElement element;
        if (m_document && !buildElement(reader, &element))
            return false;
        if (!m_open.isEmpty())
            ++m_open.last().elementChildren;
        ++m_elements;
        m_open.append(OpenElement{element});
        return true;
    }

    bool buildElement(const QXmlStreamReader &reader, QDomElement *element)
    {
        // The stream reader lets control characters through in names.
        const QString name = m_names.checked(reader.qualifiedName().toString());
        if (name.isNull())
            return false;
        *element = m_document->createElement(name);
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            const QString value = attribute.value().toString();
            if (m_names.checked(attribute.qualifiedName().toString()).isNull() || !isXmlText(value))
                return false;
            element->setAttribute(attribute.qualifiedName().toString(), value);
        }
        if (m_open.isEmpty())
            m_document->appendChild(*element);
        else
            m_open.last().element.appendChild(*element);
        return true;
    }

    void endElement()
    {
        flushText(false);
        m_open.removeLast();
    }

    bool characters(const QXmlStreamReader &reader)
    {
        if (m_open.isEmpty())
            return true; // white space around the root element
        const QStringRef text = reader.text();
        if (!isXmlText(text))
            return false;
        if (m_document)
            m_text += text;
        // CDATA and character references are content even when blank.
        if (reader.isCDATA() || !reader.isWhitespace())
            m_textIsContent = true;
        return true;
    }

    // Adjacent text, CDATA and references become one text node. Text beside
    // element children that is raw white space only is the writer's
    // indentation, not part of the value, and is dropped as it is read.
    void flushText(bool elementFollows)
    {
        const bool layout = !m_textIsContent && !m_open.isEmpty()
                            && (elementFollows || m_open.last().elementChildren > 0);
        if (!m_text.isEmpty() && !m_open.isEmpty() && !layout) {
            // The document keeps only the characters, not the room to grow.
            m_text.squeeze();
            m_open.last().element.appendChild(m_document->createTextNode(m_text));
        }
        m_text.clear();
        m_textIsContent = false;
    }

    // Checked before an element is added, so a file past a bound stops being
    // read there, before it is held in memory.
    bool withinBounds() const
    {
        if (m_elements >= m_bounds.maxElements)
            return false;
        return m_open.isEmpty() || m_open.last().elementChildren < m_bounds.maxChildren;
    }

    QDomDocument *m_document;
    const GenericDS::LoadBounds m_bounds;
    XmlNames m_names;
    int m_elements = 0;
    QVector<OpenElement> m_open;
    QString m_text;
    bool m_textIsContent = false;
};

// Writes a document straight to a device. Texts get the least escaping the
// reader needs, so a text read from a UTF-8 file is written back no longer
// than it stood there: what was opened can be saved, and opened again.
class DocumentWriter
{
public:
    explicit DocumentWriter(QIODevice *device)
        : m_device(device)
        , m_writer(device)
    {
    }

    // False when the document cannot be written as it is, or the device
    // did not take it all.
    bool write(const QDomDocument &document)
    {
        const QDomElement root = document.documentElement();
        if (root.isNull())
            return false;
        m_writer.writeStartDocument();
        m_writer.writeCharacters(QStringLiteral("\n"));
        if (!writeTree(root))
            return false;
        m_writer.writeEndDocument();
        return !m_writer.hasError() && !m_deviceFailed;
    }

private:
    struct Frame
    {
        QDomElement element;
        QDomNode next;
        bool indented;
    };

    bool writeTree(const QDomElement &root)
    {
        QVector<Frame> open;
        if (!startElement(root, open))
            return false;
        while (!open.isEmpty()) {
            Frame &frame = open.last();
            const QDomNode node = frame.next;
            if (node.isNull() || node.isElement())
                m_textTail.clear();
            if (node.isNull()) {
                const bool indented = frame.indented;
                open.removeLast();
                if (indented)
                    indent(open.size());
                m_writer.writeEndElement();
                continue;
            }
            frame.next = node.nextSibling();
            if (node.isElement()) {
                if (frame.indented)
                    indent(open.size());
                if (!startElement(node.toElement(), open))
                    return false;
            } else if (node.isText() || node.isCDATASection()) {
                if (!writeText(nodeText(node), frame.element))
                    return false;
            }
        }
        return true;
    }

    bool startElement(const QDomElement &element, QVector<Frame> &open)
    {
        if (open.size() >= GenericDS::MaxDepth || m_names.checked(element.tagName()).isNull())
            return false;
        m_writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            if (m_names.checked(attribute.name()).isNull() || !isXmlText(attribute.value()))
                return false;
            m_writer.writeAttribute(attribute.name(), attribute.value());
        }
        open.append(Frame{element, element.firstChild(), hasOnlyElementChildren(element)});
        return true;
    }

    // Indentation goes only where the reader drops it again: between the
    // children of an element that has element children and no text.
    static bool hasOnlyElementChildren(const QDomElement &element)
    {
        bool elements = false;
        for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (node.isElement())
                elements = true;
            else if ((node.isText() || node.isCDATASection()) && !nodeText(node).isEmpty())
                return false;
        }
        return elements;
    }

    void indent(int depth)
    {
        m_writer.writeCharacters(QLatin1Char('\n') + QString(depth * IndentWidth, QLatin1Char(' ')));
    }

    bool writeText(const QString &text, const QDomElement &parent)
    {
        if (!isXmlText(text))
            return false;
        if (text.isEmpty())
            return true;
        // Blank text beside element children starts with a character
        // reference, so that the reader keeps it as content.
        const bool blankBesideElements = isXmlSpace(text) && !parent.firstChildElement().isNull();
        // Built after the end of the text written last, which a ">" here
        // could otherwise turn into "]]>".
        QString escaped = m_textTail;
        const int from = escaped.size();
        escaped.reserve(from + text.size());
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A raw carriage return would read back as a line feed; ">" is
            // escaped only where it would end "]]>", which text may not hold.
            if ((i == 0 && blankBesideElements) || c == QLatin1Char('\r'))
                escaped += QStringLiteral("&#%1;").arg(c.unicode());
            else if (c == QLatin1Char('&'))
                escaped += QLatin1String("&amp;");
            else if (c == QLatin1Char('<'))
                escaped += QLatin1String("&lt;");
            else if (c == QLatin1Char('>') && escaped.endsWith(QLatin1String("]]")))
                escaped += QLatin1String("&gt;");
            else
                escaped += c;
        }
        m_textTail = escaped.right(2);
        // Closes a start tag the writer still holds open; the text itself
        // goes to the device as it is.
        m_writer.writeCharacters(QString());
        const QByteArray bytes = QStringView(escaped).mid(from).toUtf8();
        m_deviceFailed = m_deviceFailed || m_device->write(bytes) != bytes.size();
        return true;
    }

    QIODevice *m_device;
    QXmlStreamWriter m_writer;
    XmlNames m_names;
    bool m_deviceFailed = false;
    // The end of the text written last, while no tag has followed it.
    QString m_textTail;
};

QString elementText(const QDomElement &element)
{
    QString text;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling())
        text += nodeText(node);
    return text;
}

// Opens a regular file for reading. The open itself must not wait: opening a
// named pipe for reading blocks until a writer comes, so the path is opened
// non-blocking and what it turned out to be is checked on the open file.
bool openRegularFile(const QString &path, QFile &file)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
#endif
}

QByteArray readBounded(const QString &path, bool *ok)
{
    *ok = false;
    QFile file;
    if (!openRegularFile(path, file))
        return QByteArray();
    if (file.size() > GenericDS::MaxFileSize)
        return QByteArray();
    // In pieces: read(MaxFileSize) would reserve the whole bound every time.
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    for (;;) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > GenericDS::MaxFileSize)
            return QByteArray();
    }
    *ok = file.error() == QFileDevice::NoError;
    return bytes;
}

} // namespace

GenericDS::GenericDS()
    : m_document(new Document)
{
}

GenericDS::GenericDS(const QSharedPointer<Document> &document, const QDomElement &element)
    : m_document(document)
    , m_element(element)
{
}

bool GenericDS::CreateASRoot(const QString &name)
{
    if (name.isEmpty())
        return false;
    m_document->dom.clear();
    m_document->listed.clear();
    m_element = m_document->dom.createElement(name);
    m_document->dom.appendChild(m_element);
    return true;
}

GenericDS GenericDS::CreateChild(const QString &name)
{
    if (m_element.isNull() || name.isEmpty())
        return GenericDS(m_document, QDomElement());
    QDomElement child = m_document->dom.createElement(name);
    m_element.appendChild(child);
    forgetListed(m_element);
    return GenericDS(m_document, child);
}

void GenericDS::SetValue(const QString &text)
{
    if (m_element.isNull())
        return;
    // Replace the element's own text, keep its element children.
    QDomNode node = m_element.firstChild();
    while (!node.isNull()) {
        QDomNode next = node.nextSibling();
        if (node.isText() || node.isCDATASection())
            m_element.removeChild(node);
        node = next;
    }
    m_element.insertBefore(m_document->dom.createTextNode(text), m_element.firstChild());
}

bool GenericDS::SaveXML(const QString &path) const
{
    // The writer refuses what the reader would not take back as this very
    // document (names, characters, depth). It sets no bound on the size: a
    // document read within the reader's bound may grow when written
    // (indentation, UTF-8 for another encoding), and must still be saved.
    if (m_document->dom.documentElement().isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!DocumentWriter(&file).write(m_document->dom)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GenericDS::isLoadable(const QByteArray &xml, const LoadBounds &bounds)
{
    return DocumentReader(nullptr, bounds).read(xml);
}

bool GenericDS::loadXML(const QString &path)
{
    return loadXML(path, LoadBounds());
}

bool GenericDS::loadXML(const QString &path, const LoadBounds &bounds)
{
    bool ok = false;
    const QByteArray bytes = readBounded(path, &ok);
    if (!ok)
        return false;
    if (!isLoadable(bytes, bounds))
        return false;
    QSharedPointer<Document> document(new Document);
    if (!DocumentReader(&document->dom, bounds).read(bytes))
        return false;
    m_document = document;
    m_element = m_document->dom.documentElement();
    return !m_element.isNull();
}

QString GenericDS::GetName() const
{
    return m_element.tagName();
}

const QVector<QDomElement> &GenericDS::childElements() const
{
    QVector<Document::Listed> &listed = m_document->listed;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).parent == m_element) {
            if (i > 0)
                listed.move(i, 0);
            return listed.first().children;
        }
    }
    Document::Listed entry{m_element, {}};
    for (QDomElement child = m_element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        entry.children.append(child);
    if (listed.size() >= Document::ListedKept)
        listed.removeLast();
    listed.prepend(entry);
    return listed.first().children;
}

void GenericDS::forgetListed(const QDomElement &parent)
{
    QVector<Document::Listed> &listed = m_document->listed;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).parent == parent) {
            listed.remove(i);
            return;
        }
    }
}

GenericDS GenericDS::GetChild(int index) const
{
    if (m_element.isNull() || index < 0)
        return GenericDS(m_document, QDomElement());
    const QVector<QDomElement> &children = childElements();
    return GenericDS(m_document, index < children.size() ? children.at(index) : QDomElement());
}

GenericDS GenericDS::GetChildByName(const QString &name) const
{
    return GenericDS(m_document, m_element.isNull() ? QDomElement() : m_element.firstChildElement(name));
}

int GenericDS::GetChildrenCount() const
{
    return m_element.isNull() ? 0 : childElements().size();
}

bool GenericDS::GetValue(QString &value) const
{
    value.clear();
    if (m_element.isNull())
        return false;
    value = elementText(m_element);
    return true;
}

QString GenericDS::GetValue() const
{
    QString value;
    GetValue(value);
    return value;
}

bool GenericDS::IsNull() const
{
    return m_element.isNull();
}

} // namespace korrin

