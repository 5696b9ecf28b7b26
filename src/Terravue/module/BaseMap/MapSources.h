#pragma once

// Where the map pages get their pictures and address search from: the
// program folder's "MapSources.ini" with the user's own
// "~/.config/Quorvel/MapSources.ini" over it, key by key. An empty value
// turns a source off.

#include <QString>

class MapSources
{
public:
    // The sources in force now.
    static MapSources load();
    // Reads the defaults file and then the user file over it.
    static MapSources load(const QString &defaultsFile, const QString &userFile);
    // "~/.config/Quorvel/MapSources.ini" (after XDG_CONFIG_HOME).
    static QString userFile();

    // The settings as the pages take them: a JavaScript object literal.
    QString pageSettings() const;

    QString streetTiles;
    QString streetAttribution;
    int streetMaxZoom = 19;
    QString satelliteTiles;
    QString satelliteAttribution;
    int satelliteMaxZoom = 19;
    QString geocoder;
    // Where a user sets the sources, as the pages name it.
    QString settingsFile;
};
