#pragma once

#include "VexmarStruct.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

class QPrinter;

// The PDF report of a project (a picture, then one table row per camera) and
// the one-page picture PDF of the side view.
namespace CameraReport {

// The report as HTML; every text taken from the project is escaped.
QString reportHtml(const QVector<CameraAndLensGroup> &groups, MeasureSystem measureSystem,
                   const QString &pictureSource, const QSize &pictureSize);

// The seven cells of one camera's row, as HTML.
QStringList rowCells(int position, const CameraAndLensGroup &group, MeasureSystem measureSystem);

// A4 in landscape proportions, PDF to filePath.
void setUpPrinter(QPrinter &printer, const QString &filePath);

// Writes the report; false when the PDF could not be written.
bool write(const QString &filePath, const QVector<CameraAndLensGroup> &groups,
           MeasureSystem measureSystem, const QImage &picture);

// Writes the picture alone on one page; false when it could not be written
// (an empty picture gives nothing to scale, so nothing is written).
bool writePicture(const QString &filePath, const QImage &picture);

} // namespace CameraReport
