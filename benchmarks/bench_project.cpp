#include "BenchMedian.h"
#include "GenericDS.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

// Saving and opening a project of 100 cameras (the file work alone, without
// the map page's waits), against xmllint reading the same file as an anchor.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.vxp"));
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(100);
    const MapInformationStruct mapState;

    const double save = medianMilliseconds(31, [&] {
        korrin::GenericDS cameraList;
        korrin::GenericDS root = ProjectFile::createDocument(mapState, &cameraList);
        ProjectFile::appendCameraList(cameraList, groups, mapState);
        if (!ProjectFile::save(root, path))
            qFatal("the project was not written");
    });
    const double open = medianMilliseconds(31, [&] {
        korrin::GenericDS document;
        if (!document.loadXML(path) || !ProjectFile::isProjectDocument(document)
            || ProjectFile::read(document).groups.size() != 100)
            qFatal("the project did not read back");
    });
    std::printf("save, 100 cameras:          %.2f ms (median)\n", save);
    std::printf("open, 100 cameras:          %.2f ms (median)\n", open);
    std::printf("save + open:                %.2f ms\n", save + open);

    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        std::printf("xmllint is not installed: no anchor\n");
        return 0;
    }
    const double lint = medianMilliseconds(11, [&] {
        QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    });
    std::printf("xmllint --noout, same file: %.2f ms (median, a process start included)\n", lint);
    std::printf("ratio (save + open) / xmllint: %.2f\n", (save + open) / lint);
    return 0;
}
