/*
 * Renders an added camera group once into a row of standard items, as text in the units in force
 * at that moment, with the unconverted values beside it in item roles. The constructor creates the
 * columns and plain titles; setMeasureSystem() then adds unit suffixes to the titles and sets the
 * units that lengthText() and focalText() use for later rows. Because rows are not rendered again,
 * the units have to be chosen before the groups are added.
 */
#include "CameraAndLensGroupModel.h"

#include "FocalLengthText.h"

#include <QBrush>
#include <QColor>

namespace {

// Indexed by column number, so the order has to follow the Column enum. The macro just marks the
// strings for extraction; they stay untranslated until tr() looks them up.
const char *const kColumnTitles[CameraAndLensGroupModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Picture"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Model"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Shape"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Sensor Size"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Resolution"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Focus length"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Horizontal Fov(degree)"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Vertical Fov(degree)"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Installation Height"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Tilt"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Distance"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Object Height"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Object Width"),
    QT_TRANSLATE_NOOP("CameraAndLensGroupModel", "Far Pixel Density"),
};

// What these roles hold depends on the column: the picture column uses three of them for picture,
// shape id and camera type, while the numeric columns keep their metric value in the first.
const int kRoleA = Qt::UserRole + 1;
const int kRoleB = Qt::UserRole + 2;
const int kRoleC = Qt::UserRole + 3;

QString lengthFormat(double value)
{
    return QString::number(value, 'f', 1);
}

// Up to six significant digits without trailing zeros: 90 reads "90" and 54.25 reads "54.25".
QString angleFormat(float value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

CameraAndLensGroupModel::CameraAndLensGroupModel(QObject *parent)
    : QStandardItemModel(parent)
{
    initHeader();
}

void CameraAndLensGroupModel::initHeader()
{
    // The columns must exist first: QStandardItemModel refuses header data for a section beyond
    // its column count.
    insertColumns(0, ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        setHeaderData(column, Qt::Horizontal, tr(kColumnTitles[column]), Qt::DisplayRole);
    for (int column = 0; column < ColumnCount; ++column)
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                      Qt::TextAlignmentRole);
}

void CameraAndLensGroupModel::setMeasureSystem(MeasureSystem measureSystem)
{
    const bool metric = measureSystem == Metric;
    const QString lengthSuffix = metric ? tr("(m)") : tr("(ft)");
    const QString focalSuffix = metric ? tr("(mm)") : tr("(in)");

    // Titles are built from the bare text and not from the current header, so repeated calls
    // replace the suffix instead of piling up a second one. The default edit role writes the
    // display text here.
    setHeaderData(FocusLengthColumn, Qt::Horizontal, tr("Focus length") + focalSuffix);
    const int lengthColumns[] = {InstallationHeightColumn, DistanceColumn, ObjectHeightColumn,
                                 ObjectWidthColumn};
    for (int column : lengthColumns)
        setHeaderData(column, Qt::Horizontal, tr(kColumnTitles[column]) + lengthSuffix);

    m_measureSystem = measureSystem;
}

void CameraAndLensGroupModel::addCameraAndLensGroup(CameraAndLensGroup group)
{
    const CameraItem &camera = group.cameraItem;
    const CustomizedLensItem &lens = group.lensItem;
    const InstallationParameter &installation = group.installationParameter;
    const FieldOfViewParameter &view = group.fieldOfViewParameter;

    // Taken before the loop, because the first setItem() at this row makes the model one row
    // longer. The model owns the items, and filling all the columns is what lets the item() calls
    // below be used without a null check.
    const int row = rowCount();
    const QBrush foreground{QColor("#666666")};
    for (int column = 0; column < ColumnCount; ++column) {
        auto *item = new QStandardItem;
        item->setForeground(foreground);
        setItem(row, column, item);
    }

    item(row, PictureColumn)->setData(camera.cameraPic, kRoleA);
    item(row, PictureColumn)->setData(camera.shapeId, kRoleB);
    item(row, PictureColumn)->setData(camera.cameraType, kRoleC);
    item(row, ModelColumn)->setText(camera.model);
    item(row, ShapeColumn)->setText(shapeText(camera.shapeId));
    item(row, ShapeColumn)->setData(camera.shapeId, kRoleA);
    item(row, SensorSizeColumn)->setText(camera.sensorSize);
    item(row, ResolutionColumn)->setText(camera.resolution);
    item(row, FocusLengthColumn)->setText(focalText(lens.customizedFocalLength));
    item(row, FocusLengthColumn)->setData(lens.customizedFocalLength, kRoleA);
    item(row, HorizontalFovColumn)->setText(angleFormat(lens.customizedHorizontalFov));
    item(row, VerticalFovColumn)->setText(angleFormat(lens.customizedVerticalFov));
    item(row, InstallationHeightColumn)->setText(lengthText(installation.height));
    item(row, InstallationHeightColumn)->setData(installation.height, kRoleA);
    // The panel works out no tilt and no width for a fish-eye camera: its
    // stored width is left from the camera shown before, so both cells stay
    // empty, as in the list's tooltip.
    const bool fishEye = camera.shapeId == FishEyeCamera;
    if (!fishEye)
        item(row, TiltColumn)->setText(lengthFormat(installation.tilt));

    // Lengths that follow one pattern: converted text for display, metres in the role. An entry
    // that is not shown gets neither, so a reader finds an invalid value there.
    const struct {
        int column;
        float metres;
        bool shown;
    } lengths[] = {{DistanceColumn, view.objectDistance, true},
                   {ObjectHeightColumn, view.objectHeight, true},
                   {ObjectWidthColumn, view.objectWidth, !fishEye}};
    for (const auto &length : lengths) {
        if (!length.shown)
            continue;
        item(row, length.column)->setText(lengthText(length.metres));
        item(row, length.column)->setData(length.metres, kRoleA);
    }
}

QString CameraAndLensGroupModel::shapeText(int shapeId)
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
        // Dome cameras list as common ones; column 0 keeps the real kind.
        return tr("Common Camera");
    }
}

QString CameraAndLensGroupModel::lengthText(float metres) const
{
    if (m_measureSystem == Metric)
        return lengthFormat(metres);
    // The stored value is in metres: 2.5 m gives 8.202 and reads "8.2".
    return lengthFormat(metres * 3.2808399);
}

QString CameraAndLensGroupModel::focalText(float millimetres) const
{
    return FocalLengthText::number(millimetres, m_measureSystem);
}
