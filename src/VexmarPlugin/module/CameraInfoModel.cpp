/*
 * Shows a camera and lens catalogue as a table whose rows hold indexes instead of strings. An
 * index of 0 or more points into m_texts, one of -2 or less into the lens text pool, and plain
 * camera fields are read from m_rowCameras. A filling runs startTexts(), buildRow() per camera,
 * then finishTexts(); a unit change renders the stored numbers again and compacts m_texts. Since
 * rows address cameras, lenses and texts by position, those lists may be replaced only together
 * with the rows, while sorting moves just the rows.
 */
#include "CameraInfoModel.h"

#include "FocalLengthText.h"
#include "LensCalculator.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Indexed by column number, so the order has to follow the column enum. The strings stay
// untranslated here, which lets setHeaderUnit() start again from the bare title.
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

const double kFeetPerMetre = 3.2808399;
const char *const kTextColor = "#666666";
const int kHeaderAlignment = int(Qt::AlignLeft | Qt::AlignVCenter);

// One fixed decimal: 4 reads "4.0". This matters beyond display, because buildRow() searches
// camera names for lens text formatted this way.
QString f1(double value)
{
    return QString::number(value, 'f', 1);
}

// Up to six significant digits without trailing zeros: 4 reads "4" and 2.8f reads "2.8".
// renderRowAgain() turns such texts back into numbers, so they must stay bare numbers without a
// unit.
QString g6(float value)
{
    return QString::number(value, 'g', 6);
}

// Equal within 0.0001: 4 and 4.00005 are one focal length, 4 and 4.1 are a range. A minimum larger
// than the maximum by more than the tolerance also counts as a range.
bool isFixedRange(float minFocal, float maxFocal)
{
    return maxFocal - 0.0001 < minFocal && minFocal < maxFocal + 0.0001;
}

} // namespace

CameraInfoModel::CameraInfoModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_foreground(QBrush(QColor(kTextColor)))
{
    // The shared texts are put in place even for an empty model, so that addCameraItem() works
    // before a catalogue has been set: buildRow() points at them without checking.
    prepareSharedTexts();
    startTexts(0);
    finishTexts();
    initHeader();
}

CameraInfoModel::~CameraInfoModel() = default;

void CameraInfoModel::initHeader()
{
    // Titles start without a unit, and no signal is sent; the constructor calls this before a view
    // can be attached.
    m_headerTitles.clear();
    for (int column = 0; column < ColumnCount; ++column)
        m_headerTitles.append(tr(kColumnTitles[column]));
}

void CameraInfoModel::prepareSharedTexts()
{
    // Must run before startTexts(), which copies these strings into m_texts. Fetching them again
    // on a new filling picks up the translation installed by then.
    for (int shapeId = 0; shapeId < 7; ++shapeId)
        m_shared.kinds[shapeId] = shapeText(shapeId);
    m_shared.ipc = tr("IPC");
    m_shared.analog = tr("Analog Camera");
    m_shared.dash = tr("-");
    m_shared.spacedDash = tr(" - ");
    m_shared.millimetres = tr("mm");
    m_shared.inches = tr("in");
    m_shared.resolution = tr("Resolution: ");
    m_shared.focus = tr("Focus: ");
}

void CameraInfoModel::resetLensTexts()
{
    // Marks the lens texts as not made, so lensTexts() formats them again on demand. The strings
    // in the pool are left alone when the size is unchanged, because existing rows may still point
    // at them.
    m_lensTexts.fill(LensTexts(), m_lensItems.size());
    m_lensTextPool.resize(size_t(m_lensItems.size()) * kLensTextSlots);
}

// A lens whose numbers are those of the lens at its place in the last
// catalogue keeps the texts made for it: a refill formats, stores and frees
// only what changed.
void CameraInfoModel::keepLensTexts(const QVector<LensItem> &oldLenses)
{
    // Still sharing one buffer proves the lists equal, which spares comparing the lenses one by
    // one.
    const bool sameList = oldLenses.isSharedWith(m_lensItems);
    // Limited by both lists, since only a lens that had an entry in the last catalogue has texts
    // to keep.
    const int kept = std::min(oldLenses.size(), m_lensTexts.size());
    QVector<LensTexts> texts(m_lensItems.size());
    for (int i = 0; i < std::min(kept, texts.size()); ++i) {
        if (sameList || sameLensNumbers(oldLenses.at(i), m_lensItems.at(i)))
            texts[i] = m_lensTexts.at(i);
    }
    m_lensTexts.swap(texts);
    // Kept entries stay valid because a slot's place depends only on the lens's position, which is
    // unchanged for them. Slots past the new catalogue are dropped.
    m_lensTextPool.resize(size_t(m_lensItems.size()) * kLensTextSlots);
}

// Stores the text in the lens's own block of the pool and returns its place as a negative index:
// place 0 gives -2, place 3 gives -5. That leaves -1 free to mean no text and 0 upwards for
// m_texts. Writing the same slot again keeps the index, so rows pointing at it need no update.
int CameraInfoModel::setLensText(int lensIndex, int slot, QString text)
{
    const size_t at = size_t(lensIndex) * kLensTextSlots + size_t(slot);
    m_lensTextPool[at] = std::move(text);
    return -int(at) - 2;
}

