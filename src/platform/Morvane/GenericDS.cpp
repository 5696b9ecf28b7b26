#include "GenericDS.h"

#include "MarkupScan.h"
#include "XmlWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringView>
#include <QXmlStreamReader>

#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korrin {

// The shared document: elements and texts in one array, linked by index, each
// name kept once. The element children of the elements listed by index most
// recently (the parents along a walk down the tree) are kept too: reading a
// list child by child then costs O(n), not O(n^2).
struct GenericDS::Document
{
    struct Node
    {
        int name = -1; // -1 for a text
        int firstChild = -1; // elements and texts, in order
        int lastChild = -1;
        int nextSibling = -1;
        int elementChildren = 0;
        QString text; // a text's characters
    };
    struct Attribute
    {
        int name;
        QString value;
    };
    struct Listed
    {
        int parent;
        QVector<int> children;
    };
    static constexpr int ListedKept = 16;

    std::vector<Node> nodes;
    QVector<QString> names;
    // Views into names, so that a name read can be looked up without a copy.
    QHash<QStringView, int> nameIds;
    // Of the few elements that have any.
    QHash<int, QVector<Attribute>> attributes;
    int root = -1;
    quint64 generation = 0;
    QVector<Listed> listed; // most recent first

    bool isElement(int node) const { return node >= 0 && node < int(nodes.size()) && nodes[node].name >= 0; }

    int findName(QStringView name) const { return nameIds.value(name, -1); }

    int nameId(const QString &name)
    {
        const int known = findName(name);
        if (known >= 0)
            return known;
        // A copy of its own: the view below must outlive the caller's text.
        names.append(QString(name.constData(), name.size()));
        nameIds.insert(QStringView(names.last()), names.size() - 1);
        return names.size() - 1;
    }

    int appendNode(int parent, Node node)
    {
        const int index = int(nodes.size());
        nodes.push_back(std::move(node));
        if (parent >= 0) {
            Node &owner = nodes[parent];
            if (owner.lastChild >= 0)
                nodes[owner.lastChild].nextSibling = index;
            else
                owner.firstChild = index;
            owner.lastChild = index;
        }
        return index;
    }

    int appendElement(int parent, int name)
    {
        Node node;
        node.name = name;
        const int index = appendNode(parent, std::move(node));
        if (parent >= 0) {
            ++nodes[parent].elementChildren;
            forgetListed(parent);
        }
        return index;
    }

    void appendText(int parent, QString text)
    {
        Node node;
        node.text = std::move(text);
        appendNode(parent, std::move(node));
    }

    // Replaces the element's texts by one, before its element children.
    void setText(int element, const QString &text)
    {
        Node &owner = nodes[element];
        int kept = -1;
        int lastKept = -1;
        for (int child = owner.firstChild; child >= 0;) {
            const int next = nodes[child].nextSibling;
            nodes[child].nextSibling = -1;
            if (nodes[child].name >= 0) {
                if (lastKept >= 0)
                    nodes[lastKept].nextSibling = child;
                else
                    kept = child;
                lastKept = child;
            } else {
                // Unlinked for good; its characters are freed.
                nodes[child].text = QString();
            }
            child = next;
        }
        Node textNode;
        textNode.text = text;
        textNode.nextSibling = kept;
        const int index = int(nodes.size());
        nodes.push_back(std::move(textNode));
        Node &updated = nodes[element];
        updated.firstChild = index;
        updated.lastChild = lastKept >= 0 ? lastKept : index;
    }

    void clear()
    {
        nodes.clear();
        names.clear();
        nameIds.clear();
        attributes.clear();
        listed.clear();
        root = -1;
        ++generation;
    }

    void forgetListed(int parent)
    {
        for (int i = 0; i < listed.size(); ++i) {
            if (listed.at(i).parent == parent) {
                listed.remove(i);
                return;
            }
        }
    }
};

namespace {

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

// Names: each distinct name of a document is judged once, when it is first
// read or first written.
namespace XmlNames {

// A name the reader takes back as it is.
bool isValid(const QString &name)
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

} // namespace XmlNames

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
    int element;
    int elementChildren;
};

// Reads a file into a document, or, without a document, only checks its form,
// its characters and its bounds: nothing is kept, so a file past a bound costs
// no more than the reader's buffers. Names are judged in the build.
class DocumentReader
{
public:
    using Document = GenericDS::Document;

    DocumentReader(Document *document, const GenericDS::LoadBounds &bounds)
        : m_document(document)
        , m_bounds(bounds)
    {
    }

