#include "CameraReport.h"
#include "ProjectGroups.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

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

    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!CameraReport::write(folder.filePath(QStringLiteral("report.pdf")), groups, Metric, picture))
            qFatal("the report was not written");
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("report of 100 cameras: %.0f ms (median of %zu)\n", times[times.size() / 2], times.size());
    return 0;
}
