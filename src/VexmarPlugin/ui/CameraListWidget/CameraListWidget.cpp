#include "CameraListWidget.h"
#include "ui_CameraListWidget.h"

#include "CameraListDelegate.h"
#include "CameraListRow.h"
#include "ItemTooltip.h"
#include "PreviewDialog.h"
#include "TestedConnect.h"
#include "VerScrollBar.h"

#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScopedValueRollback>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyleOption>

#include <limits>

namespace {
// The tooltip's top lies this far above the pointer.
const int kTooltipAbovePointer = 45;
} // namespace

using namespace CameraListRow;

CameraListWidget::CameraListWidget(QWidget *parent)
    : korrin::Widget(parent)
    , ui(new Ui::CameraListWidget)
{
    ui->setupUi(this);
    // The panel floats over the side view, which repaints whole on every
    // change: an opaque panel is left out of those repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tooltip = new ItemTooltip(this);
    initUi();
    initConnect();
}

CameraListWidget::~CameraListWidget()
{
    delete ui;
}

void CameraListWidget::initUi()
{
    m_model = new QStandardItemModel(this);
    m_delegate = new CameraListDelegate(ui->cameraListView);
    ui->cameraListView->setItemDelegate(m_delegate);
    ui->cameraListView->setModel(m_model);

    // The rows' texts are grey whatever the state: a light selection keeps
    // them readable where the plug-in style sheet gives none of its own.
    QPalette palette = ui->cameraListView->palette();
    palette.setColor(QPalette::Highlight, QColor(0xd6, 0xe9, 0xf8));
    palette.setColor(QPalette::HighlightedText, QColor(102, 102, 102));
    ui->cameraListView->setPalette(palette);

    ui->cameraListView->setMouseTracking(true);
    ui->cameraListView->setStyleSheet(QStringLiteral("QListView::item{height:85px;};"));
    // Every row has that height and no text of its own: the view need not
    // measure each row again whenever one is added.
    ui->cameraListView->setUniformItemSizes(true);
    // Hover events go to the viewport, and only with WA_Hover: row positions
    // are viewport coordinates as well.
    ui->cameraListView->viewport()->setAttribute(Qt::WA_Hover, true);
    ui->cameraListView->viewport()->installEventFilter(this);

    ui->cameraListView->setVerticalScrollBar(new korrin::VerScrollBar(this));

    ui->deleteBtn->setToolTip(ui->deleteBtn->text());
    ui->previewBtn->setToolTip(ui->previewBtn->text());
    ui->deleteBtn->setEnabled(false);
    ui->previewBtn->setEnabled(false);
}

void CameraListWidget::initConnect()
{
    VX_CONNECT(ui->deleteBtn, SIGNAL(clicked()), this, SLOT(onDeleteCamera()));
    VX_CONNECT(ui->previewBtn, SIGNAL(clicked()), this, SLOT(onPreviewList()));
    VX_CONNECT(ui->cameraListView, SIGNAL(clicked(const QModelIndex &)), this,
               SLOT(onRowClicked(const QModelIndex &)));
    // Every move of the current row (arrow keys, Home, End, Page Up, Page
    // Down, a press, a drag over the rows) loads the camera moved to.
    VX_CONNECT(ui->cameraListView->selectionModel(),
               SIGNAL(currentChanged(const QModelIndex &, const QModelIndex &)), this,
               SLOT(onCurrentRowMoved(const QModelIndex &)));
    VX_CONNECT(m_delegate, SIGNAL(signalShowTooltip(const QModelIndex &)), this,
               SLOT(onShowTooltip(const QModelIndex &)));
    VX_CONNECT(m_delegate, SIGNAL(signalHideTooltip()), this, SLOT(onHideTooltip()));
}

void CameraListWidget::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    m_delegate->setMeasureSystem(measureSystem);
    m_tooltip->setMeasureSystem(measureSystem);
    ui->cameraListView->viewport()->update();
}

void CameraListWidget::onChangeUnitSystem(MeasureSystem measureSystem)
{
    m_delegate->setMeasureSystem(measureSystem);
    m_tooltip->changeMeasureSystem(measureSystem);
    ui->cameraListView->viewport()->update();
    m_measureSystem = measureSystem;
}

int CameraListWidget::cameraCount() const
{
    return m_model->rowCount();
}

void CameraListWidget::onAddCamera(CameraAndLensGroup cameraAndLensGroup)
{
    appendGroups({cameraAndLensGroup});
    // The panel holds the new group already: nothing is loaded.
    const QScopedValueRollback<bool> moving(m_movingCurrentRow, true);
    ui->cameraListView->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}

