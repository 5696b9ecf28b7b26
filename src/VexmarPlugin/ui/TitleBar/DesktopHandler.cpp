/*
 * Asks xdg-mime for the default program of a path's MIME type and blocks the caller while it
 * waits. Doubt counts as yes: a missing tool, a timeout or a crash lets the caller go on and try.
 */
#include "DesktopHandler.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int QueryTimeoutMs = 10000;
}

QString DesktopHandler::mimeTypeOf(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("inode/directory");
    return QMimeDatabase().mimeTypeForFile(path).name();
}

bool DesktopHandler::hasHandlerFor(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeTypeOf(path)});
    // Also false when the process could not be started. The wait after kill lets the process end
    // before its QProcess is destroyed.
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit)
        return true;
    // Only the output counts, not the exit code: a blank answer means no default program.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}
