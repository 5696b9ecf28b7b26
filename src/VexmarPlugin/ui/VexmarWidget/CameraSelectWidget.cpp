#include "CameraSelectWidget.h"
#include "ui_CameraSelectWidget.h"

#include "CameraColumnWidths.h"
#include "CameraInfoModel.h"
#include "CameraPicDelegate.h"
#include "LensItemDelegate.h"
#include "MutilColumnFilterProxyModel.h"
#include "NoCheckDelegate.h"
#include "ShownText.h"
#include "TestedConnect.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QRegExp>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTimer>

#include <array>
#include <set>
#include <vector>

namespace {

constexpr int kPictureColumnWidth = 86;
constexpr int kLensColumnWidth = 250;
// Bounds for what a catalogue text may take on screen.
constexpr int kMaxEntryWidth = 240;
constexpr int kMaxEntryChars = 256;
constexpr int kMaxColumnWidth = 600;
// Reading ahead the rows' texts for the keyword search: slices of a few
// milliseconds between other events, so the program stays responsive.
constexpr int kReadAheadRows = 250;
constexpr int kReadAheadSliceMs = 4;

struct KindName
{
    int shapeId;
    const char *text;
};

const KindName kKindNames[] = {
    {CommonCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Common Camera")},
    {BoltCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Bolt Camera")},
    {FishEyeCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Fish Eye Camera")},
    {EagleEyeCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Eagle Eye Camera")},
    {ThermalCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Thermal Camera")},
    {DomeCamera, QT_TRANSLATE_NOOP("CameraSelectWidget", "Dome Camera")},
};

const char *kindName(int shapeId)
{
    for (const KindName &kind : kKindNames) {
        if (kind.shapeId == shapeId)
            return kind.text;
    }
    return nullptr;
}

// Columns 0 to 3 and 5 are shown for every kind; the others belong to some
// kinds only (lens buttons to bolt cameras, distances and the visible-light
// channel to thermal cameras). False for a kind the list never offers.
bool shownColumnsForKind(int kind, QVector<int> *shown)
{
    switch (kind) {
    case -1:
    case CommonCamera:
    case FishEyeCamera:
    case EagleEyeCamera:
    case DomeCamera:
        *shown = {4, 6, 7, 8, 15};
        return true;
    case BoltCamera:
        *shown = {4, 15, 16};
        return true;
    case ThermalCamera:
        *shown = {6, 7, 8, 9, 10, 11, 12, 13, 14, 17};
        return true;
    default:
        return false;
    }
}

const QVector<int> &kindDependentColumns()
{
    static const QVector<int> columns = {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    return columns;
}

QString focalSuffix(MeasureSystem measureSystem)
{
    return measureSystem == Metric ? CameraSelectWidget::tr("(mm):")
                                   : CameraSelectWidget::tr("(in):");
}

QRegExp keywordPattern(const QString &text)
{
    return QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString);
}

struct FilterConnection
{
    const QObject *sender;
    const char *signal;
    const char *slot;
};

// The four filter inputs, in the order they are connected and disconnected.
std::array<FilterConnection, 4> filterConnections(const Ui::CameraSelectWidget *ui)
{
    return {{
        {ui->cameraTypeCbx, SIGNAL(currentIndexChanged(int)), SLOT(onCameraTypeFilter(int))},
        {ui->resolutionCbx, SIGNAL(currentIndexChanged(int)), SLOT(onResolutionFilter(int))},
        {ui->focusEdit, SIGNAL(textChanged(QString)), SLOT(onFocusLengthFilter(QString))},
        {ui->keywordEdit, SIGNAL(textChanged(QString)), SLOT(onKeywordFilter(QString))},
    }};
}

} // namespace

CameraSelectWidget::CameraSelectWidget(QWidget *parent)
    : korrin::BaseDialog(false, false, false, false, true, false, false, parent)
    , ui(new Ui::CameraSelectWidget)
{
    ui->setupUi(getSetupUiWidget());

    m_cameraInfoModel = new CameraInfoModel(this);
    m_filterProxyModel = new MutilColumnFilterProxyModel(this);
    m_filterProxyModel->setShapeIdFilter(-1);
    m_filterProxyModel->setResolutionFilter(QString());
    m_filterProxyModel->setFocalLengthFilter(0);
    m_filterProxyModel->setKeywordFilter(QRegExp());
    m_filterProxyModel->setFilterRegExp(QRegExp());

    m_rowTextReader = new QTimer(this);
    m_rowTextReader->setInterval(0);

    initUi();
    initConnection();
    m_columnWidths = std::make_unique<CameraColumnWidths>(ui->tableView);
}

CameraSelectWidget::~CameraSelectWidget()
{
    delete ui;
}

void CameraSelectWidget::initUi()
{
    CameraTabeleView *view = ui->tableView;
    m_noCheckDelegate = new korrin::NoCheckDelegate(view);
    view->setItemDelegate(m_noCheckDelegate);
    view->setModel(m_filterProxyModel);
    // The lens buttons follow the mouse.
    view->setMouseTracking(true);
    m_lensItemDelegate = new LensItemDelegate(view);
    view->setItemDelegateForColumn(CameraInfoModel::SupportLensColumn, m_lensItemDelegate);
    m_cameraPicDelegate = new CameraPicDelegate(view);
    view->setItemDelegateForColumn(CameraInfoModel::PictureColumn, m_cameraPicDelegate);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(true);
    view->setStyleSheet(QStringLiteral("QTreeView::item{height:86px;};"));
    view->header()->setStretchLastSection(true);

    // QIntValidator(0, 100) still lets 101 to 999 through while typing (as
    // intermediate input), and every keystroke filters; so admit exactly the
    // whole numbers 0 to 100.
    ui->focusEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("100|[1-9]?[0-9]")), this));

    ui->confirmBtn->hide();
    ui->cancelBtn->hide();

    setTitle(tr("Select Camera"));
    setCenterMargins(10, 5, 5, 0);
    setBottomVisible(false);
    resize(1200, 600);

    for (korrin::Label *label : {ui->label, ui->focusLabel, ui->label_2, ui->label_3})
        label->setToolTip(label->text());
}

void CameraSelectWidget::initConnection()
{
    connection();
    VX_CONNECT(ui->tableView, SIGNAL(doubleClicked(QModelIndex)), this,
               SLOT(onDoubleClickedToSelected(QModelIndex)));
    // A re-sort puts other cameras behind the lens column's cached buttons.
    VX_CONNECT(m_filterProxyModel, SIGNAL(layoutChanged()), this, SLOT(onRowOrderChanged()));
    VX_CONNECT(m_rowTextReader, SIGNAL(timeout()), this, SLOT(readRowTextsAhead()));
}

void CameraSelectWidget::connection()
{
    for (const FilterConnection &filter : filterConnections(ui))
        VX_CONNECT(filter.sender, filter.signal, this, filter.slot);
}

void CameraSelectWidget::disconnection()
{
    for (const FilterConnection &filter : filterConnections(ui))
        QObject::disconnect(filter.sender, filter.signal, this, filter.slot);
}

void CameraSelectWidget::setCameraAndLensItems(const QVector<CameraItem> &cameraItems,
                                               const QVector<LensItem> &lensItems)
{
    m_cameraItems = cameraItems;
    m_lensItems = lensItems;

    m_filterProxyModel->setLensItems(m_lensItems);
    m_cameraInfoModel->setCameraAndLensItems(m_cameraItems, m_lensItems);
    m_filterProxyModel->setSourceModel(m_cameraInfoModel);
    mapSourceRowsToCameras();
    m_columnWidths->forget();
    startReadingRowTexts();

    // Filling the list selects its first entry; the filter is applied once, below.
    disconnection();
    initCameraTypeCombo();
    connection();
    onCameraTypeFilter(ui->cameraTypeCbx->currentIndex());

    ui->tableView->sortByColumn(CameraInfoModel::ModelColumn,
                                ui->tableView->header()->sortIndicatorOrder());
    // The sort moved the first row's camera, and a hidden view scrolls to its
    // current row when shown: the list opens at the top, on the first camera.
    ui->tableView->scrollToTop();
    ui->tableView->setCurrentIndex(m_filterProxyModel->index(0, 0));
    requestColumnFit();
    fitPendingColumns();
}

void CameraSelectWidget::setFocalTolerance(float tolerance)
{
    m_filterProxyModel->setFocalTolerance(tolerance);
}

void CameraSelectWidget::setMeasureSystem(MeasureSystem measureSystem)
{
    ui->focusLabel->setText(ui->focusLabel->text() + focalSuffix(measureSystem));
    m_cameraInfoModel->setHeaderUnit(measureSystem);
    m_filterProxyModel->setMeasureSystem(measureSystem);
    m_lensItemDelegate->setMeasureSystem(measureSystem);
    m_measureSystem = measureSystem;
    // The unit suffixes widen the headers and the converted numbers the cells.
    m_columnWidths->forget();
    requestColumnFit();
    fitPendingColumns();
}

// The focal edit keeps its number: it counts in the new unit from the next
// filter change on.
void CameraSelectWidget::changeMeasureSystem(MeasureSystem measureSystem)
{
    if (measureSystem == m_measureSystem)
        return;

    QString text = ui->focusLabel->text();
    text.replace(focalSuffix(m_measureSystem), focalSuffix(measureSystem), Qt::CaseSensitive);
    ui->focusLabel->setText(text);
    m_cameraInfoModel->changeMeasureSystem(measureSystem);
    m_filterProxyModel->changeMeasureSystem(measureSystem);
    startReadingRowTexts();
    m_lensItemDelegate->setMeasureSystem(measureSystem);
    m_measureSystem = measureSystem;
    // The unit suffixes widen the headers and the converted numbers the cells.
    m_columnWidths->forget();
    requestColumnFit();
    fitPendingColumns();
}

CameraItem CameraSelectWidget::selectedCamera() const
{
    return m_selectedCamera;
}

void CameraSelectWidget::initCameraTypeCombo()
{
    std::set<int> kinds;
    for (const CameraItem &camera : qAsConst(m_cameraItems))
        kinds.insert(camera.shapeId);

    // The empty entry stands for every kind but thermal cameras.
    ui->cameraTypeCbx->addItem(QString(), -1);
    for (int kind : kinds) {
        if (const char *name = kindName(kind))
            ui->cameraTypeCbx->addItem(tr(name), kind);
    }
}

void CameraSelectWidget::updateResolutionCombo()
{
    // The entries stand in the hash set's order, which no sort follows.
    // Filled in the order the listing first has its texts, the same listing
    // gives the same entries.
    QSet<QString> resolutions;
    for (const QString &resolution : listedResolutions())
        resolutions.insert(resolution);

    // The entry shows the text elided; the filter takes the whole text.
    const QFontMetrics metrics(ui->resolutionCbx->font());
    QVector<QPair<QString, QString>> entries;
    entries.reserve(resolutions.size());
    for (const QString &resolution : qAsConst(resolutions))
        entries.append({elidedEntry(resolution, metrics), resolution});

    // A kind change starts from any resolution; the same entries stay.
    if (resolutionEntriesAre(entries)) {
        ui->resolutionCbx->setCurrentIndex(0);
        return;
    }
    ui->resolutionCbx->clear();
    ui->resolutionCbx->addItem(QString());
    for (const auto &entry : qAsConst(entries))
        ui->resolutionCbx->addItem(entry.first, entry.second);
}

// The distinct non-empty trimmed resolutions of the listed rows, each where
// a listed row first has it. Rows of one text share a number, so that ten
// thousand rows are told apart without comparing their texts.
QStringList CameraSelectWidget::listedResolutions() const
{
    QStringList resolutions;
    std::vector<bool> seen(size_t(m_filterProxyModel->resolutionCount()), false);
    const int rows = m_filterProxyModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex source = m_filterProxyModel->mapToSource(m_filterProxyModel->index(row, 0));
        const int id = m_filterProxyModel->resolutionId(source.row());
        if (id < 0)
            continue;
        if (size_t(id) >= seen.size())
            seen.resize(size_t(id) + 1, false);
        if (seen[size_t(id)])
            continue;
        seen[size_t(id)] = true;
        const QString text = m_filterProxyModel->resolutionText(id);
        if (!text.isEmpty())
            resolutions.append(text);
    }
    return resolutions;
}

bool CameraSelectWidget::resolutionEntriesAre(const QVector<QPair<QString, QString>> &entries) const
{
    const QComboBox *combo = ui->resolutionCbx;
    if (combo->count() != entries.size() + 1 || !combo->itemText(0).isEmpty()
        || combo->itemData(0).isValid())
        return false;
    for (int i = 0; i < entries.size(); ++i) {
        if (combo->itemText(i + 1) != entries.at(i).first
            || combo->itemData(i + 1) != QVariant(entries.at(i).second))
            return false;
    }
    return true;
}

QString CameraSelectWidget::elidedEntry(const QString &text, const QFontMetrics &metrics)
{
    return ShownText::elided(text, metrics, kMaxEntryWidth, kMaxEntryChars);
}

void CameraSelectWidget::setColumnVisibility(int kind)
{
    QVector<int> shown;
    if (!shownColumnsForKind(kind, &shown))
        return;
    for (int column : kindDependentColumns())
        ui->tableView->setColumnHidden(column, !shown.contains(column));
}

float CameraSelectWidget::focalLengthFilterValue() const
{
    // The validator admits whole numbers only; the empty text reads as 0,
    // which means no focal filter.
    return ui->focusEdit->text().toFloat();
}

void CameraSelectWidget::onCameraTypeFilter(int index)
{
    Q_UNUSED(index)
    disconnection();

    const int kind = ui->cameraTypeCbx->currentData(Qt::UserRole).toInt();
    setColumnVisibility(kind);
    m_filterProxyModel->setShapeIdFilter(kind);
    m_filterProxyModel->setFocalLengthFilter(focalLengthFilterValue());
    // A new kind starts from any resolution; the list is rebuilt below.
    m_filterProxyModel->setResolutionFilter(QString());
    m_filterProxyModel->setKeywordFilter(keywordPattern(ui->keywordEdit->text()));
    // Another kind shows other columns.
    requestColumnFit();
    refreshAfterFilterChange();
    updateResolutionCombo();

    connection();
}

void CameraSelectWidget::onResolutionFilter(int index)
{
    Q_UNUSED(index)
    disconnection();
    m_filterProxyModel->setResolutionFilter(ui->resolutionCbx->currentData().toString());
    refreshAfterFilterChange();
    connection();
}

void CameraSelectWidget::onFocusLengthFilter(const QString &number)
{
    Q_UNUSED(number)
    disconnection();
    m_filterProxyModel->setFocalLengthFilter(focalLengthFilterValue());
    refreshAfterFilterChange();
    connection();
}

void CameraSelectWidget::onKeywordFilter(const QString &keyword)
{
    disconnection();
    m_filterProxyModel->setKeywordFilter(keywordPattern(keyword.trimmed()));
    refreshAfterFilterChange();
    connection();
}

// Evaluates every row with the new filters and starts again from the first
// listed camera.
void CameraSelectWidget::refreshAfterFilterChange()
{
    // The view measures every row between the top of the list and a row it
    // repaints: let go of the current row while it stands where it is shown
    // (judged again, it may end up thousands of rows down), and be at the top
    // before the first row becomes current, where it would scroll anyway.
    ui->tableView->selectionModel()->clear();
    m_filterProxyModel->applyFilters();
    // Other cameras now stand behind the view's indexes.
    m_lensItemDelegate->clearButtonCache();
    ui->tableView->scrollToTop();
    ui->tableView->setCurrentIndex(m_filterProxyModel->index(0, 0));

    // Fitting the columns reads up to a thousand rows, too slow for every
    // key typed: the columns keep their widths unless rows they were not
    // fitted to can now be listed (say after fitting an empty list).
    const int rows = m_filterProxyModel->rowCount();
    const int measured = ui->tableView->header()->resizeContentsPrecision();
    if (rows > m_fittedRowCount && (measured < 0 || m_fittedRowCount < measured))
        requestColumnFit();
    if (m_columnFitPending)
        fitPendingColumns();
    else if (isVisible())
        widenColumnsToShownRows();
}

// The columns are fitted after filling, a kind change or a unit switch, and
// once the listing outgrows the fitted rows. A hidden dialog fits them when
// it is next shown, so building the input panel never waits for it.
void CameraSelectWidget::requestColumnFit()
{
    m_columnFitPending = true;
}

void CameraSelectWidget::fitPendingColumns()
{
    if (m_columnFitPending && isVisible())
        fitColumns();
}

void CameraSelectWidget::showEvent(QShowEvent *event)
{
    korrin::BaseDialog::showEvent(event);
    fitPendingColumns();
}

// Neither building the input panel nor showing the chooser waits for the
// rows' texts, nor, unless it comes within moments of the start, the first
// key typed: they are read while the program has nothing else to do.
void CameraSelectWidget::startReadingRowTexts()
{
    m_rowTextsRead = 0;
    m_rowTextReader->start();
}

void CameraSelectWidget::readRowTextsAhead()
{
    QElapsedTimer slice;
    slice.start();
    do {
        if (m_filterProxyModel->prepareKeywordSearch(m_rowTextsRead, kReadAheadRows)) {
            m_rowTextReader->stop();
            return;
        }
        m_rowTextsRead += kReadAheadRows;
    } while (slice.elapsed() < kReadAheadSliceMs);
}

// Only the shown columns of free width are fitted to their texts.
void CameraSelectWidget::fitColumns()
{
    QTreeView *view = ui->tableView;
    if (view->header()->count() < CameraInfoModel::ColumnCount)
        return; // no catalogue handed over yet: no columns to fit
    m_columnFitPending = false;
    m_fittedRowCount = m_filterProxyModel->rowCount();
    QVector<int> columns;
    for (int column = 0; column < CameraInfoModel::ColumnCount; ++column) {
        if (column != CameraInfoModel::PictureColumn && column != CameraInfoModel::SupportLensColumn
            && !view->isColumnHidden(column))
            columns.append(column);
    }
    const QVector<int> widths = m_columnWidths->contentsWidths(columns);
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns.at(i);
        // As resizeColumnToContents, but no wider than a bound: one long
        // catalogue text must not stretch the chooser.
        const int contents = qMax(widths.at(i),
                                  view->header()->isHidden() ? 0 : view->header()->sectionSizeHint(column));
        view->setColumnWidth(column, qMin(contents, kMaxColumnWidth));
    }
    ui->tableView->setColumnWidth(CameraInfoModel::PictureColumn, kPictureColumnWidth);
    ui->tableView->setColumnWidth(CameraInfoModel::SupportLensColumn, kLensColumnWidth);
    ui->tableView->header()->setSectionResizeMode(CameraInfoModel::SupportLensColumn,
                                                  QHeaderView::Fixed);
}

