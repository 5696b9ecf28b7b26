#include "CameraReport.h"

#include "FocalLengthText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace CameraReport {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("VexmarTool", text);
}

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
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

QString cameraCell(const CameraItem &camera)
{
    QString cell = escaped(camera.shape);
    if (!camera.resolution.isEmpty())
        cell += QStringLiteral("<br>") + tr("Resolution: ") + escaped(camera.resolution);
    if (!camera.sensorSize.isEmpty())
        cell += QStringLiteral("<br>") + tr("Sensor size: ") + escaped(camera.sensorSize);
    if (!camera.description.isEmpty())
        cell += QStringLiteral("<br>") + tr("Camera description: ") + QStringLiteral("<br>")
                + escaped(camera.description);
    return cell;
}

bool isFixedLens(const LensItem &lens)
{
    return lens.maxFocal + 0.0001f > lens.minFocal && lens.minFocal > lens.maxFocal - 0.0001f;
}

QString lensCell(const CameraAndLensGroup &group, const Units &units)
{
    const CustomizedLensItem &chosen = group.lensItem;
    const LensItem &lens = chosen.lens;
    const QString br = QStringLiteral("<br>");
    if (chosen.lensModel.isEmpty()) {
        return tr("Focus length: ")
               + fixed(chosen.customizedFocalLength * units.focal, units.focalDecimals(1)) + units.focalUnit
               + br + tr("HFov: ") + fixed(chosen.customizedHorizontalFov, 2)
               + br + tr("VFov: ") + fixed(chosen.customizedVerticalFov, 2);
    }
    QString cell;
    if (group.cameraItem.shapeId == BoltCamera)
        cell += tr("Lens Model: ") + escaped(chosen.lensModel) + br;
    if (isFixedLens(lens)) {
        cell += tr("Focus length: ") + fixed(lens.minFocal * units.focal, units.focalDecimals(2)) + units.focalUnit
                + br + tr("HFov: ") + fixed(lens.hFovMinFocal, 2)
                + br + tr("VFov: ") + fixed(lens.vFovMinFocal, 2);
    } else {
        cell += tr("Focus length: ") + fixed(lens.minFocal * units.focal, units.focalDecimals(1))
                + QStringLiteral("-") + fixed(lens.maxFocal * units.focal, units.focalDecimals(1)) + units.focalUnit
                + br + tr("HFov: ") + fixed(lens.hFovMaxFocal, 2) + QStringLiteral("-") + fixed(lens.hFovMinFocal, 2)
                + br + tr("VFov: ") + fixed(lens.vFovMaxFocal, 2) + QStringLiteral("-") + fixed(lens.vFovMinFocal, 2);
    }
    if (group.cameraItem.shapeId == ThermalCamera)
        cell += br + tr("Min. focusing distance: ") + fixed(group.cameraItem.minDistance * units.length, 1)
                + units.lengthUnit;
    return cell;
}

QString installationCell(const CameraAndLensGroup &group, const Units &units)
{
    const QString br = QStringLiteral("<br>");
    return tr("Height: ") + fixed(group.installationParameter.height * units.length, 1) + units.lengthUnit
           + br + tr("Tilt: ") + fixed(group.installationParameter.tilt, 1)
           + br + tr("Customized focus: ")
           + fixed(group.lensItem.customizedFocalLength * units.focal, units.focalDecimals(1))
           + units.focalUnit;
}

QString fieldOfViewCell(const CameraAndLensGroup &group, const Units &units)
{
    const FieldOfViewParameter &view = group.fieldOfViewParameter;
    const QString br = QStringLiteral("<br>");
    auto length = [&](float value) { return fixed(value * units.length, 1); };
    QString cell = tr("Distance: ") + length(view.objectDistance) + units.lengthUnit
                   + br + tr("Height: ") + length(view.objectHeight) + units.lengthUnit
                   + br + tr("Width: ") + length(view.objectWidth) + units.lengthUnit;
    if (group.cameraItem.shapeId != ThermalCamera)
        return cell;
    auto size = [&](float width, float height) {
        return length(width) + tr("x") + length(height) + units.lengthUnit;
    };
    cell += br + tr("Fire point size: ") + size(view.firePointWidth, view.firePointHeight)
            + br + tr("Max distance(fire point): ") + length(view.firePointMaxDistance) + units.lengthUnit
            + br + tr("Invasion range size: ") + size(view.invasionRangeWidth, view.invasionRangeHeight)
            + br + tr("Max distance(invasion range): ") + length(view.invasionRangeMaxDistance) + units.lengthUnit
            + br + tr("Foreign object size: ") + size(view.foreignObjectWidth, view.foreignObjectHeight)
            + br + tr("Max distance(foreign object): ") + length(view.foreignObjectMaxDistance) + units.lengthUnit;
    return cell;
}

