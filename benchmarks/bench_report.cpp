#include "BenchMedian.h"
#include "CameraReport.h"
#include "ProjectGroups.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

// The PDF report of a 100-camera project with a side-view sized picture.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(100);
    QImage picture(800, 500, QImage::Format_ARGB32);
    picture.fill(QColor("#dfe8f2"));

    const int runs = 7;
    const double median = medianMilliseconds(runs, [&] {
        if (!CameraReport::write(folder.filePath(QStringLiteral("report.pdf")), groups, Metric, picture))
            qFatal("the report was not written");
    });
    std::printf("report of 100 cameras: %.0f ms (median of %d)\n", median, runs);
    return 0;
}
