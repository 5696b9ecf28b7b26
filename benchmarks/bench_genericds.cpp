/*
 * Measures how the GenericDS XML store loads and walks files. Two benchmarks use big.xml, which
 * initTestCase builds through the store itself and saves in m_dir. The third test generates its
 * own files at two sizes, times them through loadMs and prints the ratios without setting a limit
 * on them. No widgets are involved, so the program runs without a GUI application.
 */
#include "GenericDS.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// A project of 20,000 cameras read back through the XML store by index, as
// the project reader walks its camera list.
class BenchGenericDS : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadProject();
    void readCamerasByIndex();
    void constructsCostLinearTime();

private:
    // Removed with its files when the test object is destroyed, so m_path is good for all the
    // tests.
    QTemporaryDir m_dir;
    QString m_path;
};

void BenchGenericDS::initTestCase()
{
    korrin::GenericDS root;
    root.CreateASRoot(QStringLiteral("DrovVexmarTool"));
    korrin::GenericDS list = root.CreateChild(QStringLiteral("CameraList"));
    for (int i = 0; i < 20000; ++i) {
        korrin::GenericDS camera = list.CreateChild(QStringLiteral("Camera"));
        // Field f of camera i holds i * 10 + f, so the values run from 0 to 199,999 without a
        // repeat.
        for (int field = 0; field < 10; ++field)
            camera.CreateChild(QStringLiteral("Field%1").arg(field)).SetValue(QString::number(i * 10 + field));
    }
    m_path = m_dir.filePath(QStringLiteral("big.xml"));
    QVERIFY(root.SaveXML(m_path));
}

void BenchGenericDS::loadProject()
{
    // A new store in each pass makes the figure cover building the tree and freeing it again.
    QBENCHMARK {
        korrin::GenericDS store;
        QVERIFY(store.loadXML(m_path));
    }
}

void BenchGenericDS::readCamerasByIndex()
{
    korrin::GenericDS store;
    QVERIFY(store.loadXML(m_path));
    // One pass adds up to 19,999,900,000, too much for 32 bits, and the sum carries on from pass
    // to pass.
    qint64 sum = 0;
    QBENCHMARK {
        const korrin::GenericDS list = store.GetChildByName(QStringLiteral("CameraList"));
        for (int i = 0; i < list.GetChildrenCount(); ++i) {
            // Children are fetched by position, so a lookup whose cost grew with the index would
            // make this walk quadratic in the number of cameras.
            const korrin::GenericDS camera = list.GetChild(i);
            for (int field = 0; field < camera.GetChildrenCount(); ++field)
                sum += camera.GetChild(field).GetValue().toLongLong();
        }
    }
    QVERIFY(sum > 0);
}

namespace {
// Median of five loads, refused or not.
double loadMs(const QString &path)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        korrin::GenericDS store;
        store.loadXML(path);
        // Read while the store is still alive, so freeing the tree is not counted, unlike in
        // loadProject.
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}
} // namespace

// Each construct a hostile file may repeat, at n and 2n: a load that costs
// linear time takes about twice as long at 2n (ratio ~2); a quadratic one,
// four times. Lines "construct=C file_mb=F ms=M double_ms=D ratio=R", the
// size that of the file at n.
void BenchGenericDS::constructsCostLinearTime()
{
    struct Construct
    {
        const char *name;
        std::function<QByteArray(int)> file;
    };
    const auto repeated = [](const QByteArray &open, const QByteArray &unit, const QByteArray &close) {
        // Captures copies, because the parameters refer to temporaries that are gone by the time
        // the table's functions are called. With n = 2 the siblings entry gives
        // "<r><a>x</a><a>x</a></r>".
        return [=](int n) { return open + unit.repeated(n) + close; };
    };
    // In the nesting entry each unit is five levels deep and closes again, so n raises the number
    // of such groups, not the depth.
    const Construct constructs[] = {
        {"siblings", repeated("<r>", "<a>x</a>", "</r>")},
        {"nesting", repeated("<r>", "<a><a><a><a><a></a></a></a></a></a>", "</r>")},
        {"long_text", repeated("<r>", "xxxxxxxx", "</r>")},
        {"entities_and_references", repeated("<r>", "&amp;&#65;&lt;", "</r>")},
        {"comments", repeated("<r>", "<!--c-->", "</r>")},
        {"instructions", repeated("<r>", "<?p x?>", "</r>")},
        {"cdata", repeated("<r>", "<![CDATA[x]]>", "</r>")},
        {"long_cdata", repeated("<r><![CDATA[", "xxxxxxxx", "]]></r>")},
        {"indentation", repeated("<r>", "<a/>\n    ", "</r>")},
        {"distinct_names",
         [](int n) {
             // Each name occurs once: 250,000 names at n = 500,000. Longer numbers make the file
             // at 2n slightly more than twice as big.
             QByteArray file = "<r>";
             for (int i = 0; i < n / 2; ++i)
                 file += "<n" + QByteArray::number(i) + "/>";
             return file + "</r>";
         }},
        {"attributes_at_the_bound",
         [](int n) {
             // The attributes per tag stay fixed at MaxAttributes and only the number of tags
             // grows, from 1953 to 3906.
             QByteArray tag = "<a";
             for (int i = 0; i < korrin::GenericDS::MaxAttributes; ++i)
                 tag += " k" + QByteArray::number(i) + "=\"1\"";
             return "<r>" + (tag + "/>").repeated(n / 256) + "</r>";
         }},
        {"attributes_past_the_bound",
         [](int n) {
             // Here a single element takes all the attributes, 100,000 and then 200,000, so their
             // number grows with n.
             QByteArray tag = "<r";
             for (int i = 0; i < n / 5; ++i)
                 tag += " k" + QByteArray::number(i) + "=\"1\"";
             return tag + "/>";
         }},
    };
    const int n = 500000;
    for (const Construct &construct : constructs) {
        double ms[2] = {0, 0};
        qint64 size = 0;
        for (int scale = 0; scale < 2; ++scale) {
            const QString path = m_dir.filePath(QStringLiteral("construct.xml"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The shift gives n and then 2n. Opening with WriteOnly empties the file first, so
            // nothing of the previous one remains.
            const qint64 written = file.write(construct.file(n << scale));
            if (scale == 0)
                size = written;
            // Must come before loadMs, which reads the file by its path: bytes still in the buffer
            // would be missing there.
            file.close();
            ms[scale] = loadMs(path);
        }
        // The floor of 0.01 ms keeps the division away from zero.
        std::printf("construct=%s file_mb=%.1f ms=%.1f double_ms=%.1f ratio=%.2f\n", construct.name,
                    size / 1048576.0, ms[0], ms[1], ms[1] / qMax(ms[0], 0.01));
        // Pushes each line out at once, so finished figures are seen even if a later construct
        // takes very long.
        std::fflush(stdout);
    }
}

QTEST_GUILESS_MAIN(BenchGenericDS)
#include "bench_genericds.moc"
