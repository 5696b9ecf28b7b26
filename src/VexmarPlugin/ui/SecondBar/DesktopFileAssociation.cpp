#include "DesktopFileAssociation.h"

#include "ClassesRootSettings.h"
#include "DesktopIcons.h"
#include "FileTypeRegistration.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int RefreshTimeoutMs = 30000;

QString registeredValue(const char *key)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    return settings.value(QString::fromLatin1(FileTypeRegistration::DefaultValueName)).toString();
}

void runIfInstalled(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || !QFileInfo(folder).isDir())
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
    bool changed = false;
    const QString icon = installIcon(registeredValue(IconKey), changed);

    // Each file on its own: one that cannot be written keeps no other back.
    const bool packageWritten = syncFile(
        mimePackagePath(), mimePackage(QStringLiteral("Quorvel project")).toUtf8(), changed);
    const bool entryWritten = syncFile(
        desktopEntryPath(),
        desktopEntry(QStringLiteral("Quorvel"), exec, icon, QCoreApplication::applicationName())
            .toUtf8(),
        changed);
    if (changed || !databasesKnowType())
        refreshDatabases();
    return packageWritten && entryWritten;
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

QString DesktopFileAssociation::iconPath(const QString &context, const QString &iconName, int size)
{
    return dataHome()
           + QStringLiteral("/icons/hicolor/%1x%1/%2/%3.png").arg(size).arg(context, iconName);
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

// A file that already holds the contents is left alone, so that a start with
// a complete registration writes nothing.
bool DesktopFileAssociation::syncFile(const QString &path, const QByteArray &contents, bool &changed)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == contents.size()
        && current.readAll() == contents)
        return true;
    current.close();
    const bool written = writeFile(path, contents);
    changed = changed || written;
    return written;
}

// The desktop finds icons by name in its icon themes, which hold PNG files:
// the registered icon is converted into the user's hicolor theme, for the
// program and for the type, each size from the icon file's best picture.
// When it cannot be read, the desktop entry names the registered file itself.
QString DesktopFileAssociation::installIcon(const QString &registeredIcon, bool &changed)
{
    const QString iconFile = QDir::fromNativeSeparators(registeredIcon);
    const QList<QImage> entries = DesktopIcons::readEntries(iconFile);
    if (entries.isEmpty())
        return iconFile;
    int largest = 0;
    for (const QImage &entry : entries)
        largest = qMax(largest, qMax(entry.width(), entry.height()));

    using namespace FileTypeRegistration;
    bool installed = true;
    for (const int size : DesktopIcons::themeSizes(largest)) {
        const QImage picture = DesktopIcons::pictureForSize(entries, size);
        installed = syncPicture(iconPath(QStringLiteral("apps"), QLatin1String(AppIconName), size),
                                picture, changed)
                    && syncPicture(iconPath(QStringLiteral("mimetypes"),
                                            QLatin1String(MimeIconName), size),
                                   picture, changed)
                    && installed;
    }
    return installed ? QString::fromLatin1(AppIconName) : iconFile;
}

// Compared by their pixels: reading a small PNG costs far less than writing
// one, and a start with every icon in place writes nothing.
bool DesktopFileAssociation::syncPicture(const QString &path, const QImage &picture, bool &changed)
{
    const QImage current(path);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    if (!current.isNull() && current.convertToFormat(QImage::Format_ARGB32) == wanted)
        return true;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        wanted.save(&buffer, "PNG");
    }
    const bool written = writeFile(path, png);
    changed = changed || written;
    return written;
}

// What the refresh tools make from the package and the entry: the type's own
// file in the MIME database and the type's line in the desktop's cache.
bool DesktopFileAssociation::databasesKnowType()
{
    using namespace FileTypeRegistration;
    const bool mimeKnown = QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()
                           || QFileInfo::exists(dataHome() + QStringLiteral("/mime/")
                                                + QLatin1String(MimeType) + QStringLiteral(".xml"));
    if (!mimeKnown)
        return false;
    if (QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        return true;
    QFile cache(dataHome() + QStringLiteral("/applications/mimeinfo.cache"));
    return cache.open(QIODevice::ReadOnly)
           && cache.readAll().contains(QByteArray(MimeType) + '=' + QByteArray(DesktopFileName));
}

void DesktopFileAssociation::refreshDatabases()
{
    runIfInstalled(QStringLiteral("update-mime-database"), dataHome() + QStringLiteral("/mime"));
    runIfInstalled(QStringLiteral("update-desktop-database"),
                   dataHome() + QStringLiteral("/applications"));
}
