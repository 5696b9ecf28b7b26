#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

// The file-type registry (HKEY_CLASSES_ROOT) seen through one key, e.g.
// "HKEY_CLASSES_ROOT\vxpFile\DefaultIcon\": its values and its subkeys. The
// keys and value names are those of the Windows registry; on this platform
// they are kept in an INI file in the user's configuration folder. Writes
// reach the file at the latest when the object is destroyed.
class ClassesRootSettings
{
public:
    explicit ClassesRootSettings(const QString &key);
    ~ClassesRootSettings();

    ClassesRootSettings(const ClassesRootSettings &) = delete;
    ClassesRootSettings &operator=(const ClassesRootSettings &) = delete;

    // Names of the key's values.
    QStringList childKeys() const;
    // Names of the key's subkeys.
    QStringList childGroups() const;
    bool contains(const QString &name) const;
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);

    // The INI file: "Quorvel/ClassesRoot.ini" in the user's configuration
    // folder ($XDG_CONFIG_HOME, by default ~/.config).
    static QString storePath();

private:
    std::unique_ptr<QSettings> m_settings;
};