// Between fits a column only grows, to a shown row it would clip: the shown
// rows alone are measured, which stays within a frame.
void CameraSelectWidget::widenColumnsToShownRows()
{
    QHeaderView *header = ui->tableView->header();
    const int measured = header->resizeContentsPrecision();
    header->setResizeContentsPrecision(0);
    const QAbstractItemView *view = ui->tableView;
    for (int column = 0; column < CameraInfoModel::ColumnCount; ++column) {
        if (column == CameraInfoModel::PictureColumn || column == CameraInfoModel::SupportLensColumn
            || ui->tableView->isColumnHidden(column))
            continue;
        const int width = qMin(view->sizeHintForColumn(column), kMaxColumnWidth);
        if (width > ui->tableView->columnWidth(column))
            ui->tableView->setColumnWidth(column, width);
    }
    header->setResizeContentsPrecision(measured);
}

void CameraSelectWidget::onRowOrderChanged()
{
    m_lensItemDelegate->clearButtonCache();
}

void CameraSelectWidget::onDoubleClickedToSelected(const QModelIndex &index)
{
    const QModelIndex source = m_filterProxyModel->mapToSource(index);
    const int cameraIndex = source.isValid() ? cameraIndexOfSourceRow(source.row()) : -1;
    if (cameraIndex >= 0)
        m_selectedCamera = m_cameraItems.at(cameraIndex);
    accept();
}

