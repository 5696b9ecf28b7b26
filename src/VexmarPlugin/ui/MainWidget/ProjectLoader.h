#pragma once

#include "GenericDS.h"
#include "ProjectFile.h"

#include <QString>

#include <functional>

class QWidget;

// Reads a project file on a worker thread, so that the window stays painted
// while a large file is read. A read that takes longer than half a second
// shows a progress dialog; cancelling it leaves the open project as it is and
// stops the read, so the file thread is free for the next save or open.
class ProjectLoader
{
public:
    enum Outcome { Loaded, NotAProject, Cancelled };

    struct Result
    {
        Outcome outcome = NotAProject;
        ProjectFile::Project project;
    };

    // Returns when the file is read or the read was cancelled; events are
    // processed meanwhile, user input only by the progress and as a request
    // to close the program (see InputRefusal).
    static Result load(const QString &filePath, QWidget *dialogParent);

    // Run on the worker before it reads, given what the read asks whether to
    // stop: a test holds a read there to act while it runs.
    using ReadHook = std::function<void(const std::function<bool()> &stopRequested)>;
    static void setBeforeReadHook(ReadHook hook);
};
