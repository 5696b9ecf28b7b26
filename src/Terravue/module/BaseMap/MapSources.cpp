/*
 * Reads the map source settings from INI files and writes them out as one object for the pages.
 * Both files are read into the same MapSources, one after the other, and a value is replaced when
 * the file has something usable for it, so the order of the two reads decides which file wins.
 * Each load reads the files again.
 */
#include "MapSources.h"

#include "MorvaneFunctions.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

namespace {

void readInto(const QString &file, MapSources *sources)
{
    // A missing file is no error: the values stay as they were.
    if (!QFileInfo(file).isFile())
        return;
    QSettings settings(file, QSettings::IniFormat);
    // Has to come before the first value is read, since it decides how the file's bytes are
    // decoded.
    settings.setIniCodec("UTF-8");
    settings.beginGroup(QStringLiteral("MapSources"));
    const auto text = [&settings](const char *key, QString *value) {
        if (settings.contains(QLatin1String(key)))
            *value = settings.value(QLatin1String(key)).toString().trimmed();
    };
    const auto level = [&settings](const char *key, int *value) {
        bool ok = false;
        // A missing key reads as empty text, which is no integer, so the earlier level stays; 31
        // or "abc" leave it alone too.
        const int read = settings.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
        if (ok && read >= 0 && read <= 30)
            *value = read;
    };
    text("streetTiles", &sources->streetTiles);
    text("streetAttribution", &sources->streetAttribution);
    level("streetMaxZoom", &sources->streetMaxZoom);
    text("satelliteTiles", &sources->satelliteTiles);
    text("satelliteAttribution", &sources->satelliteAttribution);
    level("satelliteMaxZoom", &sources->satelliteMaxZoom);
    text("geocoder", &sources->geocoder);
}

} // namespace

QString MapSources::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quorvel/MapSources.ini");
}

MapSources MapSources::load()
{
    return load(korrin::GetTargetPathFile(QStringLiteral("MapSources.ini")), userFile());
}

MapSources MapSources::load(const QString &defaultsFile, const QString &userFile)
{
    MapSources sources;
    readInto(defaultsFile, &sources);
    readInto(userFile, &sources);
    // Set whether or not the file exists, so the pages can name it before the user has made it.
    sources.settingsFile = userFile;
    return sources;
}

QString MapSources::pageSettings() const
{
    // The keys are the pages' names, not those of the INI file: streetTiles goes out as tileUrl.
    const QJsonObject settings{
        {QStringLiteral("tileUrl"), streetTiles},
        {QStringLiteral("tileAttribution"), streetAttribution},
        {QStringLiteral("tileMaxZoom"), streetMaxZoom},
        {QStringLiteral("satelliteTileUrl"), satelliteTiles},
        {QStringLiteral("satelliteAttribution"), satelliteAttribution},
        {QStringLiteral("satelliteMaxZoom"), satelliteMaxZoom},
        {QStringLiteral("geocoderUrl"), geocoder},
        {QStringLiteral("settingsFile"), settingsFile},
    };
    return QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact));
}
