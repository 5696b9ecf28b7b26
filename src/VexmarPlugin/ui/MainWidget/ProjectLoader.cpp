#include "ProjectLoader.h"

#include "FileThread.h"
#include "InputRefusal.h"
#include "TestedConnect.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressDialog>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace {
const int ProgressDelayMs = 500;

ProjectLoader::ReadHook &beforeReadHook()
{
    static ProjectLoader::ReadHook hook;
    return hook;
}
} // namespace

void ProjectLoader::setBeforeReadHook(ReadHook hook)
{
    beforeReadHook() = std::move(hook);
}

ProjectLoader::Result ProjectLoader::load(const QString &filePath, QWidget *dialogParent)
{
    QFutureInterface<Result> reading;
    reading.reportStarted();
    // Raised by a cancel: the read stops within milliseconds, so a save or
    // open queued behind it on the file thread does not wait for it.
    auto stop = std::make_shared<std::atomic_bool>(false);
    FileThread::pool().start([reading, filePath, stop, hook = beforeReadHook()]() mutable {
        const std::function<bool()> stopRequested = [stop] { return stop->load(); };
        if (hook)
            hook(stopRequested);
        {
            // Dropped here, before the result is reported finished: from then
            // on only the GUI thread touches the document.
            Result result;
            if (std::optional<ProjectFile::Project> project = ProjectFile::readFile(filePath, stopRequested)) {
                result.outcome = Loaded;
                result.project = std::move(*project);
            }
            reading.reportResult(result);
        }
        reading.reportFinished();
    });

    QProgressDialog progress(QString(), QCoreApplication::translate("VexmarTool", "Cancel"), 0, 0, dialogParent);
    // A file name is shown as it is, never as markup.
    if (auto *label = progress.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    progress.setLabelText(
        QCoreApplication::translate("VexmarTool", "Opening %1 ...").arg(QFileInfo(filePath).fileName()));
    progress.setWindowTitle(QCoreApplication::translate("VexmarTool", "Hint"));
    progress.setMinimumDuration(ProgressDelayMs);
    // Starts the delay from now; the dialog then shows by itself once it passes.
    progress.setValue(0);

    // The project is about to be replaced: nothing is edited meanwhile, but
    // Cancel works. Not modal, so the window system's close of the main
    // window still reaches it.
    const InputRefusal refusal(&progress);

    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    VX_CONNECT(&watcher, SIGNAL(finished()), &loop, SLOT(quit()));
    VX_CONNECT(&progress, SIGNAL(canceled()), &loop, SLOT(quit()));
    watcher.setFuture(reading.future());
    if (!watcher.isFinished())
        loop.exec();

    // Cancelled, or the program is quitting: a read still running is told to
    // stop and its result is dropped.
    if (!watcher.isFinished()) {
        stop->store(true);
        Result cancelled;
        cancelled.outcome = Cancelled;
        return cancelled;
    }
    return watcher.result();
}
