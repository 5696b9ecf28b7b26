#include "FileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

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
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix goes on before the dialog looks for a file to overwrite, so
    // "plan" over an existing "plan.vxp" is asked about, never replaced unseen.
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString FileDialog::defaultSuffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)*]+)"));
    return pattern.match(filter).captured(1);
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
