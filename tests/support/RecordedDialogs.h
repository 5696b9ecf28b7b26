#pragma once

// The main window's messages recorded and its file dialogs answered from a
// list, so that a test drives the window without anything blocking.

#include "FileDialog.h"
#include "WarningDlg.h"

#include <QStringList>

class RecordedDialogs
{
public:
    // Installs the handlers; they answer for this object until replaced, so
    // it lives as long as the test case.
    void install()
    {
        korrin::WarningDlg::setHandler([this](const QString &title, const QString &text) {
            messages << title + QLatin1Char('|') + text;
            return 0;
        });
        korrin::FileDialog::setHandler([this](korrin::FileDialog::Mode, const QString &, const QString &) {
            return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        });
    }

    void clear()
    {
        messages.clear();
        fileAnswers.clear();
    }

    // "title|text" of every message shown.
    QStringList messages;
    // What the next file dialogs answer, in order; none left: cancelled.
    QStringList fileAnswers;
};
