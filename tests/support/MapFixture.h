#pragma once

// Helpers for the suites that drive the real map pages in the web engine.
//
//     MapFixture::ProgramFolder folder;            // temporary program folder
//     folder.copyMapPages();                       // MapHtml/ and MapIcon/ of the build
//     folder.writeSetup(QStringLiteral("1"));      // "1" Baidu, "0" Google
//     folder.activate();                           // korrin::SetTargetPath(folder)
//
//     MapFixture::waitForPage(view);               // loaded, web channel up
//     MapFixture::recordCalls(view);               // every page function logs its arguments
//     QList<QStringList> calls = MapFixture::calls(view);   // [name, arg1, arg2, ...]
//
// The recorder wraps the page's global functions, so the real page still runs
// every call; it only notes the name and the arguments exactly as received.

#include "MorvaneFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace MapFixture {

// Every function the program may call on a page. An importCameras batch is
// recorded as the importCamera and importCircleCamera calls it makes.
inline QStringList pageFunctions()
{
    return {QStringLiteral("setIcon"), QStringLiteral("addCamera"), QStringLiteral("importCamera"),
            QStringLiteral("addCircleViewCamera"), QStringLiteral("importCircleCamera"),
            QStringLiteral("deleteAndCreatNewCustomItem"), QStringLiteral("deleteAndCreatNewCircleItem"),
            QStringLiteral("cameraParamChanged"), QStringLiteral("circleCameraParamChanged"),
            QStringLiteral("deleteCamera"), QStringLiteral("findCamera"),
            QStringLiteral("modifyRotation"), QStringLiteral("search"), QStringLiteral("searchAddress"),
            QStringLiteral("getMapAndCameraInfo"), QStringLiteral("getMapAndCameraInfoBatch"),
            QStringLiteral("clearCameras"),
            QStringLiteral("setMapInfo")};
}

inline bool copyFolder(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

class ProgramFolder
{
public:
    // subfolder: a path below the temporary folder (to try awkward names).
    explicit ProgramFolder(const QString &subfolder = QString())
    {
        m_path = m_dir.path();
        if (!subfolder.isEmpty()) {
            m_path += QLatin1Char('/') + subfolder;
            QDir().mkpath(m_path);
        }
    }
    ~ProgramFolder() { korrin::SetTargetPath(QString()); }

    QString path() const { return m_path; }
    QString file(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    bool copyMapPages() const
    {
        const QString bin = QStringLiteral(QUORVEL_BIN_DIR);
        return copyFolder(bin + QStringLiteral("/MapHtml"), file(QStringLiteral("MapHtml")))
               && copyFolder(bin + QStringLiteral("/MapIcon"), file(QStringLiteral("MapIcon")));
    }

    // The map choice is read by position: the first child of the root's first child.
    bool writeSetup(const QString &mapValue) const
    {
        return writeFile(QStringLiteral("Setup.xml"),
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Setup>\n"
                                        "    <Map>\n        <Value>%1</Value>\n    </Map>\n"
                                        "    <Translator>\n        <Value>0</Value>\n    </Translator>\n"
                                        "</Setup>\n")
                             .arg(mapValue)
                             .toUtf8());
    }

    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(file(name)).absolutePath());
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(content) == content.size();
    }

    void activate() const { korrin::SetTargetPath(m_path); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// How long a wait goes on before it counts as a hang: generous for a loaded
// machine, since every wait ends as soon as what it waits for holds.
constexpr int kHangMs = 60000;
// How long one script's answer is waited for: a busy page answers within it,
// but a script sent to a page that is lost or loads anew is never answered,
// and a wait for a condition must have time to ask again.
constexpr int kAnswerMs = 15000;

// QTest::qWait and qWaitFor sleep between rounds of events, which slows the
// web engine's many small messages to a crawl; these run a real event loop.
inline void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

template <typename Predicate>
bool waitUntil(Predicate predicate, int timeoutMs = kHangMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        wait(20);
    }
    return true;
}

// Runs a script in the page and returns its result, waiting at most timeoutMs.
// Calls the program holds back until it returns to the event loop (the
// imports of an open go as one) reach the page first.
inline QVariant evaluate(QWebEngineView *view, const QString &script, int timeoutMs = kAnswerMs)
{
    QCoreApplication::sendPostedEvents();
    struct Result
    {
        QEventLoop loop;
        QVariant value;
        bool done = false;
    };
    const auto result = QSharedPointer<Result>::create();
    view->page()->runJavaScript(script, [result](const QVariant &value) {
        result->value = value;
        result->done = true;
        result->loop.quit();
    });
    QTimer::singleShot(timeoutMs, &result->loop, [loop = &result->loop] { loop->quit(); });
    if (!result->done)
        result->loop.exec();
    return result->value;
}

// Waits until the page has loaded and its web channel is up (our pages say so
// through QuorvelMap.page.channelDone).
inline bool waitForPage(QWebEngineView *view, int timeoutMs = kHangMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // The answer may be slow to come on a loaded machine: each try waits for it.
        if (evaluate(view, QStringLiteral("!!(window.QuorvelMap && QuorvelMap.page && "
                                          "QuorvelMap.page.channelDone && QuorvelMap.page.bridge)"),
                     int(qBound<qint64>(1, timeoutMs - timer.elapsed(), kAnswerMs)))
                .toBool())
            return true;
        wait(50);
    }
    return false;
}

inline void recordCalls(QWebEngineView *view)
{
    const QString names = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(pageFunctions())).toJson(QJsonDocument::Compact));
    evaluate(view, QStringLiteral(
                       "(function (names) {"
                       "  window.__calls = [];"
                       "  names.forEach(function (name) {"
                       "    var original = window[name];"
                       "    if (typeof original !== 'function' || original.__recorded) return;"
                       "    var wrapped = function () {"
                       "      var args = Array.prototype.slice.call(arguments);"
                       "      window.__calls.push([name].concat(args.map(function (a) {"
                       "        return typeof a === 'string' ? a : '<' + typeof a + '>'; })));"
                       "      return original.apply(this, arguments);"
                       "    };"
                       "    wrapped.__recorded = true;"
                       "    window[name] = wrapped;"
                       "  });"
                       "})(%1)")
                       .arg(names));
}

// The calls recorded since recordCalls or the last clearCalls.
inline QList<QStringList> calls(QWebEngineView *view)
{
    // Calls sent without waiting are run by the page in order: one more
    // round trip makes sure the earlier ones have run.
    const QJsonDocument json = QJsonDocument::fromJson(
        evaluate(view, QStringLiteral("JSON.stringify(window.__calls || [])")).toString().toUtf8());
    QList<QStringList> result;
    for (const QJsonValue &call : json.array()) {
        QStringList entry;
        for (const QJsonValue &part : call.toArray())
            entry << part.toString();
        result << entry;
    }
    return result;
}

inline void clearCalls(QWebEngineView *view)
{
    evaluate(view, QStringLiteral("window.__calls = []"));
}

// The page's own picture of its cameras, as QuorvelMap.snapshot() gives it.
inline QVariantMap snapshot(QWebEngineView *view)
{
    return QJsonDocument::fromJson(
               evaluate(view, QStringLiteral("JSON.stringify(QuorvelMap.snapshot())")).toString().toUtf8())
        .object()
        .toVariantMap();
}

inline QStringList snapshotCameraIds(QWebEngineView *view)
{
    QStringList ids;
    for (const QVariant &camera : snapshot(view).value(QStringLiteral("cameras")).toList())
        ids << camera.toMap().value(QStringLiteral("id")).toString();
    return ids;
}

} // namespace MapFixture
