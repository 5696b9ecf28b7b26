#pragma once

// Projects whose saved bytes are kept in tests/data/projects: every value
// fixed, identifiers included, so that the same project always gives the
// same file (the saved time aside, which the tests set).

#include "MapInformationStruct.h"
#include "ProjectGroups.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace FixtureProjects {

struct Project
{
    QVector<CameraAndLensGroup> groups;
    MapInformationStruct mapState;
};

const QString SavedTime = QStringLiteral("2026-12-17 10:00:00 Thu");

inline QStringList names()
{
    return {QStringLiteral("empty"), QStringLiteral("every-kind"), QStringLiteral("awkward-texts")};
}

inline QString fixedId(int index)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(index, 12, 10, QLatin1Char('0'));
}

// A map state placing the cameras on one site, the records stored in reverse
// order so that a reader has to look positions up by identifier. The camera
// at index unplaced, if any, has no record.
inline MapInformationStruct positionsOf(const QVector<CameraAndLensGroup> &groups,
                                        const QString &showMode = QStringLiteral("1"), int unplaced = -1)
{
    MapInformationStruct state;
    state.mapType = QStringLiteral("1");
    state.showMode = showMode;
    state.zoomLevel = QStringLiteral("17");
    state.centerPointX = QStringLiteral("116.404");
    state.centerPointY = QStringLiteral("39.915");
    for (int i = groups.size() - 1; i >= 0; --i) {
        if (i == unplaced)
            continue;
        CameraMapInfo record;
        record.id = groups.at(i).id;
        record.cameraCenterPointX = QString::number(116.4 + i * 0.001, 'g', 6);
        record.cameraCenterPointY = QString::number(39.9 + i * 0.001, 'g', 6);
        record.rotationAngle = QString::number(i * 7 % 360);
        state.cameraMapInfos.append(record);
    }
    return state;
}

inline Project project(const QString &name)
{
    Project project;
    if (name == QLatin1String("every-kind")) {
        for (int i = 0; i < 6; ++i) {
            CameraAndLensGroup group = ProjectGroups::group(i);
            group.id = fixedId(i);
            project.groups.append(group);
        }
    } else if (name == QLatin1String("awkward-texts")) {
        CameraAndLensGroup group = ProjectGroups::group(5);
        group.id = fixedId(7);
        group.groupNo = -2147483647 - 1;
        group.cameraItem.model = QStringLiteral("bad") + QChar(0x1) + QStringLiteral("name") + QChar(0xFFFF)
                                 + QChar(0xFFFE) + QStringLiteral(" ]]> ' \" < > & \t end");
        group.cameraItem.description = QStringLiteral("crlf\r\nlone cr\r tab\t") + QString::fromUcs4(U"\U0001F600 東京");
        group.cameraItem.shape = QStringLiteral("   ");
        group.cameraItem.resolution.clear();
        group.cameraItem.sensorWidth = 1e-7f;
        group.cameraItem.sensorLength = -123456789.0f;
        group.lensItem.lensModel = QStringLiteral("\n");
        group.lensItem.lensType = QStringLiteral("&amp;");
        project.groups.append(group);
    }
    // Every camera but the second placed.
    project.mapState = positionsOf(project.groups, QStringLiteral("0"), 1);
    if (name == QLatin1String("awkward-texts")) {
        project.mapState.mapType = QStringLiteral("x");
        project.mapState.showMode = QStringLiteral("7");
        project.mapState.zoomLevel = QStringLiteral("<17>");
        project.mapState.centerPointX = QStringLiteral("a & b");
        project.mapState.centerPointY.clear();
        project.mapState.cameraMapInfos.last().rotationAngle = QStringLiteral("\"90\"");
    }
    return project;
}

} // namespace FixtureProjects