    // The bytes must have passed MarkupScan::scan with the same bounds.
    bool read(const QByteArray &bytes)
    {
        if (bytes.size() > GenericDS::MaxFileSize + m_bounds.maxLayoutBytes)
            return false;
        // Through a device the reader decodes the text piece by piece, not
        // the whole file at once.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&buffer);
        reader.setNamespaceProcessing(false);
        // Asked after every token: a cancelled read ends within one, and no
        // token costs more than linear time in its bytes (attributes are
        // bounded before the reader meets them).
        const std::function<bool()> &stopRequested = m_bounds.stopRequested;
        while (!reader.atEnd()) {
            if (!readToken(reader) || (stopRequested && stopRequested()))
                return false;
        }
        return !reader.hasError() && m_open.isEmpty() && m_elements > 0
               && bytes.size() - m_layoutUnits - MarkupScan::blankUnitsAroundRoot(bytes) <= GenericDS::MaxFileSize;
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
        if (m_open.size() >= GenericDS::MaxDepth || !withinBounds()
            || reader.attributes().size() > m_bounds.maxAttributes)
            return false;
        flushText(true);
        int element = -1;
        if (m_document && !buildElement(reader, &element))
            return false;
        if (!m_open.isEmpty())
            ++m_open.last().elementChildren;
        ++m_elements;
        m_open.append(OpenElement{element, 0});
        return true;
    }

    // A name read, as the document keeps it, or -1 when it is no valid name.
    int nameId(QStringView name)
    {
        const int known = m_document->findName(name);
        if (known >= 0)
            return known;
        // The stream reader lets control characters through in names.
        const QString text = name.toString();
        return XmlNames::isValid(text) ? m_document->nameId(text) : -1;
    }

    bool buildElement(const QXmlStreamReader &reader, int *element)
    {
        const int name = nameId(reader.qualifiedName());
        if (name < 0)
            return false;
        const int parent = m_open.isEmpty() ? -1 : m_open.last().element;
        *element = m_document->appendElement(parent, name);
        if (parent < 0)
            m_document->root = *element;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.isEmpty())
            return true;
        QVector<Document::Attribute> kept;
        for (const QXmlStreamAttribute &attribute : attributes) {
            const int attributeName = nameId(attribute.qualifiedName());
            const QString value = attribute.value().toString();
            if (attributeName < 0 || !isXmlText(value))
                return false;
            kept.append(Document::Attribute{attributeName, value});
        }
        m_document->attributes.insert(*element, kept);
        return true;
    }

    void endElement()
    {
        flushText(false);
        m_open.removeLast();
    }

    bool characters(const QXmlStreamReader &reader)
    {
        const QStringRef text = reader.text();
        if (m_open.isEmpty())
            return true; // white space around the root element, counted apart
        if (!isXmlText(text))
            return false;
        m_textUnits += text.size();
        if (m_document) {
            if (m_text.isEmpty())
                m_text = text.toString();
            else
                m_text += text;
        }
        // CDATA and character references are content even when blank.
        if (reader.isCDATA() || !reader.isWhitespace())
            m_textIsContent = true;
        return true;
    }

    // Adjacent text, CDATA and references become one text. Text beside
    // element children that is raw white space only is the writer's
    // indentation, not part of the value, and is dropped as it is read.
    void flushText(bool elementFollows)
    {
        const bool layout = !m_textIsContent && !m_open.isEmpty()
                            && (elementFollows || m_open.last().elementChildren > 0);
        if (layout)
            m_layoutUnits += m_textUnits;
        m_textUnits = 0;
        if (!m_text.isEmpty() && !m_open.isEmpty() && !layout) {
            // The document keeps only the characters, not the room to grow.
            m_text.squeeze();
            m_document->appendText(m_open.last().element, std::move(m_text));
        }
        m_text = QString();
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

    Document *m_document;
    const GenericDS::LoadBounds m_bounds;
    int m_elements = 0;
    QVector<OpenElement> m_open;
    QString m_text;
    bool m_textIsContent = false;
    // Characters of the pending text, and of the white space dropped as
    // layout so far: at least one byte each, so the bytes besides layout are
    // at most the file's size less these.
    qint64 m_textUnits = 0;
    qint64 m_layoutUnits = 0;
};

// Writes a document through the program's one XML writer, which refuses a
// character XML cannot hold; names and depth are the store's own checks.
// Indentation goes only where the reader drops it again.
class DocumentWriter
{
public:
    using Document = GenericDS::Document;