// Starts the texts over with the shared ones. The old texts stay until
// finishTexts(): a filling that makes the same text at the same place keeps
// the old one, so refilling with an unchanged catalogue neither frees nor
// stores texts one by one.
void CameraInfoModel::startTexts(int expected)
{
    // Only the write position goes back to the start. The 9 extra places are the seven camera
    // kinds and two camera types, which land at indexes 0 to 8; compactTexts() relies on that
    // order.
    m_textCount = 0;
    m_texts.reserve(size_t(expected) + 9);
    for (int shapeId = 0; shapeId < 7; ++shapeId)
        m_shared.kindTexts[shapeId] = addText(m_shared.kinds[shapeId]);
    m_shared.ipcText = addText(m_shared.ipc);
    m_shared.analogText = addText(m_shared.analog);
}

int CameraInfoModel::addText(QString text)
{
    // Below the old size the new text goes over the old one at this place; beyond it the list
    // grows. After finishTexts() both counts agree, so later additions append. Growing may move
    // the strings, which makes references obtained from text() unusable.
    if (m_textCount < m_texts.size()) {
        QString &old = m_texts[m_textCount];
        // The cheap tests come first: a shared buffer, then the length. Null is compared
        // separately because a null and an empty QString are equal to ==.
        const bool same = old.isSharedWith(text)
                          || (old.size() == text.size() && old.isNull() == text.isNull()
                              && old == text);
        if (!same)
            old = std::move(text);
    } else {
        m_texts.push_back(std::move(text));
    }
    return int(m_textCount++);
}

void CameraInfoModel::finishTexts()
{
    // Cuts off what is left of a longer earlier filling. Until then such leftovers lie past
    // m_textCount.
    m_texts.resize(m_textCount);
}

// Keeps only the texts some row still points at, in a fresh m_texts, so
// that switching units back and forth does not let it grow.
void CameraInfoModel::compactTexts()
{
    // The old strings are copied out first, since the new list is built in m_texts itself. For
    // each old index, moved holds the new one, or -1 while the text has not been carried over.
    std::vector<QString> old(m_texts.begin(), m_texts.begin() + std::ptrdiff_t(m_textCount));
    m_texts.clear();
    std::vector<int> moved(old.size(), -1);
    startTexts(int(m_rows.size()) * 4);
    // The nine shared texts are already in the new list, so their old indexes 0 to 8 are mapped up
    // front. Otherwise they would be added a second time.
    for (int shapeId = 0; shapeId < 7; ++shapeId)
        moved[size_t(shapeId)] = m_shared.kindTexts[shapeId];
    moved[7] = m_shared.ipcText;
    moved[8] = m_shared.analogText;
    const auto keep = [&](int &index) {
        // Negative indexes are either no text or a place in the lens pool, and compacting touches
        // neither.
        if (index < 0)
            return;
        // The first row that uses a text moves it; later rows find the new index in moved. Two
        // rows that shared one text therefore still share it.
        int &target = moved[size_t(index)];
        if (target < 0)
            target = addText(old[size_t(index)]);
        index = target;
    };
    for (Row &row : m_rows) {
        for (int &index : row.texts)
            keep(index);
        keep(row.catalogueModel);
        keep(row.modelBase);
        keep(row.minFocalText);
        keep(row.maxFocalText);
    }
    finishTexts();
}

// ---------------------------------------------------------------------------
// Headers

QVariant CameraInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The base class numbers vertical sections without knowing the row count, so a section
        // outside the rows is turned away here.
        if (section < 0 || section >= rowCount())
            return QVariant();
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_headerTitles.at(section);
    if (role == Qt::TextAlignmentRole)
        return kHeaderAlignment;
    return QVariant();
}

