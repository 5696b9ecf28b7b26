#include "ExportProgress.h"

#include <QCoreApplication>

namespace {
const int kShowAfterMs = 500;
const int kEventsEveryMs = 40;
} // namespace

ExportProgress::ExportProgress(QWidget *parent, const QString &label)
    : m_dialog(parent)
{
    m_dialog.setWindowTitle(QCoreApplication::translate("VexmarTool", "Export"));
    m_dialog.setLabelText(label);
    m_dialog.setCancelButtonText(QCoreApplication::translate("VexmarTool", "Cancel"));
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(kShowAfterMs);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
}

bool ExportProgress::step(int done, int total)
{
    if (m_dialog.maximum() != qMax(total, 1))
        m_dialog.setMaximum(qMax(total, 1));
    m_dialog.setValue(qMin(done, m_dialog.maximum()));
    // The shown dialog blocks input to the windows behind it; before it shows,
    // input waits, so no command starts in the middle of the export.
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents(m_dialog.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
        m_sinceEvents.start();
    }
    return !m_dialog.wasCanceled();
}

QProgressDialog *ExportProgress::dialog()
{
    return &m_dialog;
}
