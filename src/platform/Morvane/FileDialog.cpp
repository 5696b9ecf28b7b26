#include "FileDialog.h"

#include <QFileDialog>

namespace korrin {

namespace {
FileDialog::Handler &handler()
{
    static FileDialog::Handler instance;
    return instance;
}
} // namespace

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    if (handler())
        return handler()(Save, caption, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    if (handler())
        return handler()(Open, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

void FileDialog::setHandler(const Handler &newHandler)
{
    handler() = newHandler;
}

} // namespace korrin