    DocumentWriter(const Document &document, QIODevice *device)
        : m_document(document)
        , m_writer(device, XmlWriter::Unwritable::Refuse)
        , m_names(document.names.size())
        , m_nameValidity(document.names.size(), Unjudged)
    {
    }

    // False when the document cannot be written as it is, or the device
    // did not take it all.
    bool write()
    {
        if (!m_document.isElement(m_document.root))
            return false;
        m_writer.startDocument();
        if (!writeTree(m_document.root))
            return false;
        return m_writer.finish();
    }

private:
    enum Validity : char { Unjudged, Valid, Invalid };

    struct Frame
    {
        int element;
        int next;
    };

    bool writeTree(int root)
    {
        QVector<Frame> open;
        if (!startElement(root, open))
            return false;
        while (!open.isEmpty()) {
            Frame &frame = open.last();
            const int node = frame.next;
            if (node < 0) {
                open.removeLast();
                m_writer.endElement();
                continue;
            }
            frame.next = m_document.nodes[node].nextSibling;
            if (m_document.nodes[node].name >= 0) {
                if (!startElement(node, open))
                    return false;
            } else {
                writeText(m_document.nodes[node].text, frame.element);
                if (m_writer.hasFailed())
                    return false;
            }
        }
        return true;
    }

    bool isValidName(int name)
    {
        if (m_nameValidity[name] == Unjudged) {
            const QString &text = m_document.names.at(name);
            m_nameValidity[name] = XmlNames::isValid(text) ? Valid : Invalid;
            m_names[name] = text.toUtf8();
        }
        return m_nameValidity[name] == Valid;
    }

    bool startElement(int element, QVector<Frame> &open)
    {
        const Document::Node &node = m_document.nodes[element];
        if (open.size() >= GenericDS::MaxDepth || !isValidName(node.name))
            return false;
        m_writer.startElement(m_names[node.name], hasOnlyElementChildren(node));
        const auto attributes = m_document.attributes.constFind(element);
        if (attributes != m_document.attributes.constEnd()) {
            for (const Document::Attribute &attribute : *attributes) {
                if (!isValidName(attribute.name) || !isXmlText(attribute.value))
                    return false;
                m_writer.attribute(m_names[attribute.name], attribute.value);
            }
        }
        open.append(Frame{element, node.firstChild});
        return true;
    }

    // Indentation goes only where the reader drops it again: between the
    // children of an element that has element children and no text.
    bool hasOnlyElementChildren(const Document::Node &element) const
    {
        if (element.elementChildren == 0)
            return false;
        for (int child = element.firstChild; child >= 0; child = m_document.nodes[child].nextSibling) {
            const Document::Node &node = m_document.nodes[child];
            if (node.name < 0 && !node.text.isEmpty())
                return false;
        }
        return true;
    }

    // Blank text beside element children starts with a character reference,
    // so that the reader keeps it as content.
    void writeText(const QString &text, int parent)
    {
        const bool blankBesideElements = isXmlSpace(text) && m_document.nodes[parent].elementChildren > 0;
        m_writer.text(text, blankBesideElements);
    }

    const Document &m_document;
    XmlWriter m_writer;
    // Each name as written, once judged valid.
    std::vector<QByteArray> m_names;
    std::vector<Validity> m_nameValidity;
};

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

QByteArray readBounded(const QString &path, qint64 maxSize, bool *ok)
{
    *ok = false;
    QFile file;
    if (!openRegularFile(path, file))
        return QByteArray();
    if (file.size() > maxSize)
        return QByteArray();
    // In pieces: read(MaxFileSize) would reserve the whole bound every time.
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    for (;;) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > maxSize)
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

GenericDS::GenericDS(const QSharedPointer<Document> &document, int element)
    : m_document(document)
    , m_element(element)
    , m_generation(document->generation)
{
}

int GenericDS::element() const
{
    if (m_generation != m_document->generation || !m_document->isElement(m_element))
        return -1;
    return m_element;
}

bool GenericDS::CreateASRoot(const QString &name)
{
    if (name.isEmpty())
        return false;
    m_document->clear();
    m_document->root = m_document->appendElement(-1, m_document->nameId(name));
    m_element = m_document->root;
    m_generation = m_document->generation;
    return true;
}

GenericDS GenericDS::CreateChild(const QString &name)
{
    const int parent = element();
    if (parent < 0 || name.isEmpty())
        return GenericDS(m_document, -1);
    return GenericDS(m_document, m_document->appendElement(parent, m_document->nameId(name)));
}

