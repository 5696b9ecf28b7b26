#include "BenchMedian.h"
#include "CameraReport.h"
#include "ProjectGroups.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

// Pages of a PDF written by Qt: one page object each.
static int pageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count("/Type /Page\n"));
}

// The PDF report of 1, 10, 100 and 1,000 cameras with a side-view sized
// picture: one line per size, so the growth with the camera count shows.
// Then one camera whose model is a megabyte without a break, beside the
// line of one ordinary camera.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QImage picture(800, 500, QImage::Format_ARGB32);
    picture.fill(QColor("#dfe8f2"));

    const int runs = 5;
    for (int cameras : {1, 10, 100, 1000}) {
        const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(cameras);
        const QString path = folder.filePath(QStringLiteral("report%1.pdf").arg(cameras));
        const double median = medianMilliseconds(runs, [&] {
            if (CameraReport::write(path, groups, Metric, picture) != CameraReport::Outcome::Written)
                qFatal("the report was not written");
        });
        std::printf("cameras=%d ms=%.0f\n", cameras, median);
        std::fflush(stdout);
    }

    const int megabytes = 1;
    QVector<CameraAndLensGroup> longText = ProjectGroups::groups(1);
    longText[0].cameraItem.model = QString(megabytes * 1024 * 1024, QLatin1Char('W'));
    const QString path = folder.filePath(QStringLiteral("longtext.pdf"));
    const double median = medianMilliseconds(3, [&] {
        if (CameraReport::write(path, longText, Metric, picture) != CameraReport::Outcome::Written)
            qFatal("the report was not written");
    });
    std::printf("long_text_mb=%d ms=%.0f pages=%d\n", megabytes, median, pageCount(path));
    return 0;
}