void CameraListWidget::appendGroups(const QVector<CameraAndLensGroup> &cameraAndLensGroups)
{
    if (cameraAndLensGroups.isEmpty())
        return;
    m_isSaved = false;
    QList<QStandardItem *> items;
    items.reserve(cameraAndLensGroups.size());
    for (const CameraAndLensGroup &group : cameraAndLensGroups) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        setGroupData(item, group);
        items.append(item);
        // Appended rows come after every row there is: an identifier held
        // already keeps its first row.
        if (m_itemById.contains(group.id))
            m_hasRepeatedIds = true;
        else
            m_itemById.insert(group.id, item);
    }
    // One insertion, so the view lays its rows out once, not once per row.
    m_model->invisibleRootItem()->appendRows(items);
    ui->deleteBtn->setEnabled(true);
    ui->previewBtn->setEnabled(true);
}

int CameraListWidget::rowOfId(const QString &id) const
{
    const QStandardItem *item = m_itemById.value(id);
    return item ? item->row() : -1;
}

bool CameraListWidget::groupOfId(const QString &id, CameraAndLensGroup *cameraAndLensGroup) const
{
    const QStandardItem *item = m_itemById.value(id);
    if (!item)
        return false;
    if (cameraAndLensGroup)
        *cameraAndLensGroup = groupFromIndex(item->index());
    return true;
}

void CameraListWidget::forgetItemOfRow(int row)
{
    const QStandardItem *item = m_model->item(row, 0);
    if (!item)
        return;
    const QString id = item->data(IdRole).toString();
    if (m_itemById.value(id) == item)
        m_itemById.remove(id);
}

// Only after a removal in a list that repeats identifiers: a later row of
// the removed row's identifier becomes its first row.
void CameraListWidget::indexItemsById()
{
    m_itemById.clear();
    m_hasRepeatedIds = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row, 0);
        const QString id = item->data(IdRole).toString();
        if (m_itemById.contains(id))
            m_hasRepeatedIds = true;
        else
            m_itemById.insert(id, item);
    }
}

void CameraListWidget::onSaveChanges(CameraAndLensGroup cameraAndLensGroup)
{
    m_isSaved = false;
    // The group goes back into the row it was shown from: the current row may
    // have moved since (keyboard, a click), and writing there would overwrite
    // another camera. A group that no row holds changes nothing.
    const int row = rowOfId(cameraAndLensGroup.id);
    if (row < 0)
        return;
    setGroupData(m_model->item(row, 0), cameraAndLensGroup);
    // The tooltip refills from the new values at its next request.
    if (m_hoverIndex.isValid() && m_hoverIndex.row() == row)
        m_hoverIndex = QPersistentModelIndex();
}

void CameraListWidget::onSelectedCameraChangedInMap(QString id)
{
    const int row = rowOfId(id);
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    {
        const QScopedValueRollback<bool> moving(m_movingCurrentRow, true);
        ui->cameraListView->setCurrentIndex(index);
    }
    // Also when the row was current already: the map's pick loads it again.
    onSelectCamera(index);
}

void CameraListWidget::onCurrentRowMoved(const QModelIndex &current)
{
    if (m_movingCurrentRow || !current.isValid())
        return;
    m_pressLoadedRow = true;
    onSelectCamera(current);
}

void CameraListWidget::onRowClicked(const QModelIndex &index)
{
    // A click on the row shown already loads it again, as the user may
    // want the stored values back; a click that moved the row loaded it at
    // its press.
    if (m_pressLoadedRow)
        return;
    onSelectCamera(index);
}

void CameraListWidget::onSelectCamera(QModelIndex index)
{
    Q_UNUSED(index)
    // Every caller has made the row current; the view's current row decides.
    const QModelIndex current = ui->cameraListView->currentIndex();
    if (!current.isValid() || !m_model->itemFromIndex(current))
        return;
    emit signalShowCameraListItemPara(groupFromIndex(current));
}

