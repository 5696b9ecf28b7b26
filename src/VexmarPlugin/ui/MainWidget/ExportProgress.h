#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

// The progress of a long export: a dialog with Cancel that shows once the
// export has run for half a second, and the program's windows kept painted
// meanwhile.
class ExportProgress
{
public:
    ExportProgress(QWidget *parent, const QString &label);

    // Notes done of total steps; false once the user has cancelled.
    bool step(int done, int total);

    QProgressDialog *dialog();

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceEvents;
};
