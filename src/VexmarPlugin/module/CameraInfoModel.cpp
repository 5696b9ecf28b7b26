#include "CameraInfoModel.h"

#include "LensCalculator.h"

#include <QBrush>
#include <QColor>
#include <QMultiMap>
#include <QSet>

#include <cstdio>

namespace {

const char *const kColumnTitles[CameraInfoModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("CameraInfoModel", "Picture"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Model"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Shape"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Camera type"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Sensor size"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Resolution"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Focus"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Horizontal Fov(degree)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Vertical Fov(degree)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max detect distance(Man)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max recognition distance(Man)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max identification distance(Man)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max detect distance(Car)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max recognition distance(Car)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Max identification distance(Car)"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Camera description"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Support Lens"),
    QT_TRANSLATE_NOOP("CameraInfoModel", "Visible Light channel"),
};

const double kInchesPerMillimetre = 0.0393701;
const double kFeetPerMetre = 3.2808399;
const char *const kTextColor = "#666666";

QString f1(double value)
{
    return QString::number(value, 'f', 1);
}

QString g6(float value)
{
    return QString::number(value, 'g', 6);
}

bool isFixedRange(float minFocal, float maxFocal)
{
    return maxFocal - 0.0001 < minFocal && minFocal < maxFocal + 0.0001;
}

} // namespace

CameraInfoModel::CameraInfoModel(QObject *parent)
    : QStandardItemModel(parent)
{
    initHeader();
}

CameraInfoModel::~CameraInfoModel() = default;

void CameraInfoModel::initHeader()
{
    insertColumns(0, ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        setHeaderData(column, Qt::Horizontal, tr(kColumnTitles[column]), Qt::DisplayRole);
    for (int column = 0; column < ColumnCount; ++column)
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                      Qt::TextAlignmentRole);
}

void CameraInfoModel::setHeaderUnit(MeasureSystem measureSystem)
{
    const bool metric = measureSystem == Metric;
    const QString lengthSuffix = metric ? tr("(m)") : tr("(ft)");
    const QString focalSuffix = metric ? tr("(mm)") : tr("(in)");

    setHeaderData(FocusColumn, Qt::Horizontal, tr("Focus") + focalSuffix, Qt::DisplayRole);
    for (int column = ManDetectColumn; column <= CarIdentificationColumn; ++column)
        setHeaderData(column, Qt::Horizontal, tr(kColumnTitles[column]) + lengthSuffix,
                      Qt::DisplayRole);
}

void CameraInfoModel::changeMeasureSystem(MeasureSystem measureSystem)
{
    if (measureSystem == m_measureSystem)
        return;

    const bool oldMetric = m_measureSystem == Metric;
    const bool newMetric = measureSystem == Metric;
    const QString oldLength = oldMetric ? tr("(m)") : tr("(ft)");
    const QString newLength = newMetric ? tr("(m)") : tr("(ft)");
    const QString oldFocal = oldMetric ? tr("(mm)") : tr("(in)");
    const QString newFocal = newMetric ? tr("(mm)") : tr("(in)");

    QString focusHeader = headerData(FocusColumn, Qt::Horizontal).toString();
    setHeaderData(FocusColumn, Qt::Horizontal, focusHeader.replace(oldFocal, newFocal));
    for (int column = ManDetectColumn; column <= CarIdentificationColumn; ++column) {
        QString header = headerData(column, Qt::Horizontal).toString();
        setHeaderData(column, Qt::Horizontal, header.replace(oldLength, newLength));
    }

    for (int row = 0; row < rowCount(); ++row)
        renderRowAgain(row, measureSystem);

    m_measureSystem = measureSystem;
}

void CameraInfoModel::setCameraAndLensItems(QVector<CameraItem> cameraItems,
                                            QVector<LensItem> lensItems)
{
    m_cameraItems = cameraItems;
    m_lensItems = lensItems;
    m_firstLensById.clear();
    for (int i = 0; i < m_lensItems.size(); ++i) {
        if (!m_firstLensById.contains(m_lensItems.at(i).id))
            m_firstLensById.insert(m_lensItems.at(i).id, i);
    }

    if (rowCount() > 0)
        removeRows(0, rowCount());

    // values() of a multi-map gives the cameras of one name from the last
    // inserted to the first, which fixes the numbering of shared names.
    QMultiMap<QString, CameraItem> camerasByModel;
    QSet<QString> models;
    for (const CameraItem &camera : qAsConst(m_cameraItems)) {
        camerasByModel.insert(camera.model, camera);
        models.insert(camera.model);
    }

    for (const QString &model : qAsConst(models)) {
        const QList<CameraItem> cameras = camerasByModel.values(model);
        if (cameras.size() == 1) {
            addCameraItem(cameras.first(), model);
            continue;
        }
        for (int n = 0; n < cameras.size(); ++n) {
            CameraItem numbered = cameras.at(n);
            numbered.model = model + "(" + QString::number(n + 1) + ")";
            addCameraItem(numbered, model);
        }
    }
}

void CameraInfoModel::addCameraItem(CameraItem cameraItem)
{
    const QString catalogueModel = cameraItem.model;
    addCameraItem(cameraItem, catalogueModel);
}

void CameraInfoModel::addCameraItem(CameraItem cameraItem, const QString &catalogueModel)
{
    const CameraItem &camera = cameraItem;
    const MeasureSystem ms = m_measureSystem;
    const bool metric = ms == Metric;

    QList<QStandardItem *> row;
    row.reserve(ColumnCount);
    const QBrush foreground{QColor(kTextColor)};
    for (int column = 0; column < ColumnCount; ++column) {
        auto *item = new QStandardItem;
        item->setForeground(foreground);
        row.append(item);
    }

    row[PictureColumn]->setData(camera.cameraPic, RoleA);
    row[PictureColumn]->setData(camera.shapeId, RoleB);
    row[PictureColumn]->setData(camera.cameraType, RoleC);

    row[ShapeColumn]->setText(shapeText(camera.shapeId));
    row[ShapeColumn]->setData(camera.shapeId, RoleA);
    row[CameraTypeColumn]->setText(camera.cameraType == 1 ? tr("IPC") : tr("Analog Camera"));
    row[SensorSizeColumn]->setText(camera.sensorSize);
    row[ResolutionColumn]->setText(camera.resolution);

    const QVector<LensItem> lenses = supportedLenses(camera.supportiveLens);
    QStringList lensModels;
    lensModels.reserve(lenses.size());
    for (const LensItem &lens : lenses)
        lensModels.append(lens.model);
    const QString lensNames = lensModels.join("\n");

    // A camera whose lenses are all unknown to the catalogue keeps its plain
    // name and empty lens columns rather than reading a lens it does not have.
    QString modelText = camera.model;
    QString modelBase = camera.model;
    if (camera.shapeId != BoltCamera && !lenses.isEmpty()) {
        const LensItem &first = lenses.first();
        QString lensText;
        QString replacement;
        if (first.minFocal == first.maxFocal) {
            lensText = "(" + f1(first.minFocal) + ")";
            replacement = metric ? "(" + f1(first.minFocal) + "mm)"
                                 : "(" + f1(first.minFocal * kInchesPerMillimetre) + "in)";
        } else {
            lensText = "(" + f1(first.minFocal) + "-" + f1(first.maxFocal) + ")";
            replacement = metric ? "(" + f1(first.minFocal) + "-" + f1(first.maxFocal) + "mm)"
                                 : "(" + f1(first.minFocal * kInchesPerMillimetre) + "-"
                                       + f1(first.maxFocal * kInchesPerMillimetre) + "in)";
        }
        modelText.replace(lensText, replacement);
        modelBase.remove(lensText);
    }
    row[ModelColumn]->setText(modelText);
    row[ModelColumn]->setData(catalogueModel, RoleA);
    row[ModelColumn]->setData(modelBase, RoleB);

    if (camera.shapeId == ThermalCamera) {
        fillThermalColumns(row, camera, lenses);
        row[SupportLensColumn]->setData(camera.supportiveLens, RoleA);
    } else {
        if (camera.shapeId != BoltCamera && !lenses.isEmpty())
            fillFocusColumns(row, lenses.first(), ms);
        row[DescriptionColumn]->setText(camera.description);
        row[DescriptionColumn]->setToolTip(descriptionToolTip(camera.description));
        row[SupportLensColumn]->setData(camera.supportiveLens, RoleA);
        row[SupportLensColumn]->setData(lensNames, RoleB);
        row[SupportLensColumn]->setData(QVariant::fromValue(lenses), RoleC);
    }

    appendRow(row);
}

void CameraInfoModel::fillFocusColumns(QList<QStandardItem *> &row, const LensItem &lens,
                                       MeasureSystem measureSystem) const
{
    if (lens.minFocal == lens.maxFocal) {
        row[FocusColumn]->setText(focalText(lens.minFocal, measureSystem));
        row[FocusColumn]->setData(g6(lens.minFocal), RoleA);
        row[FocusColumn]->setData(g6(lens.minFocal), RoleB);
        row[HorizontalFovColumn]->setText(f1(lens.hFovMinFocal));
        row[VerticalFovColumn]->setText(f1(lens.vFovMinFocal));
        return;
    }
    row[FocusColumn]->setText(focalText(lens.minFocal, measureSystem) + tr("-")
                              + focalText(lens.maxFocal, measureSystem));
    row[FocusColumn]->setData(g6(lens.minFocal), RoleA);
    row[FocusColumn]->setData(g6(lens.maxFocal), RoleB);
    // The angle range reads from the narrower to the wider view.
    row[HorizontalFovColumn]->setText(f1(lens.hFovMaxFocal) + tr("-") + f1(lens.hFovMinFocal));
    row[VerticalFovColumn]->setText(f1(lens.vFovMaxFocal) + tr("-") + f1(lens.vFovMinFocal));
}

void CameraInfoModel::fillThermalColumns(QList<QStandardItem *> &row, const CameraItem &camera,
                                         const QVector<LensItem> &lenses) const
{
    const MeasureSystem ms = m_measureSystem;
    const bool metric = ms == Metric;

    // The thermal channel: the only lens, or else the first "Thermal Lens".
    const LensItem *thermal = nullptr;
    if (lenses.size() == 1) {
        thermal = &lenses.first();
        fillFocusColumns(row, *thermal, ms);
    } else {
        for (const LensItem &lens : lenses) {
            if (lens.model.contains("Thermal Lens")) {
                thermal = &lens;
                break;
            }
        }
        if (thermal) {
            if (formatNumber(thermal->maxFocal, 1) == formatNumber(thermal->minFocal, 1)) {
                row[FocusColumn]->setText(focalText(thermal->minFocal, ms));
                row[FocusColumn]->setData(thermal->minFocal, RoleA);
                row[FocusColumn]->setData(thermal->minFocal, RoleB);
                row[HorizontalFovColumn]->setText(f1(thermal->hFovMinFocal));
                row[VerticalFovColumn]->setText(f1(thermal->vFovMinFocal));
            } else {
                fillFocusColumns(row, *thermal, ms);
            }
        }
    }

    if (thermal) {
        LensCalculator calculator;
        const float focal = thermal->maxFocal;
        const float pixelSize = camera.pixelSize;
        const float distances[] = {
            calculator.manDetectionMaxDistance(focal, pixelSize),
            calculator.manRecognitionMaxDistance(focal, pixelSize),
            calculator.manIdentificationMaxDistance(focal, pixelSize),
            calculator.carDetectionMaxDistance(focal, pixelSize),
            calculator.carRecognitionMaxDistance(focal, pixelSize),
            calculator.carIdentificationMaxDistance(focal, pixelSize),
        };
        for (int i = 0; i < 6; ++i) {
            row[ManDetectColumn + i]->setText(distanceText(distances[i], ms));
            row[ManDetectColumn + i]->setData(distances[i], RoleA);
        }
    }

    // The visible-light channel: the last "Common Lens" of the list wins.
    QString summary;
    float visibleMin = 0;
    float visibleMax = 0;
    for (const LensItem &lens : lenses) {
        if (!lens.model.contains("Common Lens"))
            continue;
        const QString unit = metric ? tr("mm") : tr("in");
        const double factor = metric ? 1.0 : kInchesPerMillimetre;
        summary = tr("Resolution: ") + camera.resolution2 + "\n" + tr("Focus: ");
        if (lens.minFocal == lens.maxFocal) {
            summary += f1(lens.minFocal * factor) + unit;
            visibleMin = lens.minFocal;
            visibleMax = lens.minFocal;
        } else {
            summary += f1(lens.minFocal * factor) + tr(" - ") + f1(lens.maxFocal * factor) + unit;
            visibleMin = lens.minFocal;
            visibleMax = lens.maxFocal;
        }
    }
    row[VisibleLightColumn]->setText(summary);
    row[VisibleLightColumn]->setData(visibleMin, RoleA);
    row[VisibleLightColumn]->setData(visibleMax, RoleB);
    row[VisibleLightColumn]->setData(camera.resolution2, RoleC);
}

void CameraInfoModel::renderRowAgain(int row, MeasureSystem measureSystem)
{
    const bool metric = measureSystem == Metric;
    const int shapeId = item(row, ShapeColumn)->data(RoleA).toInt();
    if (shapeId == BoltCamera)
        return;

    auto focalUnitText = [&](float minFocal, float maxFocal) {
        if (isFixedRange(minFocal, maxFocal))
            return focalText(minFocal, measureSystem);
        return focalText(minFocal, measureSystem) + tr("-") + focalText(maxFocal, measureSystem);
    };

    QStandardItem *focus = item(row, FocusColumn);
    const bool hasFocus = focus->data(RoleA).isValid();
    const float minFocal = focus->data(RoleA).toFloat();
    const float maxFocal = focus->data(RoleB).toFloat();
    if (hasFocus)
        focus->setText(focalUnitText(minFocal, maxFocal));

    auto lensSuffix = [&](float low, float high) {
        const QString unit = metric ? QStringLiteral("mm)") : QStringLiteral("in)");
        if (isFixedRange(low, high))
            return "(" + focalText(low, measureSystem) + unit;
        return "(" + focalText(low, measureSystem) + "-" + focalText(high, measureSystem) + unit;
    };

    QStandardItem *model = item(row, ModelColumn);
    const QString base = model->data(RoleB).toString();

    if (shapeId != ThermalCamera) {
        if (model->text() != base && hasFocus)
            model->setText(base + lensSuffix(minFocal, maxFocal));
        return;
    }

    for (int column = ManDetectColumn; column <= CarIdentificationColumn; ++column) {
        QStandardItem *cell = item(row, column);
        if (cell->data(RoleA).isValid())
            cell->setText(distanceText(cell->data(RoleA).toFloat(), measureSystem));
    }

    QStandardItem *visible = item(row, VisibleLightColumn);
    const float visibleMin = visible->data(RoleA).toFloat();
    const float visibleMax = visible->data(RoleB).toFloat();
    if (visibleMin > 0.0001 && visibleMax > 0.0001) {
        const QString suffix = metric ? tr("(mm)") : tr("(in)");
        QString summary = tr("Resolution: ") + visible->data(RoleC).toString() + "\n"
                          + tr("Focus: ") + focalText(visibleMin, measureSystem);
        if (!isFixedRange(visibleMin, visibleMax))
            summary += "-" + focalText(visibleMax, measureSystem);
        visible->setText(summary + suffix);
    }

    // The name's lens text came from the first supported lens, which for a
    // thermal camera need not be the lens of column 6: render it from that lens.
    if (model->text() != base) {
        const QVector<LensItem> lenses =
            supportedLenses(item(row, SupportLensColumn)->data(RoleA).toString());
        if (!lenses.isEmpty()) {
            model->setText(base + lensSuffix(lenses.first().minFocal, lenses.first().maxFocal));
        }
    }
}

void CameraInfoModel::sort(int column, Qt::SortOrder order)
{
    QStandardItemModel::sort(column, order);
}

QVector<LensItem> CameraInfoModel::supportedLenses(const QString &supportiveLens) const
{
    QVector<LensItem> lenses;
    const QStringList parts = supportiveLens.split(";", Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const auto found = m_firstLensById.constFind(part.toInt());
        if (found != m_firstLensById.constEnd())
            lenses.append(m_lensItems.at(found.value()));
    }
    return lenses;
}

QString CameraInfoModel::focalText(float millimetres, MeasureSystem measureSystem) const
{
    if (measureSystem == Metric)
        return f1(millimetres);
    return f1(millimetres * kInchesPerMillimetre);
}

QString CameraInfoModel::distanceText(float metres, MeasureSystem measureSystem) const
{
    if (measureSystem == Metric)
        return f1(metres);
    return f1(metres * kFeetPerMetre);
}

QString CameraInfoModel::formatNumber(float value, int decimals)
{
    char format[100];
    std::snprintf(format, sizeof format, "%%0.%df", qBound(0, decimals, 30));
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, format, double(value));
    return QString::fromLatin1(buffer);
}

QString CameraInfoModel::shapeText(int shapeId)
{
    switch (shapeId) {
    case BoltCamera:
        return tr("Bolt Camera");
    case FishEyeCamera:
        return tr("Fish Eye Camera");
    case EagleEyeCamera:
        return tr("Eagle Eye Camera");
    case ThermalCamera:
        return tr("Thermal Camera");
    default:
        // Dome cameras list as common ones in the catalogue tables.
        return tr("Common Camera");
    }
}

QString CameraInfoModel::descriptionToolTip(const QString &description)
{
    // Commas break the tooltip into lines, except inside the first
    // parenthesised part, whose commas become spaces.
    QString parenthesised;
    const QRegExp parenthesis("[()]");
    const int open = description.indexOf(parenthesis);
    if (open >= 0) {
        const int close = description.indexOf(parenthesis, open + 1);
        parenthesised = close >= 0 ? description.mid(open + 1, close - open - 1)
                                   : description.mid(open + 1);
    }

    QString text = description;
    if (!parenthesised.isEmpty()) {
        QString joined = parenthesised;
        joined.replace(",", " ");
        text.replace(parenthesised, joined);
    }
    return text.split(",", Qt::KeepEmptyParts).join("\n");
}
