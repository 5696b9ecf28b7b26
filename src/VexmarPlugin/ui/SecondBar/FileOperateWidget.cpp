#include "FileOperateWidget.h"
#include "ui_FileOperateWidget.h"

#include "ClassesRootSettings.h"
#include "DesktopFileAssociation.h"
#include "FileTypeRegistration.h"
#include "TestedConnect.h"
#include "ToolBarButton.h"

#include <QCoreApplication>

FileOperateWidget::FileOperateWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FileOperateWidget)
{
    ui->setupUi(this);

    if (isFileTypeRegistrationNeeded())
        registerFileType();
    // The desktop's files are checked at every start, not only after the
    // registry was written: one that could not be written once (or was
    // removed since) is written again.
    DesktopFileAssociation::notifyAssociationChanged();

    for (QToolButton *button : {ui->newBtn, ui->openBtn, ui->saveBtn, ui->saveAsBtn})
        ToolBarButton::fitToText(button);

    VX_CONNECT(ui->saveBtn, SIGNAL(clicked()), this, SIGNAL(signalSaveFile()));
    VX_CONNECT(ui->openBtn, SIGNAL(clicked()), this, SIGNAL(signalImportFile()));
    VX_CONNECT(ui->newBtn, SIGNAL(clicked()), this, SIGNAL(signalNewCameraList()));
    VX_CONNECT(ui->saveAsBtn, SIGNAL(clicked()), this, SIGNAL(signalSaveAs()));
}

FileOperateWidget::~FileOperateWidget()
{
    delete ui;
}

// Registers again when an entry is missing, when the icon entry names another
// folder (the program was moved), or when the open verb has no command. An
// extension or command that names something else is kept: it may be the
// user's own choice.
bool FileOperateWidget::isFileTypeRegistrationNeeded() const
{
    using namespace FileTypeRegistration;
    const QString defaultValue = QString::fromLatin1(DefaultValueName);
    for (const char *key : {ExtensionKey, CommandKey}) {
        if (!ClassesRootSettings(QString::fromLatin1(key)).contains(defaultValue))
            return true;
    }
    {
        ClassesRootSettings icon(QString::fromLatin1(IconKey));
        // The default value itself is read: other values under the key must
        // not hide a missing or stale icon entry.
        if (!icon.contains(defaultValue) || icon.value(defaultValue).toString() != iconPath())
            return true;
    }
    ClassesRootSettings open(QString::fromLatin1(OpenKey));
    return open.childGroups().isEmpty();
}

// Each entry is written through its own settings object, which is gone (and
// its value stored) before the next entry is written. A failed write is not
// reported: the program works the same without the registration, and the
// next start tries again.
void FileOperateWidget::registerFileType() const
{
    using namespace FileTypeRegistration;
    const QString defaultValue = QString::fromLatin1(DefaultValueName);
    const QList<QPair<const char *, QString>> entries = {
        {ExtensionKey, QString::fromLatin1(ProgId)},
        {IconKey, iconPath()},
        {CommandKey, openCommand(QCoreApplication::applicationFilePath())},
    };
    for (const auto &entry : entries) {
        ClassesRootSettings settings(QString::fromLatin1(entry.first));
        settings.setValue(defaultValue, entry.second);
    }
}