void CameraListWidget::onDeleteCamera()
{
    m_isSaved = false;
    const QModelIndex current = ui->cameraListView->currentIndex();
    if (current.isValid() && m_model->itemFromIndex(current)) {
        const int row = current.row();
        emit signalDeleteCamera(current.data(IdRole).toString());
        forgetTooltipOfRow(row);
        forgetItemOfRow(row);
        // The neighbour the view moves to is loaded below, once.
        const QScopedValueRollback<bool> moving(m_movingCurrentRow, true);
        m_model->removeRow(row);
        if (m_hasRepeatedIds)
            indexItemsById();
    }

    if (m_model->rowCount() == 0) {
        emit signalSetDefaultCameraAndLensGroupNum();
        ui->deleteBtn->setEnabled(false);
        ui->previewBtn->setEnabled(false);
        return;
    }
    onSelectCamera(ui->cameraListView->currentIndex());
}

void CameraListWidget::forgetTooltipOfRow(int row)
{
    if (!m_hoverIndex.isValid() || m_hoverIndex.row() != row)
        return;
    // A bubble of a removed camera must not stay up or come back.
    m_tooltip->hide();
    m_hoverIndex = QPersistentModelIndex();
}

void CameraListWidget::onPreviewList()
{
    PreviewDialog dialog(nullptr);
    dialog.setMeasureSystem(m_measureSystem);
    for (const CameraAndLensGroup &group : cameraAndLensGroups())
        dialog.addCameraAndLensGroup(group);
    dialog.exec();
}

void CameraListWidget::onShowTooltip(QModelIndex index)
{
    if (index == m_hoverIndex) {
        if (!m_tooltip->isVisible())
            m_tooltip->show();
        return;
    }
    showTooltipValues(index);
    m_tooltip->show();
    const QPoint viewTopLeft = ui->cameraListView->mapToGlobal(QPoint(0, 0));
    m_tooltip->move(viewTopLeft.x() - m_tooltip->width(),
                    QCursor::pos().y() - kTooltipAbovePointer);
    m_hoverIndex = index;
}

void CameraListWidget::showTooltipValues(const QModelIndex &index)
{
    m_tooltip->changeMeasureSystem(m_measureSystem);
    m_tooltip->setCameraParameters(recordOf<CameraItem>(index, CameraItemRole),
                                   recordOf<InstallationParameter>(index, InstallationParameterRole),
                                   recordOf<CustomizedLensItem>(index, LensItemRole),
                                   recordOf<FieldOfViewParameter>(index, FieldOfViewParameterRole));
}

void CameraListWidget::onHideTooltip()
{
    m_tooltip->hide();
}

bool CameraListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cameraListView->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressLoadedRow = false;
        } else if (event->type() == QEvent::HoverMove) {
            const auto *hover = static_cast<QHoverEvent *>(event);
            if (!ui->cameraListView->indexAt(hover->pos()).isValid()) {
                m_tooltip->hide();
                m_hoverIndex = QPersistentModelIndex();
            }
        } else if (event->type() == QEvent::Leave) {
            m_tooltip->hide();
        }
    }
    return korrin::Widget::eventFilter(watched, event);
}

void CameraListWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

QVector<CameraAndLensGroup> CameraListWidget::cameraAndLensGroups() const
{
    QVector<CameraAndLensGroup> groups;
    groups.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row)
        groups.append(groupFromIndex(m_model->index(row, 0)));
    return groups;
}

void CameraListWidget::setCameraAndLensGroups(const QVector<CameraAndLensGroup> &cameraAndLensGroups)
{
    m_hasFile = true;
    clearCameras();
    appendGroups(cameraAndLensGroups);
    int highest = 0;
    for (const CameraAndLensGroup &group : cameraAndLensGroups)
        highest = qMax(highest, group.groupNo);
    {
        const QScopedValueRollback<bool> moving(m_movingCurrentRow, true);
        ui->cameraListView->setCurrentIndex(m_model->index(0, 0));
    }
    onSelectCamera(ui->cameraListView->currentIndex());
    // A damaged file's number must not wrap the next one around to negative.
    const int next = highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
    emit signalSetCameraAndLensGroupNum(next);
}

void CameraListWidget::setIsSaved(bool isSaved)
{
    m_isSaved = isSaved;
}

void CameraListWidget::setHasFile(bool hasFile)
{
    m_hasFile = hasFile;
}

void CameraListWidget::setFilePath(const QString &filePath)
{
    m_hasFile = true;
    m_filePath = filePath;
    m_isSaved = true;
}

void CameraListWidget::clearCameras()
{
    if (m_model->rowCount() == 0)
        return;
    m_tooltip->hide();
    m_hoverIndex = QPersistentModelIndex();
    m_itemById.clear();
    m_hasRepeatedIds = false;
    const QScopedValueRollback<bool> moving(m_movingCurrentRow, true);
    m_model->removeRows(0, m_model->rowCount());
}
