#include "ProjectSaver.h"

#include "FileThread.h"
#include "InputRefusal.h"
#include "TestedConnect.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QThreadPool>

#include <memory>

namespace {
const int ProgressDelayMs = 500;

std::function<void()> &beforeWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

// Turns the window system's close of the progress into a close request.
class CloseRequestKeeper : public QObject
{
public:
    explicit CloseRequestKeeper(std::function<void()> closeRequested)
        : m_closeRequested(std::move(closeRequested))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        if (m_closeRequested)
            m_closeRequested();
        return true;
    }

private:
    std::function<void()> m_closeRequested;
};
} // namespace

void ProjectSaver::setBeforeWriteHook(std::function<void()> hook)
{
    beforeWriteHook() = std::move(hook);
}

bool ProjectSaver::save(const ProjectFile::Content &content, const QString &filePath, QWidget *dialogParent,
                        ProjectFile::SaveRefusal *refusal, const std::function<void()> &closeRequested)
{
    const int total = qMax(1, content.groups.size());
    QProgressDialog progress(
        QCoreApplication::translate("VexmarTool", "Saving %1 ...").arg(QFileInfo(filePath).fileName()), QString(),
        0, total, dialogParent);
    progress.setWindowTitle(QCoreApplication::translate("VexmarTool", "Hint"));
    // A save stopped halfway would keep nothing: it runs to its end.
    progress.setCancelButton(nullptr);
    CloseRequestKeeper keeper(closeRequested);
    progress.installEventFilter(&keeper);
    // Not modal: input is refused anyway, and a modal progress would hide
    // the window system's close of the main window from it.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(ProgressDelayMs);
    // Starts the delay from now; the dialog then shows by itself once it passes.
    progress.setValue(0);
    const InputRefusal inputRefused;

    QFutureInterface<bool> writing;
    writing.setProgressRange(0, total);
    writing.reportStarted();
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    VX_CONNECT(&watcher, SIGNAL(finished()), &loop, SLOT(quit()));
    VX_CONNECT(&watcher, SIGNAL(progressValueChanged(int)), &progress, SLOT(setValue(int)));
    watcher.setFuture(writing.future());
    // Read only once the write has finished.
    auto refused = std::make_shared<ProjectFile::SaveRefusal>();
    FileThread::pool().start([writing, content, filePath, refused, hook = beforeWriteHook()]() mutable {
        if (hook)
            hook();
        const bool written = ProjectFile::save(
            content, filePath, [&writing](int done, int) { writing.setProgressValue(done); }, refused.get());
        writing.reportResult(written);
        writing.reportFinished();
    });
    if (!watcher.isFinished())
        loop.exec();
    // A quit ends the loop early; the outcome is still the write's.
    QFuture<bool> written = writing.future();
    written.waitForFinished();
    if (refusal)
        *refusal = *refused;
    return written.resultCount() > 0 && written.result();
}
