#include "DatabaseManager.h"

#include "CameraTable.h"
#include "GenericDS.h"
#include "LensTable.h"
#include "MorvaneFunctions.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

namespace Vexmar {

namespace {
const char kConnectionName[] = "ZqQSQLITE";
const char kCameraTableName[] = "CameraParametersTable";
const char kLensTableName[] = "LensParametersTable";
} // namespace

DatabaseManager::DatabaseManager() = default;

// The connection is left as it is: it lives until the process ends.
DatabaseManager::~DatabaseManager()
{
    delete m_cameraTable;
    delete m_lensTable;
}

bool DatabaseManager::init()
{
    if (m_isOpen)
        close();

    delete m_cameraTable;
    delete m_lensTable;
    m_cameraTable = new CameraTable(QLatin1String(kCameraTableName));
    m_lensTable = new LensTable(QLatin1String(kLensTableName));

    m_cameraItems.clear();
    m_lensItems.clear();

    if (!loadCameraItems(m_cameraItems))
        return false;
    return loadLensItems(m_lensItems);
}

void DatabaseManager::cameraItems(QVector<CameraItem> &out) const
{
    out = m_cameraItems;
}

void DatabaseManager::lensItems(QVector<LensItem> &out) const
{
    out = m_lensItems;
}

QString DatabaseManager::catalogueFilePath()
{
    korrin::GenericDS setup;
    setup.loadXML(korrin::GetTargetPathFile(QStringLiteral("Setup.xml")));
    QString language;
    setup.GetChildByName(QStringLiteral("Translator"))
        .GetChildByName(QStringLiteral("Value"))
        .GetValue(language);
    const bool chinese = language.toInt() == 1;
    return korrin::GetTargetPathFile(chinese ? QStringLiteral("CameraInfo_CN.db")
                                             : QStringLiteral("CameraInfo.db"));
}

QString DatabaseManager::catalogueUri(const QString &databasePath)
{
    // Percent-encoded, so that no character of the path ('?', '#', '%') can
    // add or change a parameter of the URI.
    QString uri = QString::fromLatin1(
        QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath()).toEncoded(QUrl::FullyEncoded));
    return uri + QStringLiteral("?mode=ro&immutable=1");
}

bool DatabaseManager::open(const QString &databasePath)
{
    if (m_isOpen) {
        m_database.close();
        m_isOpen = false;
    }

    // Drop the earlier connection of this name quietly before adding the new one.
    const QString connectionName = QLatin1String(kConnectionName);
    m_query = QSqlQuery();
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);

    // A named pipe or a device would block the open for good.
    if (!QFileInfo(databasePath).isFile())
        return false;

    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    m_database.setHostName(QSysInfo::machineHostName());
    m_database.setDatabaseName(catalogueUri(databasePath));
    // Read-only and immutable: the catalogue is never written, a missing file
    // is not created empty, no -wal or -shm file appears beside it whatever
    // its header asks for, and another program's lock is not waited on.
    m_database.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=100"));
    if (!m_database.open())
        return false;

    m_query = QSqlQuery(m_database);
    m_isOpen = true;
    if (m_cameraTable)
        m_cameraTable->setQuery(m_query);
    if (m_lensTable)
        m_lensTable->setQuery(m_query);
    return true;
}

void DatabaseManager::close()
{
    m_database.close();
    m_isOpen = false;
}

void DatabaseManager::openIfClosed()
{
    // A failed open leaves the tables' queries unbound; their select then fails.
    if (!m_isOpen)
        open(catalogueFilePath());
}

bool DatabaseManager::loadCameraItems(QVector<CameraItem> &out)
{
    openIfClosed();
    return m_cameraTable && m_cameraTable->selectAll(out);
}

bool DatabaseManager::loadLensItems(QVector<LensItem> &out)
{
    openIfClosed();
    return m_lensTable && m_lensTable->selectAll(out);
}

} // namespace Vexmar
