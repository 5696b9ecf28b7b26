#include "WarningDlg.h"

#include <QMessageBox>

namespace korrin {

namespace {
WarningDlg::Handler &messageHandler()
{
    static WarningDlg::Handler handler;
    return handler;
}
} // namespace

int WarningDlg::ShowMessageInfo(const QString &title, const QString &text, QWidget *parent)
{
    if (messageHandler())
        return messageHandler()(title, text);
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Messages may name files: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void WarningDlg::setHandler(const Handler &handler)
{
    messageHandler() = handler;
}

} // namespace korrin
