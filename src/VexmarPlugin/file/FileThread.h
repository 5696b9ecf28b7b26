#pragma once

class QThreadPool;

// The one thread that reads and writes project files: memory freed by one
// file's work is reused by the next instead of another thread's heap growing
// beside it, and a read and a write never run at once.
class FileThread
{
public:
    static QThreadPool &pool();
};
