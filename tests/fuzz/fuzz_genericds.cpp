// libFuzzer target for the XML store: whatever loads must walk, save and load
// back with every name and value unchanged; a document built from arbitrary
// text is either refused by SaveXML or reads back exactly.
#include "GenericDS.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Entry
{
    int depth;
    QString name;
    QString value;
    bool operator==(const Entry &other) const
    {
        return depth == other.depth && name == other.name && value == other.value;
    }
};

// Depth first, without recursion, through the store's own interface.
QVector<Entry> walk(const korrin::GenericDS &root)
{
    QVector<Entry> entries;
    struct Open { korrin::GenericDS node; int depth; };
    QVector<Open> stack{{root, 1}};
    while (!stack.isEmpty()) {
        const Open open = stack.takeLast();
        entries.append({open.depth, open.node.GetName(), open.node.GetValue()});
        const int count = open.node.GetChildrenCount();
        for (int i = count - 1; i >= 0; --i)
            stack.append({open.node.GetChild(i), open.depth + 1});
        if (!open.node.GetChild(count).IsNull())
            abort();
    }
    return entries;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "fuzz_genericds: %s\n", what);
        abort();
    }
}

// Saving syncs the file: keep the files in memory where the system allows.
const QString &folder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz_genericds-XXXXXX")
                                                       : QDir::tempPath() + QStringLiteral("/fuzz_genericds-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write input");
    file.write(reinterpret_cast<const char *>(data), qint64(size));
}

void roundTrip(const QVector<Entry> &expected, const QString &path)
{
    korrin::GenericDS reloaded;
    check(reloaded.loadXML(path), "a saved document does not load");
    check(walk(reloaded) == expected, "a value changed through save and load");
}

void fuzzLoad(const uint8_t *data, size_t size)
{
    const QString input = folder() + QStringLiteral("/in.xml");
    const QString output = folder() + QStringLiteral("/out.xml");
    writeFile(input, data, size);
    korrin::GenericDS loaded;
    if (!loaded.loadXML(input))
        return;
    const QVector<Entry> entries = walk(loaded);
    for (const Entry &entry : entries)
        check(entry.depth <= korrin::GenericDS::MaxDepth, "a loaded document is too deep");
    check(loaded.SaveXML(output), "a loaded document does not save");
    roundTrip(entries, output);
}

// The same bytes as UTF-16 text in a value and as an element name.
void fuzzWrite(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / 2));
    const QString output = folder() + QStringLiteral("/built.xml");
    QFile::remove(output);
    korrin::GenericDS root;
    root.CreateASRoot(QStringLiteral("Root"));
    root.CreateChild(QStringLiteral("Value")).SetValue(text);
    korrin::GenericDS mixed = root.CreateChild(QStringLiteral("Mixed"));
    mixed.CreateChild(QStringLiteral("A"));
    mixed.SetValue(text);
    if (!text.isEmpty())
        root.CreateChild(text);
    const QVector<Entry> entries = walk(root);
    if (root.SaveXML(output))
        roundTrip(entries, output);
    else
        check(!QFile::exists(output), "a refused save wrote a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzLoad(data, size);
    fuzzWrite(data, size);
    return 0;
}
