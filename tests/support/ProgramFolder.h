#pragma once

// A temporary program folder that holds what the built program folder holds
// (catalogue, map pages, pictures, manual) through links, with a Setup.xml of
// the test's own choosing: "0" Google map, "1" Baidu map, anything else no map.

#include "MorvaneFunctions.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class ProgramFolder
{
public:
    explicit ProgramFolder(const QString &mapValue)
    {
        const QDir bin(QStringLiteral(QUORVEL_BIN_DIR));
        const QDir folder(m_folder.path());
        for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.compare(QStringLiteral("Setup.xml"), Qt::CaseInsensitive) != 0)
                QFile::link(bin.filePath(entry), folder.filePath(entry));
        }
        QFile setup(folder.filePath(QStringLiteral("Setup.xml")));
        if (setup.open(QIODevice::WriteOnly)) {
            setup.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Setup><Map><Value>" + mapValue.toUtf8()
                        + "</Value></Map><Translator><Value>0</Value></Translator></Setup>\n");
        }
        korrin::SetTargetPath(m_folder.path());
    }
    ~ProgramFolder() { korrin::SetTargetPath(QString()); }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

private:
    QTemporaryDir m_folder;
};
