#pragma once

#include "ReportTablePainter.h"
#include "VexmarStruct.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QPrinter;

// The PDF report of a project (a picture, then one table row per camera) and
// the one-page picture PDF of the side view.
namespace CameraReport {

enum class Outcome { Written, Failed, Cancelled };

// Told how many of the total rows are drawn, from 0 on; answering false
// cancels the report.
using Progress = std::function<bool(int done, int total)>;

// The seven cells of one camera's row, each as its lines of text; the ID is
// the camera's group number.
ReportTablePainter::Row rowCells(const CameraAndLensGroup &group, MeasureSystem measureSystem);
ReportTablePainter::Row headerCells();

// The picture area of the report's first page in pixels at print
// resolution: a picture of this size prints sharp.
QSize printPictureSize();

// A4 in landscape proportions, PDF to filePath.
void setUpPrinter(QPrinter &printer, const QString &filePath);

// Writes the report. Failed when the PDF could not be written, the
// system's reason in reason when it is known; a cancelled or failed report
// leaves no new file (an earlier file stays as it was).
Outcome write(const QString &filePath, const QVector<CameraAndLensGroup> &groups,
              MeasureSystem measureSystem, const QImage &picture, const Progress &progress = Progress(),
              QString *reason = nullptr);

// Writes the picture alone on one page; false when it could not be written,
// as the report says why (an empty picture gives nothing to scale, so
// nothing is written).
bool writePicture(const QString &filePath, const QImage &picture, QString *reason = nullptr);

} // namespace CameraReport
