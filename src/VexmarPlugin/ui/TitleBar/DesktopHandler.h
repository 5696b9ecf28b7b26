#pragma once

#include <QString>

// Whether the desktop has a program for a local file or folder. The desktop's
// opener reports success as soon as it has started, even when it then finds
// no program for the file's type; asking the desktop's MIME tool first lets
// the caller tell the user instead of doing nothing visible.
class DesktopHandler
{
public:
    // The file's type as the desktop sees it ("application/pdf",
    // "inode/directory").
    static QString mimeTypeOf(const QString &path);

    // False only when xdg-mime answers that no program is the default for
    // the path's type; true when it names one or cannot be asked.
    static bool hasHandlerFor(const QString &path);
};
