#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <limits>

namespace korrin {

// A handle on one element of an XML document. Handles taken from one document
// share it; copying a handle gives a second handle on the same element.
// Only element children are seen; a child that does not exist reads as the
// empty text.
//
// Files are read without recursion and within bounds (nesting depth, size,
// no DOCTYPE), as UTF-8, UTF-16 or UTF-32 only, and a document is only
// written when it reads back as it is.
// A document is a compact tree of elements and texts: names are kept once,
// and a text is shared with whoever reads it.
class GenericDS
{
public:
    // Far above any file the program writes (a project nests 4 levels).
    static constexpr int MaxDepth = 64;
    // The most a file loadXML reads may hold besides the white space between
    // elements (line breaks and indentation) and around the root.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // Attributes of one element: the reader checks a start tag's attributes
    // against each other, so their number is bounded before it reads one.
    static constexpr int MaxAttributes = 64;

    // What a reader that knows its format can bound further: a file past a
    // bound is refused while it is read, before it is held in memory.
    struct LoadBounds
    {
        int maxChildren = std::numeric_limits<int>::max(); // element children of one element
        int maxElements = std::numeric_limits<int>::max(); // elements in the whole document
        int maxAttributes = MaxAttributes; // attributes of one element
        // White space between elements a file may hold beyond MaxFileSize:
        // room for a writer's indentation of the largest document allowed.
        qint64 maxLayoutBytes = 0;
        // Asked after every token read; true ends the read, refused.
        std::function<bool()> stopRequested;
    };

    GenericDS();

    bool CreateASRoot(const QString &name);
    GenericDS CreateChild(const QString &name);
    void SetValue(const QString &text);

    // Writes the whole document atomically through the program's one XML
    // writer (XmlWriter): a failed write leaves the old file. Fails, writing
    // nothing, for a document that would not load back as it is (characters
    // XML 1.0 does not allow, invalid names, too deep). Whatever size a loaded
    // document has when written, it is written.
    bool SaveXML(const QString &path) const;
    // After a successful load the handle stands for the root element.
    // Only a regular file is read: a named pipe or a device is refused
    // without waiting for it.
    bool loadXML(const QString &path);
    // The bounds are checked while the document is built, in one pass. The
    // attributes of every start tag are counted from the bytes first, in
    // linear time; a file whose XML declaration names an encoding other than
    // the UTF-8, UTF-16 or UTF-32 its first bytes show is refused there. A file that may hold more elements than the bound allows
    // (counted in the same pass) is first checked whole without building, so
    // a file past a bound is refused before its document takes any memory.
    bool loadXML(const QString &path, const LoadBounds &bounds);
    // The check without a document that loadXML makes first for a file that
    // may pass the element bound: well-formed XML, no DOCTYPE, characters
    // XML 1.0 allows, within the depth and the bounds. Names are judged in
    // the build.
    static bool isLoadable(const QByteArray &xml, const LoadBounds &bounds);

    QString GetName() const;
    GenericDS GetChild(int index) const;
    GenericDS GetChildByName(const QString &name) const;
    int GetChildrenCount() const;
    bool GetValue(QString &value) const;
    QString GetValue() const;
    bool IsNull() const;

    // What handles share; its form is the store's own.
    struct Document;

private:
    GenericDS(const QSharedPointer<Document> &document, int element);
    // The element's index in its document, or -1 when the handle is null or
    // its document was started again since.
    int element() const;
    const QVector<int> &childElements() const;

    QSharedPointer<Document> m_document;
    int m_element = -1;
    quint64 m_generation = 0;
};

} // namespace korrin
