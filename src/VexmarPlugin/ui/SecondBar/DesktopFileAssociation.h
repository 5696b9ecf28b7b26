#pragma once

#include <QString>

class QImage;

// Makes the desktop know the project file type as the file-type registry
// describes it, as the Windows shell does when told that file associations
// changed: a shared-mime-info package for "*.vxp", a desktop entry that opens
// a project with the registered command, and the type's icons, all in the
// user's data folder ($XDG_DATA_HOME, by default ~/.local/share). Each file
// that is missing or differs is written, the others are left alone; the
// desktop's databases are refreshed, when their tools are installed, after a
// write or when they do not know the type yet.
class DesktopFileAssociation
{
public:
    // False when the registry holds no usable entries or a file could not be
    // written; the program works the same either way, and the next call
    // writes what is still missing.
    static bool notifyAssociationChanged();

    static QString dataHome();
    static QString mimePackagePath();
    static QString desktopEntryPath();
    static QString iconPath(const QString &context, const QString &iconName, int size);

private:
    static bool writeFile(const QString &path, const QByteArray &contents);
    static bool syncFile(const QString &path, const QByteArray &contents, bool &changed);
    static bool syncPicture(const QString &path, const QImage &picture, bool &changed);
    static QString installIcon(const QString &registeredIcon, bool &changed);
    static bool databasesKnowType();
    static void refreshDatabases();
};
