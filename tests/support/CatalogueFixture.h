#pragma once

// Fills a temporary program folder with what the catalogue reader looks for:
// "Setup.xml" with a language value and a catalogue file ("CameraInfo.db" or
// "CameraInfo_CN.db") made from records or from SQL text.
//
//     CatalogueFixture::ProgramFolder folder;        // a fresh temporary folder
//     folder.writeSetup(QStringLiteral("1"));
//     folder.writeCatalogue(CatalogueFixture::chineseCatalogue(), cameras, lenses);
//     folder.activate();                             // korrin::SetTargetPath(folder)
//
// Every catalogue is written through a connection of its own, removed again
// before the helper returns, so the reader's connection is never disturbed.

#include "ModelRecords.h"
#include "MorvaneFunctions.h"
#include "VexmarStruct.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

namespace CatalogueFixture {

inline QString englishCatalogue() { return QStringLiteral("CameraInfo.db"); }
inline QString chineseCatalogue() { return QStringLiteral("CameraInfo_CN.db"); }

// Columns in the positional order the reader relies on. Id is a plain
// INTEGER so that fixtures may hold any id, duplicates included.
inline QString cameraTableSql()
{
    return QStringLiteral(
        "CREATE TABLE CameraParametersTable ("
        "Id INTEGER, Model TEXT, ShapeId INTEGER, Shape TEXT, ViewType INTEGER, "
        "CameraType INTEGER, SensorSize TEXT, SensorWidth REAL, SensorLength REAL, "
        "PixelSize REAL, Resolution TEXT, HPixel INTEGER, VPixel INTEGER, "
        "Description TEXT, CameraPic TEXT, SupportiveLens TEXT, SensorSize2 TEXT, "
        "SensorWidth2 REAL, SensorLength2 REAL, PixelSize2 REAL, Resolution2 TEXT, "
        "HPixel2 INTEGER, VPixel2 INTEGER, MinDistance REAL)");
}

inline QString lensTableSql()
{
    return QStringLiteral(
        "CREATE TABLE LensParametersTable ("
        "Id INTEGER, Model TEXT, LensType INTEGER, MinFocal REAL, MaxFocal REAL, "
        "HFovMinFocal REAL, HFovMaxFocal REAL, VFovMinFocal REAL, VFovMaxFocal REAL, "
        "MinFocusingDistance REAL, LensDescription TEXT)");
}

// Both empty tables, ready for the rows a test appends.
inline QString tablesSql()
{
    return cameraTableSql() + QLatin1Char(';') + lensTableSql() + QLatin1Char(';');
}

// Splits SQL text into statements at ';' outside quotes and comments; the
// SQLite driver runs one statement per exec.
inline QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

namespace detail {

inline QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("CatalogueFixture_%1").arg(counter.fetchAndAddOrdered(1));
}

inline bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Runs fill on a fresh connection to path; the file is replaced, not added to.
template <typename Fill>
bool withDatabase(const QString &path, QString *error, Fill fill)
{
    QFile::remove(path);
    const QString name = uniqueConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            fail(error, db.lastError().text());
        } else {
            db.transaction();
            ok = fill(db, error);
            if (ok)
                ok = db.commit();
            else
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline bool exec(QSqlQuery &query, QString *error)
{
    if (query.exec())
        return true;
    return fail(error, query.lastError().text());
}

} // namespace detail

// Writes the catalogue file from SQL text (several statements allowed).
inline bool writeCatalogueSql(const QString &path, const QString &sql, QString *error = nullptr)
{
    return detail::withDatabase(path, error, [&sql](QSqlDatabase &db, QString *err) {
        for (const QString &statement : splitStatements(sql)) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                return detail::fail(err, query.lastError().text() + QStringLiteral(": ") + statement);
        }
        return true;
    });
}

inline bool insertCameras(QSqlDatabase &db, const QVector<CameraItem> &cameras, QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO CameraParametersTable VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (const CameraItem &c : cameras) {
        const QVariantList values{c.id, c.model, c.shapeId, c.shape, c.viewType ? 1 : 0,
                                  c.cameraType, c.sensorSize, c.sensorWidth, c.sensorLength,
                                  c.pixelSize, c.resolution, c.hPixel, c.vPixel,
                                  c.description, c.cameraPic, // description comes first in the table
                                  c.supportiveLens, c.sensorSize2, c.sensorWidth2, c.sensorLength2,
                                  c.pixelSize2, c.resolution2, c.hPixel2, c.vPixel2, c.minDistance};
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!detail::exec(query, error))
            return false;
    }
    return true;
}

