#pragma once

#include <QSaveFile>

namespace korrin {

// A save file that is put in place only when every byte written reached the
// disk, and that tells why when not. QSaveFile alone drops the reason of a
// short write (the system gives it only to the write after it) and puts a
// file in place whose last write was short or whose last buffered bytes
// could not be written: on a full disk, a cut file over the earlier one.
class WholeSaveFile : public QSaveFile
{
public:
    explicit WholeSaveFile(const QString &name);
    ~WholeSaveFile() override;

    // Puts the file in place when all was written; otherwise drops it as
    // cancel does.
    bool commitWhole(QString *reason = nullptr);
    // Drops what was written, the earlier file staying as it was, and gives
    // the system's reason for a failed open or write in reason, empty when
    // none is known. False, for returning.
    bool cancel(QString *reason = nullptr);

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool m_stalled = false;
};

} // namespace korrin