bool CameraInfoModel::setHeaderData(int section, Qt::Orientation orientation,
                                    const QVariant &value, int role)
{
    // Only horizontal titles can be replaced. Alignment is fixed in headerData(), and false tells
    // the caller that nothing was stored.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_headerTitles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void CameraInfoModel::setHeaderUnit(MeasureSystem measureSystem)
{
    const bool metric = measureSystem == Metric;
    const QString lengthSuffix = metric ? tr("(m)") : tr("(ft)");
    const QString focalSuffix = metric ? tr("(mm)") : tr("(in)");

    // Builds the titles from the untranslated list, so calling this twice does not add two
    // suffixes. It changes the headers alone: cell texts and m_measureSystem stay as they are.
    setHeaderData(FocusColumn, Qt::Horizontal, tr("Focus") + focalSuffix, Qt::DisplayRole);
    for (int column = ManDetectColumn; column <= CarIdentificationColumn; ++column)
        setHeaderData(column, Qt::Horizontal, tr(kColumnTitles[column]) + lengthSuffix,
                      Qt::DisplayRole);
}

void CameraInfoModel::changeMeasureSystem(MeasureSystem measureSystem)
{
    // Without this return, an unchanged unit would still render the rows again and tell views that
    // the whole table had changed.
    if (measureSystem == m_measureSystem)
        return;

    const bool oldMetric = m_measureSystem == Metric;
    const bool newMetric = measureSystem == Metric;
    const QString oldLength = oldMetric ? tr("(m)") : tr("(ft)");
    const QString newLength = newMetric ? tr("(m)") : tr("(ft)");
    const QString oldFocal = oldMetric ? tr("(mm)") : tr("(in)");
    const QString newFocal = newMetric ? tr("(mm)") : tr("(in)");

    // Swaps the suffix inside the current title, so a title set from outside keeps its wording. In
    // "Max detect distance(Man)(m)" only the final "(m)" matches and becomes "(ft)"; a title
    // without the old suffix stays unchanged.
    QString focusHeader = headerData(FocusColumn, Qt::Horizontal).toString();
    setHeaderData(FocusColumn, Qt::Horizontal, focusHeader.replace(oldFocal, newFocal));
    for (int column = ManDetectColumn; column <= CarIdentificationColumn; ++column) {
        QString header = headerData(column, Qt::Horizontal).toString();
        setHeaderData(column, Qt::Horizontal, header.replace(oldLength, newLength));
    }

    // Has to come before the lens texts are reset and m_texts is compacted, because a row's focal
    // lengths may be read back from its stored texts.
    for (Row &row : m_rows)
        renderRowAgain(row, measureSystem);
    // Lens texts are made again in the new units as rows need them; the
    // rows shown point only at those that read the same in both.

    m_measureSystem = measureSystem;
    // Rows added from now on render their lens texts in the new units.
    resetLensTexts();
    // These entries hold indexes into m_texts, which compactTexts() renumbers without updating
    // them. Kept, they would give later rows the wrong distances.
    m_thermalTexts.clear();
    compactTexts();

    // An empty table has no valid corner indexes to report.
    if (!m_rows.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

// ---------------------------------------------------------------------------
// Filling

void CameraInfoModel::setCameraAndLensItems(QVector<CameraItem> cameraItems,
                                            QVector<LensItem> lensItems)
{
    beginResetModel();

    m_cameraItems = std::move(cameraItems);
    // A second handle on the old list, needed by keepLensTexts() once m_lensItems has been
    // replaced.
    const QVector<LensItem> oldLenses = m_lensItems;
    m_lensItems = std::move(lensItems);
    // If an id occurs twice in the catalogue, the first lens wins. The map stores positions in
    // m_lensItems, so it is rebuilt whenever that list is replaced.
    m_firstLensById.clear();
    for (int i = 0; i < m_lensItems.size(); ++i) {
        if (!m_firstLensById.contains(m_lensItems.at(i).id))
            m_firstLensById.insert(m_lensItems.at(i).id, i);
    }

    // Rows and lens texts hold no heap block of their own: clearing them
    // frees nothing, and their storage is written over.
    m_rows.clear();
    // The rows' cameras start as the catalogue's, sharing its data. Cameras from addCameraItem()
    // are appended here only and do not enter m_cameraItems.
    m_rowCameras = m_cameraItems;
    m_rowLensIndexes.clear();
    // Needs the new m_lensItems in place and m_lensTexts still describing the old one, and must
    // finish before the first buildRow() asks for a lens text.
    keepLensTexts(oldLenses);
    m_thermalTexts.fill(ThermalTexts(), m_lensItems.size());
    prepareSharedTexts();
    startTexts(m_cameraItems.size() * 3);
    m_rows.reserve(size_t(m_cameraItems.size()));
    m_rowLensIndexes.reserve(m_cameraItems.size() * 3);

    // The cameras of one name, from the last in the catalogue to the first:
    // that order fixes the numbering of shared names. Chained by index, so
    // no camera is copied.
    QHash<QString, int> lastByModel;
    // Each camera points back to the previous one of the same name, and the hash keeps the last.
    // Cameras 2, 5 and 9 named "X" give 9 in the hash, then 9 to 5, 5 to 2 and 2 to -1.
    QVector<int> previousOfModel(m_cameraItems.size(), -1);
    for (int i = 0; i < m_cameraItems.size(); ++i) {
        const auto found = lastByModel.find(m_cameraItems.at(i).model);
        if (found == lastByModel.end()) {
            lastByModel.insert(m_cameraItems.at(i).model, i);
        } else {
            previousOfModel[i] = found.value();
            found.value() = i;
        }
    }

    // The names come in the hash's order; the chooser sorts the rows.
    for (auto it = lastByModel.cbegin(); it != lastByModel.cend(); ++it) {
        const QString &model = it.key();
        const int last = it.value();
        // No predecessor means the name is unique, so the row keeps it without a number.
        if (previousOfModel.at(last) < 0) {
            m_rows.push_back(buildRow(last, model, model));
            continue;
        }
        // Walks the chain backwards: in the example above camera 9 becomes "X(1)", 5 becomes
        // "X(2)" and 2 becomes "X(3)". The unnumbered name is passed along as the catalogue model.
        int number = 1;
        for (int i = last; i >= 0; i = previousOfModel.at(i), ++number) {
            const QString numbered = model + "(" + QString::number(number) + ")";
            m_rows.push_back(buildRow(i, numbered, model));
        }
    }

    finishTexts();
    endResetModel();
}

void CameraInfoModel::addCameraItem(CameraItem cameraItem)
{
    // The row is listed under its own model name, so buildRow() stores no separate catalogue name
    // for it.
    const QString catalogueModel = cameraItem.model;
    addCameraItem(cameraItem, catalogueModel);
}

void CameraInfoModel::addCameraItem(CameraItem cameraItem, const QString &catalogueModel)
{
    // lensTexts() indexes m_lensTexts without a range check, so the list must match the catalogue
    // before a row is built.
    if (m_lensTexts.size() != m_lensItems.size())
        resetLensTexts();
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    // The camera goes in first because buildRow() reads it from m_rowCameras by index. Both
    // appends lie between the begin and end calls that announce the new row to views.
    m_rowCameras.append(cameraItem);
    m_rows.push_back(buildRow(m_rowCameras.size() - 1, cameraItem.model, catalogueModel));
    endInsertRows();
}

CameraInfoModel::Row CameraInfoModel::buildRow(int cameraIndex, const QString &name,
                                               const QString &catalogueModel)
{
    const CameraItem &camera = m_rowCameras.at(cameraIndex);
    Row row;
    row.camera = cameraIndex;
    row.shapeId = camera.shapeId;
    row.cameraType = camera.cameraType;
    // A catalogue row's name is its record's; only an added row may differ.
    if (!catalogueModel.isSharedWith(camera.model) && catalogueModel != camera.model)
        row.catalogueModel = addText(catalogueModel);

    // The shape id indexes a table of seven, so one outside 0 to 6 takes the text of a common
    // camera. The row itself keeps the real id for the roles.
    const bool knownKind = camera.shapeId >= 0 && camera.shapeId < 7;
    row.setText(ShapeColumn, m_shared.kindTexts[knownKind ? camera.shapeId : CommonCamera]);
    row.setText(CameraTypeColumn,
                camera.cameraType == 1 ? m_shared.ipcText : m_shared.analogText);
    // These bits mark the columns as filled without storing an index: displayText() reads both
    // texts from the camera record.
    row.textColumns |= 1u << SensorSizeColumn | 1u << ResolutionColumn;

    // Comes before the name is worked out, because the first resolved lens decides which lens text
    // to look for in it.
    resolveLenses(camera.supportiveLens, row);

    // A camera whose lenses are all unknown to the catalogue keeps its plain
    // name and empty lens columns rather than reading a lens it does not have.
    int modelText = -1;
    if (camera.shapeId != BoltCamera && row.lensCount > 0) {
        const LensTexts &first = lensTexts(m_rowLensIndexes.at(row.lensOffset));
        // Copies: adding texts may move m_texts.
        const QString nameText = text(first.nameText);
        // In metric units a first lens of 2.8 mm turns "ABC(2.8)" into "ABC(2.8mm)", with "ABC" as
        // the base. A name that does not contain the lens text in exactly this format is left
        // alone.
        if (name.contains(nameText)) {
            const QString replacement = text(first.nameReplacement);
            modelText = addText(QString(name).replace(nameText, replacement));
            row.modelBase = addText(QString(name).remove(nameText));
        }
    }
    // Name and base share one index here, so they compare equal; renderRowAgain() takes that to
    // mean that the name carries no lens text.
    if (modelText < 0) {
        modelText = addText(name);
        row.modelBase = modelText;
    }
    row.setText(ModelColumn, modelText);

    // Thermal rows end here, without a description or the lens name and lens list roles. Their
    // columns come from one chosen lens and not simply from the first.
    if (camera.shapeId == ThermalCamera) {
        fillThermalColumns(row, camera);
        return row;
    }

    if (camera.shapeId != BoltCamera && row.lensCount > 0)
        fillFocusColumns(row, m_rowLensIndexes.at(row.lensOffset));
    row.textColumns |= 1u << DescriptionColumn;
    row.hasDescription = true;
    row.hasLensRoles = true;
    return row;
}

// Splits the ";"-separated ids in place: a part that is no number reads as
// 0, an id listed twice gives its lens twice, an unknown id gives nothing.
void CameraInfoModel::resolveLenses(const QString &supportiveLens, Row &row)
{
    // A row's lenses are one unbroken slice of m_rowLensIndexes, so the offset is taken before the
    // first append and no other row may append until the count is set.
    row.lensOffset = m_rowLensIndexes.size();
    const int size = supportiveLens.size();
    int start = 0;
    for (;;) {
        int end = supportiveLens.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = size;
        // With lenses 3 and 7 in the catalogue, "3;7;3;99" yields the lenses 3, 7, 3. An empty
        // string still gives one part, which reads as id 0 and finds nothing unless a lens has
        // that id. midRef() avoids allocating a string per part.
        const auto found = m_firstLensById.constFind(supportiveLens.midRef(start, end - start).toInt());
        if (found != m_firstLensById.constEnd())
            m_rowLensIndexes.append(found.value());
        if (end >= size)
            break;
        start = end + 1;
    }
    row.lensCount = m_rowLensIndexes.size() - row.lensOffset;
}

const CameraInfoModel::LensTexts &CameraInfoModel::lensTexts(int lensIndex)
{
    // Texts are made on first use and then shared by the rows with this lens. The caller must pass
    // a valid position, and the entry belongs to the current units until resetLensTexts() clears
    // it.
    LensTexts &texts = m_lensTexts[lensIndex];
    if (texts.ready)
        return texts;

    const LensItem &lens = m_lensItems.at(lensIndex);
    const MeasureSystem ms = m_measureSystem;
    const bool metric = ms == Metric;
    const auto set = [this, lensIndex](int slot, QString text) {
        return setLensText(lensIndex, slot, std::move(text));
    };
    // An exact comparison: a lens whose ends differ even slightly gets range texts here.
    if (lens.minFocal == lens.maxFocal) {
        texts.focus = set(FocusSlot, focalText(lens.minFocal, ms));
        texts.minFocal = set(MinFocalSlot, g6(lens.minFocal));
        // One text serves both ends, so reading them back gives identical numbers.
        texts.maxFocal = texts.minFocal;
        texts.horizontalFov = set(HorizontalFovSlot, f1(lens.hFovMinFocal));
        texts.verticalFov = set(VerticalFovSlot, f1(lens.vFovMinFocal));
        // This is the search text for camera names and stays in millimetres whatever the units,
        // because catalogue names carry the metric number. Only the replacement follows the units.
        texts.nameText = set(NameSlot, "(" + f1(lens.minFocal) + ")");
        texts.nameReplacement = set(NameReplacementSlot,
                                    metric ? "(" + f1(lens.minFocal) + "mm)"
                                           : "(" + focalText(lens.minFocal, ms) + "in)");
    } else {
        texts.focus = set(FocusSlot, focalText(lens.minFocal, ms) + m_shared.dash
                                         + focalText(lens.maxFocal, ms));
        // The bare numbers stay in millimetres in both systems. That is why renderRowAgain() can
        // convert from them and why rows may go on pointing at these slots after a unit change.
        texts.minFocal = set(MinFocalSlot, g6(lens.minFocal));
        texts.maxFocal = set(MaxFocalSlot, g6(lens.maxFocal));
        // The angle range reads from the narrower to the wider view.
        texts.horizontalFov = set(HorizontalFovSlot, f1(lens.hFovMaxFocal) + m_shared.dash
                                                         + f1(lens.hFovMinFocal));
        texts.verticalFov = set(VerticalFovSlot, f1(lens.vFovMaxFocal) + m_shared.dash
                                                     + f1(lens.vFovMinFocal));
        // For 2.8 to 12 mm the search text is "(2.8-12.0)", and in metric units the replacement is
        // "(2.8-12.0mm)".
        texts.nameText = set(NameSlot, "(" + f1(lens.minFocal) + "-" + f1(lens.maxFocal) + ")");
        texts.nameReplacement = set(
            NameReplacementSlot,
            metric ? "(" + f1(lens.minFocal) + "-" + f1(lens.maxFocal) + "mm)"
                   : "(" + focalText(lens.minFocal, ms) + "-" + focalText(lens.maxFocal, ms) + "in)");
    }
    texts.ready = true;
    return texts;
}

void CameraInfoModel::fillFocusColumns(Row &row, int lensIndex)
{
    // Copies indexes, not strings. The focal roles of such a row return text, whereas rows with
    // NumberFocal return numbers.
    const LensTexts &texts = lensTexts(lensIndex);
    row.setText(FocusColumn, texts.focus);
    row.focalKind = Row::TextFocal;
    row.minFocalText = texts.minFocal;
    row.maxFocalText = texts.maxFocal;
    row.setText(HorizontalFovColumn, texts.horizontalFov);
    row.setText(VerticalFovColumn, texts.verticalFov);
}

void CameraInfoModel::fillThermalColumns(Row &row, const CameraItem &camera)
{
    const MeasureSystem ms = m_measureSystem;
    const bool metric = ms == Metric;
    // Points into m_rowLensIndexes, so nothing may be appended to that list while this method
    // runs.
    const int *lenses = m_rowLensIndexes.constData() + row.lensOffset;

    // The thermal channel: the only lens, or else the first "Thermal Lens".
    int thermal = -1;
    // A single lens is taken whatever its model says. With several, none may qualify, and the
    // focus, angle and distance columns then stay without text.
    if (row.lensCount == 1) {
        thermal = lenses[0];
        fillFocusColumns(row, thermal);
    } else {
        for (int i = 0; i < row.lensCount; ++i) {
            if (m_lensItems.at(lenses[i]).model.contains(QLatin1String("Thermal Lens"))) {
                thermal = lenses[i];
                break;
            }
        }
        if (thermal >= 0) {
            const LensItem &lens = m_lensItems.at(thermal);
            // Compared as shown, to one decimal: 24.96 and 25.04 both read "25.0", so the lens is
            // listed with a single focal length.
            if (formatNumber(lens.maxFocal, 1) == formatNumber(lens.minFocal, 1)) {
                row.setText(FocusColumn, addText(focalText(lens.minFocal, ms)));
                row.focalKind = Row::NumberFocal;
                row.minFocalNumber = lens.minFocal;
                // The minimum is stored for both ends on purpose, so a later unit change sees a
                // fixed focal length too and does not turn the cell into a range.
                row.maxFocalNumber = lens.minFocal;
                row.setText(HorizontalFovColumn, addText(f1(lens.hFovMinFocal)));
                row.setText(VerticalFovColumn, addText(f1(lens.vFovMinFocal)));
            } else {
                fillFocusColumns(row, thermal);
            }
        }
    }

    if (thermal >= 0) {
        // Cameras on one thermal lens mostly share their pixel size: their
        // distances and texts are worked out once.
        if (m_thermalTexts.size() != m_lensItems.size())
            m_thermalTexts.fill(ThermalTexts(), m_lensItems.size());
        ThermalTexts &shared = m_thermalTexts[thermal];
        const float pixelSize = camera.pixelSize;
        // One entry per lens remembers the last pixel size. A camera with another size overwrites
        // the entry, but earlier rows stay right: they hold copies of the distances and indexes of
        // texts that remain in m_texts.
        if (!shared.ready || shared.pixelSize != pixelSize) {
            LensCalculator calculator;
            // The long end of the lens is used for the maximum distances.
            const float focal = m_lensItems.at(thermal).maxFocal;
            shared.distances[0] = calculator.manDetectionMaxDistance(focal, pixelSize);
            shared.distances[1] = calculator.manRecognitionMaxDistance(focal, pixelSize);
            shared.distances[2] = calculator.manIdentificationMaxDistance(focal, pixelSize);
            shared.distances[3] = calculator.carDetectionMaxDistance(focal, pixelSize);
            shared.distances[4] = calculator.carRecognitionMaxDistance(focal, pixelSize);
            shared.distances[5] = calculator.carIdentificationMaxDistance(focal, pixelSize);
            // The texts follow the current units while the distances stay in metres, so
            // renderRowAgain() can convert them without the calculator.
            for (int i = 0; i < 6; ++i)
                shared.texts[i] = addText(distanceText(shared.distances[i], ms));
            shared.pixelSize = pixelSize;
            shared.ready = true;
        }
        row.hasDistances = true;
        // The six distance columns follow one another in the order in which the array was filled:
        // man detection, recognition and identification, then the same for cars. roleData() relies
        // on this as well.
        for (int i = 0; i < 6; ++i) {
            row.distances[i] = shared.distances[i];
            row.setText(ManDetectColumn + i, shared.texts[i]);
        }
    }

    // The visible-light channel: the last "Common Lens" of the list wins.
    const LensItem *visible = nullptr;
    for (int i = 0; i < row.lensCount; ++i) {
        const LensItem &lens = m_lensItems.at(lenses[i]);
        if (lens.model.contains(QLatin1String("Common Lens")))
            visible = &lens;
    }
    QString summary;
    // Without a "Common Lens" the summary stays empty, yet the column is still filled below and
    // counts as having a text when sorting.
    if (visible) {
        const QString &unit = metric ? m_shared.millimetres : m_shared.inches;
        summary = m_shared.resolution + camera.resolution2 + "\n" + m_shared.focus;
        if (visible->minFocal == visible->maxFocal) {
            summary += focalText(visible->minFocal, ms) + unit;
            // The focal lengths are kept as numbers in millimetres, because the summary mixes them
            // with words and could not easily be converted back.
            row.visibleMin = visible->minFocal;
            row.visibleMax = visible->minFocal;
        } else {
            summary += focalText(visible->minFocal, ms) + m_shared.spacedDash
                       + focalText(visible->maxFocal, ms) + unit;
            row.visibleMin = visible->minFocal;
            row.visibleMax = visible->maxFocal;
        }
    }
    row.setText(VisibleLightColumn, addText(summary));
    row.hasVisibleLight = true;
}

// Rewrites the cells whose text depends on the units, using the measureSystem passed in, since
// m_measureSystem still holds the old one. New texts are appended; the caller then runs
// compactTexts() to drop the replaced ones.
void CameraInfoModel::renderRowAgain(Row &row, MeasureSystem measureSystem)
{
    const bool metric = measureSystem == Metric;
    // Bolt cameras have no focus text and keep their plain name, so nothing in their row depends
    // on the units.
    if (row.shapeId == BoltCamera)
        return;

    auto focalUnitText = [&](float minFocal, float maxFocal) {
        if (isFixedRange(minFocal, maxFocal))
            return focalText(minFocal, measureSystem);
        return focalText(minFocal, measureSystem) + m_shared.dash
               + focalText(maxFocal, measureSystem);
    };

    const bool hasFocus = row.focalKind != Row::NoFocal;
    // Whether stored as text or as a number, the value arrives in millimetres. Without a focal
    // length both read as 0, so hasFocus has to be checked before they are used.
    const float minFocal = focalRole(row, true).toFloat();
    const float maxFocal = focalRole(row, false).toFloat();
    if (hasFocus)
        row.setText(FocusColumn, addText(focalUnitText(minFocal, maxFocal)));

    auto lensSuffix = [&](float low, float high) {
        const QString unit = metric ? QStringLiteral("mm)") : QStringLiteral("in)");
        if (isFixedRange(low, high))
            return "(" + focalText(low, measureSystem) + unit;
        return "(" + focalText(low, measureSystem) + "-" + focalText(high, measureSystem) + unit;
    };

    // A copy: adding texts may move m_texts.
    const QString base = text(row.modelBase);
    // buildRow() stores a base that differs from the name only when it found a lens text in the
    // name.
    const bool nameHasLens = text(row.texts[ModelColumn]) != base;

    if (row.shapeId != ThermalCamera) {
        if (nameHasLens && hasFocus)
            row.setText(ModelColumn, addText(base + lensSuffix(minFocal, maxFocal)));
        return;
    }

    // Starts from the stored metres and not from the old text, so switching back and forth does
    // not add up rounding errors.
    if (row.hasDistances) {
        for (int i = 0; i < 6; ++i)
            row.setText(ManDetectColumn + i,
                        addText(distanceText(row.distances[i], measureSystem)));
    }

    // Both ends must be above 0.0001 for the summary to be rendered again; otherwise the row keeps
    // the one it has.
    if (row.visibleMin > 0.0001 && row.visibleMax > 0.0001) {
        const QString suffix = metric ? tr("(mm)") : tr("(in)");
        QString summary = m_shared.resolution + m_rowCameras.at(row.camera).resolution2 + "\n"
                          + m_shared.focus + focalText(row.visibleMin, measureSystem);
        if (!isFixedRange(row.visibleMin, row.visibleMax))
            summary += "-" + focalText(row.visibleMax, measureSystem);
        row.setText(VisibleLightColumn, addText(summary + suffix));
    }

    // The name's lens text came from the first supported lens, which for a
    // thermal camera need not be the lens of column 6: render it from that lens.
    if (nameHasLens && row.lensCount > 0) {
        const LensItem &first = m_lensItems.at(m_rowLensIndexes.at(row.lensOffset));
        row.setText(ModelColumn, addText(base + lensSuffix(first.minFocal, first.maxFocal)));
    }
}

// ---------------------------------------------------------------------------
// Reading

int CameraInfoModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CameraInfoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags CameraInfoModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QVariant CameraInfoModel::data(const QModelIndex &index, int role) const
{
    // data() may be called with an index from another model or one gone stale after a refill, and
    // m_rows is read without a range check below.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    const int column = index.column();

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A column without a text gives an invalid value, which is distinct from a column whose
        // text is empty.
        return row.hasText(column) ? QVariant(displayText(row, column)) : QVariant();
    case Qt::ForegroundRole:
        return m_foreground;
    case Qt::ToolTipRole:
        if (column == DescriptionColumn && row.hasDescription)
            return descriptionToolTip(displayText(row, DescriptionColumn));
        return QVariant();
    case RoleA:
    case RoleB:
    case RoleC:
        return roleData(row, column, role);
    default:
        return QVariant();
    }
}

QVariant CameraInfoModel::roleData(const Row &row, int column, int role) const
{
    switch (column) {
    case PictureColumn:
        if (role == RoleA)
            return m_rowCameras.at(row.camera).cameraPic;
        // Reached for the three custom roles only, so what is left after the first two is the
        // third.
        return role == RoleB ? row.shapeId : row.cameraType;
    case ModelColumn:
        // A negative index means that the row has the same name as its record. Reading it from
        // there saves storing the name twice.
        if (role == RoleA)
            return row.catalogueModel < 0 ? m_rowCameras.at(row.camera).model
                                          : text(row.catalogueModel);
        return role == RoleB ? QVariant(text(row.modelBase)) : QVariant();
    case ShapeColumn:
        return role == RoleA ? QVariant(row.shapeId) : QVariant();
    case FocusColumn:
        if (role == RoleC)
            return QVariant();
        // The first role asks for the minimum and the second for the maximum.
        return focalRole(row, role == RoleA);
    case SupportLensColumn:
        if (role == RoleA)
            return m_rowCameras.at(row.camera).supportiveLens;
        // Thermal rows return nothing here although they do have lenses; the raw id list above is
        // available for them too.
        if (!row.hasLensRoles)
            return QVariant();
        if (role == RoleB)
            return rowLensNames(row);
        return QVariant::fromValue(rowLenses(row));
    case VisibleLightColumn:
        if (!row.hasVisibleLight)
            return QVariant();
        if (role == RoleA)
            return row.visibleMin;
        if (role == RoleB)
            return row.visibleMax;
        return m_rowCameras.at(row.camera).resolution2;
    default:
        // Distances are given in metres whatever units the cell shows.
        if (column >= ManDetectColumn && column <= CarIdentificationColumn && role == RoleA
            && row.hasDistances)
            return row.distances[column - ManDetectColumn];
        return QVariant();
    }
}

// The models of the row's lenses, one a line.
QString CameraInfoModel::rowLensNames(const Row &row) const
{
    QString names;
    for (int i = 0; i < row.lensCount; ++i) {
        if (i > 0)
            names += QLatin1Char('\n');
        // A lens listed twice in the camera's ids appears twice here as well.
        names += m_lensItems.at(m_rowLensIndexes.at(row.lensOffset + i)).model;
    }
    return names;
}

const QString &CameraInfoModel::displayText(const Row &row, int column) const
{
    // Returns a reference into the camera list, m_texts or the lens pool, so it must be used or
    // copied before another text is added. Columns other than the three record fields need a
    // stored index, which is why callers check hasText() first.
    const CameraItem &camera = m_rowCameras.at(row.camera);
    switch (column) {
    case SensorSizeColumn:
        return camera.sensorSize;
    case ResolutionColumn:
        return camera.resolution;
    case DescriptionColumn:
        return camera.description;
    default:
        return text(row.texts[column]);
    }
}

QVariant CameraInfoModel::focalRole(const Row &row, bool minimum) const
{
    switch (row.focalKind) {
    case Row::TextFocal:
        // Gives a QString for one kind of row and a float for the other; callers that need a
        // number convert with toFloat().
        return text(minimum ? row.minFocalText : row.maxFocalText);
    case Row::NumberFocal:
        return minimum ? row.minFocalNumber : row.maxFocalNumber;
    default:
        return QVariant();
    }
}

QVector<LensItem> CameraInfoModel::rowLenses(const Row &row) const
{
    QVector<LensItem> lenses;
    // The lenses are gathered on request, so the rows themselves need to hold just an offset and a
    // count.
    lenses.reserve(row.lensCount);
    for (int i = 0; i < row.lensCount; ++i)
        lenses.append(m_lensItems.at(m_rowLensIndexes.at(row.lensOffset + i)));
    return lenses;
}

// ---------------------------------------------------------------------------
// Sorting

void CameraInfoModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;

    // Rows without a text compare as greater than any text.
    const auto less = [this, column](int left, int right) {
        const Row &l = m_rows[size_t(left)];
        const Row &r = m_rows[size_t(right)];
        if (!l.hasText(column))
            return false;
        if (!r.hasText(column))
            return true;
        // Compares the shown texts by character and not by value, so "10.0" comes before "9.0".
        return displayText(l, column).compare(displayText(r, column)) < 0;
    };
    // Row numbers are sorted instead of rows, because the permutation is needed again to move the
    // persistent indexes.
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Descending order swaps the arguments instead of reversing the result, so equal rows keep
    // their relative order both ways. Rows without a text come last when ascending and first when
    // descending.
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&less](int left, int right) { return less(right, left); });

    // Must be sent before the rows move, so that views can save their selection and current item
    // as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // The inverse of sorted: with sorted = {2, 0, 1}, old row 2 goes to 0, old row 0 to 1 and old
    // row 1 to 2.
    std::vector<int> newRowOf(sorted.size());
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        newRowOf[size_t(sorted[i])] = int(i);
        rows.push_back(std::move(m_rows[size_t(sorted[i])]));
    }
    m_rows.swap(rows);

    // Persistent indexes still carry the old row numbers. Without this step a selection would stay
    // at its place in the table instead of following its camera.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);

    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------------------
