#pragma once

#include "UiSingleton.h"
#include "VexmarStruct.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>

namespace Vexmar {

class CameraTable;
class LensTable;

// The camera and lens catalogue, read once and completely into memory.
// The catalogue file sits in the program folder and is chosen by the
// language of "Setup.xml"; it is opened read-only and never written.
class DatabaseManager : public korrin::UiSingleton<DatabaseManager>
{
    friend class korrin::UiSingleton<DatabaseManager>;

public:
    // Reads both tables afresh; true when both could be read.
    bool init();
    void cameraItems(QVector<CameraItem> &out) const;
    void lensItems(QVector<LensItem> &out) const;

    // The steps of init.
    bool open(const QString &databasePath);
    void close();
    bool loadCameraItems(QVector<CameraItem> &out);
    bool loadLensItems(QVector<LensItem> &out);

    // The catalogue file for the language in the program folder's setup file.
    static QString catalogueFilePath();
    // The SQLite URI that opens the file read-only and immutable.
    static QString catalogueUri(const QString &databasePath);

private:
    DatabaseManager();
    ~DatabaseManager() override;
    DatabaseManager(const DatabaseManager &) = delete;
    DatabaseManager &operator=(const DatabaseManager &) = delete;

    void openIfClosed();

    bool m_isOpen = false;
    CameraTable *m_cameraTable = nullptr;
    LensTable *m_lensTable = nullptr;
    QSqlDatabase m_database;
    QSqlQuery m_query;
    QVector<CameraItem> m_cameraItems;
    QVector<LensItem> m_lensItems;
};

} // namespace Vexmar