// Cameras that share a model name may share their lenses too and differ only
// elsewhere, so a row is tied to its own catalogue camera rather than found
// again by name. The model appends the cameras of one shared name in reverse
// catalogue order (numbered (1), (2), ...), whatever the order of the names.
void CameraSelectWidget::mapSourceRowsToCameras()
{
    QHash<QString, QVector<int>> unassigned;
    for (int i = m_cameraItems.size() - 1; i >= 0; --i)
        unassigned[m_cameraItems.at(i).model].append(i);

    const int rows = m_cameraInfoModel->rowCount();
    m_cameraIndexBySourceRow.fill(-1, rows);
    for (int row = 0; row < rows; ++row) {
        QVector<int> &candidates = unassigned[catalogueModelOfSourceRow(row)];
        if (!candidates.isEmpty())
            m_cameraIndexBySourceRow[row] = candidates.takeFirst();
    }
}

QString CameraSelectWidget::catalogueModelOfSourceRow(int sourceRow) const
{
    return m_cameraInfoModel->index(sourceRow, CameraInfoModel::ModelColumn)
        .data(CameraInfoModel::RoleA)
        .toString();
}

QString CameraSelectWidget::lensIdsOfSourceRow(int sourceRow) const
{
    return m_cameraInfoModel->index(sourceRow, CameraInfoModel::SupportLensColumn)
        .data(CameraInfoModel::RoleA)
        .toString();
}

int CameraSelectWidget::cameraIndexOfSourceRow(int sourceRow) const
{
    const QString model = catalogueModelOfSourceRow(sourceRow);
    const QString lensIds = lensIdsOfSourceRow(sourceRow);
    const int mapped = m_cameraIndexBySourceRow.value(sourceRow, -1);
    if (mapped >= 0 && m_cameraItems.at(mapped).model == model
        && m_cameraItems.at(mapped).supportiveLens == lensIds)
        return mapped;

    // Rows the map cannot place: the first camera with the row's name and
    // lenses.
    for (int i = 0; i < m_cameraItems.size(); ++i) {
        if (m_cameraItems.at(i).model == model && m_cameraItems.at(i).supportiveLens == lensIds)
            return i;
    }
    return -1;
}
