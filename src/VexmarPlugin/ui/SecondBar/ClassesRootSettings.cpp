/*
 * Maps a registry key to a group of an INI file through QSettings. The constructor opens the group
 * and leaves it open, so the names given to the other methods are relative to the key; the
 * destructor syncs the file.
 */
#include "ClassesRootSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
// "HKEY_CLASSES_ROOT\vxpFile\DefaultIcon\" -> "HKEY_CLASSES_ROOT/vxpFile/DefaultIcon"
QString groupOf(const QString &key)
{
    QString group = key;
    // QSettings nests groups at forward slashes; with the backslashes left in, the key's subkeys
    // would not show up as child groups.
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    return group;
}
} // namespace

ClassesRootSettings::ClassesRootSettings(const QString &key)
    : m_settings(std::make_unique<QSettings>(storePath(), QSettings::IniFormat))
{
    m_settings->beginGroup(groupOf(key));
}

ClassesRootSettings::~ClassesRootSettings()
{
    m_settings->sync();
}

QStringList ClassesRootSettings::childKeys() const
{
    return m_settings->childKeys();
}

QStringList ClassesRootSettings::childGroups() const
{
    return m_settings->childGroups();
}

bool ClassesRootSettings::contains(const QString &name) const
{
    return m_settings->contains(name);
}

QVariant ClassesRootSettings::value(const QString &name) const
{
    return m_settings->value(name);
}

void ClassesRootSettings::setValue(const QString &name, const QVariant &value)
{
    m_settings->setValue(name, value);
}

QString ClassesRootSettings::storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quorvel/ClassesRoot.ini");
}