// Texts

QString CameraInfoModel::focalText(float millimetres, MeasureSystem measureSystem) const
{
    return FocalLengthText::number(millimetres, measureSystem);
}

QString CameraInfoModel::distanceText(float metres, MeasureSystem measureSystem) const
{
    if (measureSystem == Metric)
        return f1(metres);
    // 10 m gives 32.808 and reads "32.8".
    return f1(metres * kFeetPerMetre);
}

QString CameraInfoModel::formatNumber(float value, int decimals)
{
    char format[100];
    // Builds the format first: one decimal gives "%0.1f". The limit of 30 decimals keeps the
    // longest float, with 39 digits before the point, within the 100 characters of the buffer.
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
    const auto isParenthesis = [](QChar c) {
        return c == QLatin1Char('(') || c == QLatin1Char(')');
    };
    const auto findParenthesis = [&](int from) {
        // Finds either kind of parenthesis from the given position on, or returns -1; starting
        // past the end is allowed and finds nothing.
        for (int i = from; i < description.size(); ++i) {
            if (isParenthesis(description.at(i)))
                return i;
        }
        return -1;
    };

    QString parenthesised;
    const int open = findParenthesis(0);
    if (open >= 0) {
        const int close = findParenthesis(open + 1);
        // With no second parenthesis, the rest of the description counts as being inside.
        parenthesised = close >= 0 ? description.mid(open + 1, close - open - 1)
                                   : description.mid(open + 1);
    }

    QString text = description;
    if (!parenthesised.isEmpty()) {
        QString joined = parenthesised;
        joined.replace(",", " ");
        // "4MP(H.265,WDR),IP67" becomes "4MP(H.265 WDR),IP67" here and is then split into two
        // lines. The replacement applies wherever the same text occurs, not just between the
        // parentheses.
        text.replace(parenthesised, joined);
    }
    // Empty parts are kept, so two commas in a row give a blank line.
    return text.split(",", Qt::KeepEmptyParts).join("\n");
}
