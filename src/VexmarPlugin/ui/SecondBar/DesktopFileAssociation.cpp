#include "DesktopFileAssociation.h"

#include "ClassesRootSettings.h"
#include "FileTypeRegistration.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int IconSize = 48;
constexpr int RefreshTimeoutMs = 30000;

QString registeredValue(const char *key)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    return settings.value(QString::fromLatin1(FileTypeRegistration::DefaultValueName)).toString();
}

void runIfInstalled(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    if (!process.waitForFinished(RefreshTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}
} // namespace

bool DesktopFileAssociation::notifyAssociationChanged()
{
    using namespace FileTypeRegistration;
    if (registeredValue(ExtensionKey) != QLatin1String(ProgId))
        return false;
    const QString exec = desktopExecFromCommand(registeredValue(CommandKey));
    if (exec.isEmpty())
        return false;
    const QString icon = installIcon(registeredValue(IconKey));

    const bool written =
        writeFile(mimePackagePath(), mimePackage(QStringLiteral("Quorvel project")).toUtf8())
        && writeFile(desktopEntryPath(),
                     desktopEntry(QStringLiteral("Quorvel"), exec, icon).toUtf8());
    if (written)
        refreshDatabases();
    return written;
}

QString DesktopFileAssociation::dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DesktopFileAssociation::mimePackagePath()
{
    return dataHome() + QStringLiteral("/mime/packages/")
           + QLatin1String(FileTypeRegistration::MimePackageFileName);
}

QString DesktopFileAssociation::desktopEntryPath()
{
    return dataHome() + QStringLiteral("/applications/")
           + QLatin1String(FileTypeRegistration::DesktopFileName);
}

QString DesktopFileAssociation::iconPath(const QString &context, const QString &iconName)
{
    return dataHome()
           + QStringLiteral("/icons/hicolor/%1x%1/%2/%3.png").arg(IconSize).arg(context, iconName);
}

bool DesktopFileAssociation::writeFile(const QString &path, const QByteArray &contents)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning() << "Cannot create the folder of" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()
        || !file.commit()) {
        qWarning() << "Cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

// The desktop finds icons by name in its icon themes, which hold PNG files:
// the registered icon is converted into the user's hicolor theme, for the
// program and for the type. When it cannot be read, the desktop entry names
// the registered file itself.
QString DesktopFileAssociation::installIcon(const QString &registeredIcon)
{
    const QString iconFile = QDir::fromNativeSeparators(registeredIcon);
    QImage image(iconFile);
    if (image.isNull())
        return iconFile;
    image = image.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    using namespace FileTypeRegistration;
    const bool installed =
        writeFile(iconPath(QStringLiteral("apps"), QLatin1String(AppIconName)), png)
        && writeFile(iconPath(QStringLiteral("mimetypes"), QLatin1String(MimeIconName)), png);
    return installed ? QString::fromLatin1(AppIconName) : iconFile;
}

void DesktopFileAssociation::refreshDatabases()
{
    runIfInstalled(QStringLiteral("update-mime-database"), dataHome() + QStringLiteral("/mime"));
    runIfInstalled(QStringLiteral("update-desktop-database"),
                   dataHome() + QStringLiteral("/applications"));
}