inline bool insertLenses(QSqlDatabase &db, const QVector<LensItem> &lenses, QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO LensParametersTable VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    for (const LensItem &l : lenses) {
        // LensType is an integer column: a numeric text is stored as a number.
        const QVariantList values{l.id, l.model, l.lensType, l.minFocal, l.maxFocal,
                                  l.hFovMinFocal, l.hFovMaxFocal, l.vFovMinFocal, l.vFovMaxFocal,
                                  l.minFocusingDistance, l.lensDescription};
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!detail::exec(query, error))
            return false;
    }
    return true;
}

// Writes a catalogue file with both tables holding the given records.
inline bool writeCatalogue(const QString &path, const QVector<CameraItem> &cameras,
                           const QVector<LensItem> &lenses, QString *error = nullptr)
{
    return detail::withDatabase(path, error, [&](QSqlDatabase &db, QString *err) {
        QSqlQuery create(db);
        if (!create.exec(cameraTableSql()) || !create.exec(lensTableSql()))
            return detail::fail(err, create.lastError().text());
        return insertCameras(db, cameras, err) && insertLenses(db, lenses, err);
    });
}

// Writes "Setup.xml" in the shape the program ships: the map choice first,
// then the language under Translator/Value.
inline bool writeSetup(const QString &folder, const QString &translatorValue)
{
    QFile file(QDir(folder).filePath(QStringLiteral("Setup.xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<Setup>\n"
                                        "    <Map>\n        <Value>1</Value>\n    </Map>\n"
                                        "    <Translator>\n        <Value>%1</Value>\n    </Translator>\n"
                                        "</Setup>\n")
                             .arg(translatorValue.toHtmlEscaped());
    return file.write(text.toUtf8()) > 0;
}

// A camera with the members tests usually care about; the rest stay default.
inline CameraItem camera(int id, const QString &model, int shapeId, int hPixel, int vPixel,
                         const QString &supportiveLens = QString())
{
    CameraItem item;
    item.id = id;
    item.model = model;
    item.shapeId = shapeId;
    item.hPixel = hPixel;
    item.vPixel = vPixel;
    item.resolution = QStringLiteral("%1x%2").arg(hPixel).arg(vPixel);
    item.supportiveLens = supportiveLens;
    return item;
}

inline LensItem lens(int id, const QString &model, float minFocal, float maxFocal,
                     float hFovMin = 0, float hFovMax = 0, float vFovMin = 0, float vFovMax = 0)
{
    LensItem item =
        ModelRecords::lens(id, model, minFocal, maxFocal, hFovMin, hFovMax, vFovMin, vFovMax);
    item.lensType = QStringLiteral("1");
    return item;
}

// A temporary program folder. The target path is pointed at it by activate()
// and pointed back at the executable's folder when the object goes.
class ProgramFolder
{
public:
    ProgramFolder() = default;
    ~ProgramFolder()
    {
        if (m_active)
            korrin::SetTargetPath(QString());
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool exists(const QString &name) const { return QFile::exists(filePath(name)); }

    bool writeSetup(const QString &translatorValue) const
    {
        return CatalogueFixture::writeSetup(path(), translatorValue);
    }
    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(content) == content.size();
    }
    bool writeCatalogue(const QString &fileName, const QVector<CameraItem> &cameras,
                        const QVector<LensItem> &lenses, QString *error = nullptr) const
    {
        return CatalogueFixture::writeCatalogue(filePath(fileName), cameras, lenses, error);
    }
    bool writeCatalogueSql(const QString &fileName, const QString &sql, QString *error = nullptr) const
    {
        return CatalogueFixture::writeCatalogueSql(filePath(fileName), sql, error);
    }

    void activate()
    {
        korrin::SetTargetPath(path());
        m_active = true;
    }

private:
    QTemporaryDir m_dir;
    bool m_active = false;
};

} // namespace CatalogueFixture
