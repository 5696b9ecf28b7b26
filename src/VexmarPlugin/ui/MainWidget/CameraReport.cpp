#include "CameraReport.h"

#include "FocalLengthText.h"
#include "WholeSaveFile.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace CameraReport {

namespace {

// Pictures for the report are made at 300 dots an inch.
const double kPrintDotsPerMillimetre = 300 / 25.4;

QString tr(const char *text)
{
    return QCoreApplication::translate("VexmarTool", text);
}

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

// A text from the project on one line of a cell, its blanks and line breaks
// run together.
QString plain(const QString &text)
{
    return text.simplified();
}

struct Units
{
    float length;
    QString lengthUnit;
    float focal;
    QString focalUnit;
    MeasureSystem system;

    // Decimals of a focal length that shows metricDecimals in millimetres.
    int focalDecimals(int metricDecimals) const
    {
        return FocalLengthText::decimals(system, metricDecimals);
    }
};

Units unitsFor(MeasureSystem measureSystem)
{
    if (measureSystem == Metric)
        return {1.0f, tr("m"), 1.0f, tr("mm"), Metric};
    return {3.2808399f, tr("ft"), float(FocalLengthText::kInchesPerMillimetre), tr("in"), British};
}

QString cameraTypeText(int shapeId)
{
    switch (shapeId) {
    case CommonCamera:
        return tr("Common Camera");
    case BoltCamera:
        return tr("Bolt Camera");
    case FishEyeCamera:
        return tr("Fish eye");
    case EagleEyeCamera:
        return tr("Eagle eye");
    case ThermalCamera:
        return tr("Thermal Camera");
    case DomeCamera:
        return tr("Dome");
    default:
        return QString();
    }
}

QStringList cameraCell(const CameraItem &camera)
{
    QStringList cell{plain(camera.shape)};
    if (!camera.resolution.isEmpty())
        cell << tr("Resolution: ") + plain(camera.resolution);
    if (!camera.sensorSize.isEmpty())
        cell << tr("Sensor size: ") + plain(camera.sensorSize);
    if (!camera.description.isEmpty())
        cell << tr("Camera description: ") << plain(camera.description);
    return cell;
}

bool isFixedLens(const LensItem &lens)
{
    return lens.maxFocal + 0.0001f > lens.minFocal && lens.minFocal > lens.maxFocal - 0.0001f;
}

QStringList lensCell(const CameraAndLensGroup &group, const Units &units)
{
    const CustomizedLensItem &chosen = group.lensItem;
    const LensItem &lens = chosen.lens;
    if (chosen.lensModel.isEmpty()) {
        return {tr("Focus length: ") + fixed(chosen.customizedFocalLength * units.focal, units.focalDecimals(1))
                    + units.focalUnit,
                tr("HFov: ") + fixed(chosen.customizedHorizontalFov, 2),
                tr("VFov: ") + fixed(chosen.customizedVerticalFov, 2)};
    }
    QStringList cell;
    if (group.cameraItem.shapeId == BoltCamera)
        cell << tr("Lens Model: ") + plain(chosen.lensModel);
    if (isFixedLens(lens)) {
        cell << tr("Focus length: ") + fixed(lens.minFocal * units.focal, units.focalDecimals(2)) + units.focalUnit
             << tr("HFov: ") + fixed(lens.hFovMinFocal, 2)
             << tr("VFov: ") + fixed(lens.vFovMinFocal, 2);
    } else {
        const int decimals = units.focalDecimals(1);
        cell << tr("Focus length: ") + fixed(lens.minFocal * units.focal, decimals) + QStringLiteral("-")
                    + fixed(lens.maxFocal * units.focal, decimals) + units.focalUnit
             << tr("HFov: ") + fixed(lens.hFovMaxFocal, 2) + QStringLiteral("-") + fixed(lens.hFovMinFocal, 2)
             << tr("VFov: ") + fixed(lens.vFovMaxFocal, 2) + QStringLiteral("-") + fixed(lens.vFovMinFocal, 2);
    }
    if (group.cameraItem.shapeId == ThermalCamera)
        cell << tr("Min. focusing distance: ") + fixed(group.cameraItem.minDistance * units.length, 1)
                    + units.lengthUnit;
    return cell;
}

// The panel works out no tilt and no width for a fish-eye camera and hides
// both: a stored width is left from the camera shown before (the tilt is a
// bare 0), so neither line is the camera's own.
bool showsTiltAndWidth(const CameraItem &camera)
{
    return camera.shapeId != FishEyeCamera;
}

QStringList installationCell(const CameraAndLensGroup &group, const Units &units)
{
    QStringList cell{tr("Height: ") + fixed(group.installationParameter.height * units.length, 1) + units.lengthUnit};
    if (showsTiltAndWidth(group.cameraItem))
        cell << tr("Tilt: ") + fixed(group.installationParameter.tilt, 1);
    cell << tr("Customized focus: ")
                + fixed(group.lensItem.customizedFocalLength * units.focal, units.focalDecimals(1)) + units.focalUnit;
    return cell;
}

QStringList fieldOfViewCell(const CameraAndLensGroup &group, const Units &units)
{
    const FieldOfViewParameter &view = group.fieldOfViewParameter;
    auto length = [&](float value) { return fixed(value * units.length, 1) + units.lengthUnit; };
    QStringList cell{tr("Distance: ") + length(view.objectDistance), tr("Height: ") + length(view.objectHeight)};
    if (showsTiltAndWidth(group.cameraItem))
        cell << tr("Width: ") + length(view.objectWidth);
    if (group.cameraItem.shapeId != ThermalCamera)
        return cell;
    auto size = [&](float width, float height) {
        return fixed(width * units.length, 1) + tr("x") + length(height);
    };
    cell << tr("Fire point size: ") + size(view.firePointWidth, view.firePointHeight)
         << tr("Max distance(fire point): ") + length(view.firePointMaxDistance)
         << tr("Invasion range size: ") + size(view.invasionRangeWidth, view.invasionRangeHeight)
         << tr("Max distance(invasion range): ") + length(view.invasionRangeMaxDistance)
         << tr("Foreign object size: ") + size(view.foreignObjectWidth, view.foreignObjectHeight)
         << tr("Max distance(foreign object): ") + length(view.foreignObjectMaxDistance);
    return cell;
}

// The report's page: A4 in landscape proportions with even margins, so the
// table centred in the printable area is centred on the sheet.
QPageLayout reportLayout()
{
    return QPageLayout(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace

ReportTablePainter::Row rowCells(const CameraAndLensGroup &group, MeasureSystem measureSystem)
{
    const Units units = unitsFor(measureSystem);
    const QString kind = cameraTypeText(group.cameraItem.shapeId);
    // The number the camera list and the map label the camera with, so a
    // row is matched to its marker on the report's map picture.
    return {{QString::number(group.groupNo)},
            kind.isEmpty() ? QStringList() : QStringList{kind},
            {plain(group.cameraItem.model)},
            cameraCell(group.cameraItem),
            lensCell(group, units),
            installationCell(group, units),
            fieldOfViewCell(group, units)};
}

ReportTablePainter::Row headerCells()
{
    return {{tr("ID")}, {tr("CameraType")}, {tr("Camera Model")}, {tr("Camera Information")},
            {tr("Lens Information")}, {tr("Installation Information")}, {tr("Field of view")}};
}

QSize printPictureSize()
{
    const QSizeF area = ReportTablePainter::pictureArea(reportLayout().paintRect(QPageLayout::Millimeter).size());
    return QSize(qRound(area.width() * kPrintDotsPerMillimetre), qRound(area.height() * kPrintDotsPerMillimetre));
}

void setUpPrinter(QPrinter &printer, const QString &filePath)
{
    printer.setFullPage(false);
    printer.setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(),
                                  QPageSize::ExactMatch));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(filePath);
}

Outcome write(const QString &filePath, const QVector<CameraAndLensGroup> &groups,
              MeasureSystem measureSystem, const QImage &picture, const Progress &progress, QString *reason)
{
    const int total = groups.size();
    auto goOn = [&](int done) { return !progress || progress(done, total); };
    if (!goOn(0))
        return Outcome::Cancelled;
    // Written aside and put in place at the end: a cancelled or failed report
    // leaves no file behind and an earlier file as it was.
    korrin::WholeSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        file.cancel(reason);
        return Outcome::Failed;
    }
    QPdfWriter writer(&file);
    writer.setPageLayout(reportLayout());
    writer.setTitle(tr("Devices"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        file.cancel(reason);
        return Outcome::Failed;
    }

    QVector<ReportTablePainter::Row> rows;
    rows.reserve(total);
    for (int i = 0; i < total; ++i)
        rows.append(rowCells(groups.at(i), measureSystem));
    ReportTablePainter table(painter, writer);
    int drawing = 0;
    // A long row is asked about while it is drawn too, so Cancel works inside it.
    table.setKeepGoing([&] { return goOn(drawing); });
    table.fitColumns(headerCells(), rows);
    table.drawPicture(picture);
    table.setTitle(tr("Devices"));
    for (int i = 0; i < total; ++i) {
        drawing = i;
        table.drawRow(rows.at(i));
        if (table.stopped() || !goOn(i + 1)) {
            painter.end();
            file.cancel();
            return Outcome::Cancelled;
        }
    }
    table.finish();
    const bool written = painter.end() ? file.commitWhole(reason) : file.cancel(reason);
    return written ? Outcome::Written : Outcome::Failed;
}

bool writePicture(const QString &filePath, const QImage &picture, QString *reason)
{
    if (picture.isNull() || picture.width() <= 0)
        return false;
    // The printer's page, margins and resolution, written aside and put in
    // place at the end like the report, so a failed write leaves an earlier
    // file as it was and says why.
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, filePath);
    korrin::WholeSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return file.cancel(reason);
    QPdfWriter writer(&file);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return file.cancel(reason);
    // Whole-number scale, as wide as the page allows.
    const int scale = qMax(1, painter.viewport().width() / picture.width());
    painter.scale(scale, scale);
    painter.drawImage(0, 0, picture);
    return painter.end() ? file.commitWhole(reason) : file.cancel(reason);
}

} // namespace CameraReport
