#pragma once

#include "ProjectFile.h"

#include <QString>

#include <functional>

class QWidget;

// Writes a project file on a worker thread, so that the window stays painted
// while a large project is written. A write that takes longer than half a
// second shows its progress. Until the write ends the program refuses user
// input, so the project cannot change halfway through a save.
class ProjectSaver
{
public:
    // True when the file was written. Events other than user input are
    // processed meanwhile. A project past the open's bounds is refused, why
    // given in refusal. A save cannot be stopped: closing its progress
    // (Alt+F4 on it) calls closeRequested instead, a request to close the
    // program once the file is written.
    static bool save(const ProjectFile::Content &content, const QString &filePath, QWidget *dialogParent,
                     ProjectFile::SaveRefusal *refusal = nullptr,
                     const std::function<void()> &closeRequested = std::function<void()>());

    // Run on the worker before it writes: a test holds a write there to act
    // while it runs.
    static void setBeforeWriteHook(std::function<void()> hook);
};
