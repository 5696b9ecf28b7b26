/*
 * Fills the panel inherited from korrin::DialogAbout and opens the user manual or the licence
 * folder through the desktop. Both slots look below programFolder, ask DesktopHandler for a
 * program and only then call openUrl; a failure at any of these steps ends in a message box. Only
 * the manual's messages are framed by signalCover and signalDiscover.
 */
#include "AboutDialog.h"

#include "BuildDate.h"
#include "DesktopHandler.h"
#include "MorvaneFunctions.h"
#include "TestedConnect.h"
#include "WarningDlg.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace {
// The program folder without its trailing separator.
QString programFolder()
{
    QString folder = korrin::GetTargetPath();
    // The size check keeps a root folder "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

AboutDialog::AboutDialog(QObject *parent)
    : korrin::DialogAbout(parent)
{
    setBtn1Visible(false);
    setBtn2Visible(true);
    setConerBtnVisible(true);
    getIconLabel()->setPixmap(
        QPixmap(QStringLiteral(":/CommonSkin/VexmarTool/Images/VexmarPlugin/Title/VexmarTool.png")));
    SetNameValue(tr("Quorvel"));
    SetVersionValue(versionText(tr("v2.0.0.1"), BuildDate::current()));
    setConerText(tr("User Help"));
    SetBtn1Text(tr("User Help"));
    SetBtn2Text(tr("Open Source Software License"));

    VX_CONNECT(this, SIGNAL(signalConerBtnClicked()), this, SLOT(onGetHelp()));
    VX_CONNECT(this, SIGNAL(siganlBtn2Clicked()), this, SLOT(onGetSoftwareLicense()));
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::versionText(const QString &version, quint32 buildDate)
{
    return tr("%1build").arg(version) + QString::number(buildDate);
}

bool AboutDialog::onGetHelp()
{
    // The file name goes through tr, so a translation can name its own manual. The suffix test
    // below is case-sensitive: the name has to end in lower-case "pdf".
    const QString path = programFolder() + tr("/help.pdf");
    const QFileInfo manual(path);
    if (manual.exists() && manual.isFile() && manual.suffix() == QLatin1String("pdf")) {
        if (DesktopHandler::hasHandlerFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            return true;
        emit signalCover();
        korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("Open User's Manual fail."),
                                            messageParent());
        emit signalDiscover();
        return false;
    }
    emit signalCover();
    korrin::WarningDlg::ShowMessageInfo(tr("Hint"), tr("No user manual found."), messageParent());
    emit signalDiscover();
    return false;
}

bool AboutDialog::onGetSoftwareLicense()
{
    const QString folder = programFolder() + QStringLiteral("/Open Source Software Licenses");
    // The desktop's opener starts even for a missing folder and then fails
    // out of sight.
    const bool opened = QFileInfo(folder).isDir() && DesktopHandler::hasHandlerFor(folder)
                        && QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        korrin::WarningDlg::ShowMessageInfo(
            tr("Hint"), tr("Open Open Source Software Licenses file directory failed."),
            messageParent());
    // True in both cases; unlike onGetHelp, the result does not tell whether the folder was
    // opened.
    return true;
}

QWidget *AboutDialog::messageParent() const
{
    // Null when there is no parent or when it is a QObject but not a widget.
    return qobject_cast<QWidget *>(parent());
}