void GenericDS::SetValue(const QString &text)
{
    const int self = element();
    if (self >= 0)
        m_document->setText(self, text);
}

bool GenericDS::SaveXML(const QString &path) const
{
    // The writer refuses what the reader would not take back as this very
    // document (names, characters, depth). It sets no bound on the size: a
    // document read within the reader's bound may grow when written
    // (indentation, UTF-8 for another encoding, escaping of what stood in
    // CDATA), and must still be saved.
    if (!m_document->isElement(m_document->root))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!DocumentWriter(*m_document, &file).write()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GenericDS::isLoadable(const QByteArray &xml, const LoadBounds &bounds)
{
    return !MarkupScan::scan(xml, bounds.maxAttributes).refused && DocumentReader(nullptr, bounds).read(xml);
}

bool GenericDS::loadXML(const QString &path)
{
    return loadXML(path, LoadBounds());
}

bool GenericDS::loadXML(const QString &path, const LoadBounds &bounds)
{
    bool ok = false;
    const QByteArray bytes = readBounded(path, MaxFileSize + qMax<qint64>(0, bounds.maxLayoutBytes), &ok);
    if (!ok)
        return false;
    const MarkupScan scan = MarkupScan::scan(bytes, bounds.maxAttributes);
    if (scan.refused)
        return false;
    // Only a file that may hold more elements than allowed is checked before
    // it is built: a file of tiny elements past the bound is refused cheaply,
    // and any other file is read once.
    const qint64 elements = scan.elementsAtMost;
    if (elements > bounds.maxElements && !DocumentReader(nullptr, bounds).read(bytes))
        return false;
    QSharedPointer<Document> document(new Document);
    // Elements and their texts, no more.
    document->nodes.reserve(size_t(qMin<qint64>(2 * qMin<qint64>(elements, bounds.maxElements) + 1, 1 << 22)));
    if (!DocumentReader(document.data(), bounds).read(bytes))
        return false;
    m_document = document;
    m_element = m_document->root;
    m_generation = m_document->generation;
    return m_element >= 0;
}

QString GenericDS::GetName() const
{
    const int self = element();
    return self < 0 ? QString() : m_document->names.at(m_document->nodes[self].name);
}

const QVector<int> &GenericDS::childElements() const
{
    const int self = element();
    QVector<Document::Listed> &listed = m_document->listed;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).parent == self) {
            if (i > 0)
                listed.move(i, 0);
            return listed.first().children;
        }
    }
    Document::Listed entry{self, {}};
    if (self >= 0) {
        const std::vector<Document::Node> &nodes = m_document->nodes;
        entry.children.reserve(nodes[self].elementChildren);
        for (int child = nodes[self].firstChild; child >= 0; child = nodes[child].nextSibling) {
            if (nodes[child].name >= 0)
                entry.children.append(child);
        }
    }
    if (listed.size() >= Document::ListedKept)
        listed.removeLast();
    listed.prepend(entry);
    return listed.first().children;
}

GenericDS GenericDS::GetChild(int index) const
{
    if (element() < 0 || index < 0 || index >= GetChildrenCount())
        return GenericDS(m_document, -1);
    return GenericDS(m_document, childElements().at(index));
}

GenericDS GenericDS::GetChildByName(const QString &name) const
{
    const int self = element();
    const int nameId = self < 0 ? -1 : m_document->findName(name);
    if (nameId < 0)
        return GenericDS(m_document, -1);
    const std::vector<Document::Node> &nodes = m_document->nodes;
    for (int child = nodes[self].firstChild; child >= 0; child = nodes[child].nextSibling) {
        if (nodes[child].name == nameId)
            return GenericDS(m_document, child);
    }
    return GenericDS(m_document, -1);
}

int GenericDS::GetChildrenCount() const
{
    const int self = element();
    return self < 0 ? 0 : m_document->nodes[self].elementChildren;
}

bool GenericDS::GetValue(QString &value) const
{
    value.clear();
    const int self = element();
    if (self < 0)
        return false;
    // Most elements hold one text: it is shared, not copied.
    const std::vector<Document::Node> &nodes = m_document->nodes;
    bool first = true;
    for (int child = nodes[self].firstChild; child >= 0; child = nodes[child].nextSibling) {
        if (nodes[child].name >= 0)
            continue;
        if (first)
            value = nodes[child].text;
        else
            value += nodes[child].text;
        first = false;
    }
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
    return element() < 0;
}

} // namespace korrin