QString tableRow(const QStringList &cells, const QString &rowAttributes)
{
    QString row = QStringLiteral("<tr %1>").arg(rowAttributes);
    for (const QString &cell : cells)
        row += QStringLiteral("<td><label>%1</label></td>").arg(cell);
    return row + QStringLiteral("</tr>");
}

// Printing reports nothing back: the file must be writable beforehand and
// hold a PDF afterwards.
bool canWrite(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (info.isDir())
        return false;
    const bool existed = info.exists();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    file.close();
    if (!existed)
        file.remove();
    return true;
}

bool isWrittenPdf(const QPrinter &printer, const QString &filePath)
{
    if (printer.printerState() == QPrinter::Error)
        return false;
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

QStringList rowCells(int position, const CameraAndLensGroup &group, MeasureSystem measureSystem)
{
    const Units units = unitsFor(measureSystem);
    return {QString::number(position),
            cameraTypeText(group.cameraItem.shapeId),
            escaped(group.cameraItem.model),
            cameraCell(group.cameraItem),
            lensCell(group, units),
            installationCell(group, units),
            fieldOfViewCell(group, units)};
}

QString reportHtml(const QVector<CameraAndLensGroup> &groups, MeasureSystem measureSystem,
                   const QString &pictureSource, const QSize &pictureSize)
{
    QString html = QStringLiteral("<h2 align=\"center\"></h2>"
                                  "<img align=\"center \" src=\"%1\" width=\"%2\" height=\"%3\"/><br>")
                       .arg(pictureSource.toHtmlEscaped())
                       .arg(pictureSize.width())
                       .arg(pictureSize.height());
    html += QStringLiteral("<div align='center'><table width=\"90%\" border=\"0\" bordercolor=\"#FBFBFB\" "
                           "cellspacing=\"0\" cellpadding=\"0\" id=\"FileTabletoo\" "
                           "style=\"border-collapse:collapse\">")
            + tableRow({QStringLiteral("<font size='+2' color='black'>%1</font>").arg(tr("Devices"))},
                       QStringLiteral("align=\"center\" style=\"background:#FBFBFB\""))
            + QStringLiteral("</table></div>");
    html += QStringLiteral("<div align='center'><table width=\"90%\" border=\"1\" bordercolor=\"#ABBDD1\" "
                           "cellspacing=\"0\" cellpadding=\"0\" id=\"FileTabletoo\" "
                           "style=\"border-collapse:collapse\">");
    html += tableRow({tr("ID"), tr("CameraType"), tr("Camera Model"), tr("Camera Information"),
                      tr("Lens Information"), tr("Installation Information"), tr("Field of view")},
                     QStringLiteral("align=\"center\" style=\"background:#D9D9D9\""));
    for (int i = 0; i < groups.size(); ++i)
        html += tableRow(rowCells(i + 1, groups.at(i), measureSystem), QStringLiteral("align=\"center\""));
    html += QStringLiteral("</table></div>");
    return html;
}

void setUpPrinter(QPrinter &printer, const QString &filePath)
{
    printer.setFullPage(false);
    printer.setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(),
                                  QPageSize::ExactMatch));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(filePath);
}

bool write(const QString &filePath, const QVector<CameraAndLensGroup> &groups,
           MeasureSystem measureSystem, const QImage &picture)
{
    if (!canWrite(filePath))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, filePath);

    // The picture goes through a private temporary folder: the program folder
    // may be read-only, and a user's own "temp.png" there stays untouched.
    QTemporaryDir pictureFolder;
    QString pictureSource;
    QSize pictureSize(0, 0);
    if (!picture.isNull() && pictureFolder.isValid()) {
        const QRectF paper = printer.paperRect(QPrinter::Point);
        const QPixmap scaled = QPixmap::fromImage(picture).scaled(
            int(paper.width()), int(paper.height()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QString picturePath = QDir(pictureFolder.path()).filePath(QStringLiteral("temp.png"));
        if (!scaled.isNull() && scaled.save(picturePath)) {
            pictureSource = QUrl::fromLocalFile(picturePath).toString();
            pictureSize = scaled.size();
        }
    }

    QTextEdit editor;
    editor.insertHtml(reportHtml(groups, measureSystem, pictureSource, pictureSize));
    editor.document()->print(&printer);
    return isWrittenPdf(printer, filePath);
}

bool writePicture(const QString &filePath, const QImage &picture)
{
    if (picture.isNull() || picture.width() <= 0 || !canWrite(filePath))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, filePath);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Whole-number scale, as wide as the page allows.
    const int scale = qMax(1, painter.viewport().width() / picture.width());
    painter.scale(scale, scale);
    painter.drawImage(0, 0, picture);
    painter.end();
    return isWrittenPdf(printer, filePath);
}

} // namespace CameraReport
