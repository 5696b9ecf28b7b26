#include "BenchMedian.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// From starting the program to its first shown frame, with the map switched
// off in Setup.xml and with the Baidu map page. The program runs from a
// program folder of links to the built one, with its own Setup.xml, and
// reports when its window has shown its first frame.
namespace {

QString programFolder(const QTemporaryDir &folder, const QByteArray &mapValue)
{
    const QDir bin(QStringLiteral(QUORVEL_BIN_DIR));
    const QDir target(folder.path());
    for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("Quorvel"))
            QFile::copy(bin.filePath(entry), target.filePath(entry));
        else if (entry.compare(QLatin1String("Setup.xml"), Qt::CaseInsensitive) != 0)
            QFile::link(bin.filePath(entry), target.filePath(entry));
    }
    QFile setup(target.filePath(QStringLiteral("Setup.xml")));
    setup.open(QIODevice::WriteOnly);
    setup.write("<Setup><Map><Value>" + mapValue + "</Value></Map><Translator><Value>0</Value></Translator></Setup>");
    return target.filePath(QStringLiteral("Quorvel"));
}

double medianStart(const QString &program, int runs, const QStringList &arguments = QStringList())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Quit as soon as the event loop runs: the window has been shown and
    // its first frame painted by then.
    environment.insert(QStringLiteral("QUORVEL_QUIT_AFTER_MS"), QStringLiteral("0"));
    return medianMilliseconds(runs, [&] {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForFinished(120000);
    });
}

} // namespace

// The reference: a plain Qt window, shown and left as the program is.
int minimalWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "minimal") == 0)
        return minimalWindow(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir withoutMap;
    QTemporaryDir withMap;
    const double off = medianStart(programFolder(withoutMap, "2"), 7);
    const double on = medianStart(programFolder(withMap, "1"), 7);
    const double minimal = medianStart(QCoreApplication::applicationFilePath(), 7, {QStringLiteral("minimal")});
    std::printf("start to first frame, no map:    %.0f ms (median of 7, process start to exit)\n", off);
    std::printf("start to first frame, Baidu map: %.0f ms (median of 7, process start to exit)\n", on);
    std::printf("a plain Qt window, same way:     %.0f ms\n", minimal);
    std::printf("no_map_ms=%.0f map_ms=%.0f minimal_window_ms=%.0f map_ratio=%.2f\n", off, on, minimal,
                on / minimal);
    return 0;
}
