/*
 * The dialog shows the camera groups it is handed as rows of a sortable table. The constructor
 * creates the model and the general delegate, then initUi wires them to the view and builds the
 * frame. Each group added becomes one model row, gets its sort keys at once and makes the columns
 * fit their contents again. Header clicks order the rows by those keys instead of the shown text.
 */
#include "PreviewDialog.h"
#include "ui_PreviewDialog.h"

#include "CameraAndLensGroupModel.h"
#include "CameraPicDelegate.h"
#include "NoCheckDelegate.h"

#include <QFile>
#include <QHeaderView>
#include <QLocale>

namespace {
const char kPluginStyleSheet[] = ":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss";
const int kPictureColumnWidth = 86;
// One long catalogue text must not push the other columns out of sight.
const int kMaxColumnWidth = 300;

// Tests a range of the model's column enum, both ends included, so a text column placed between
// these two would be treated as numeric.
bool isNumericColumn(int column)
{
    return column >= CameraAndLensGroupModel::FocusLengthColumn
           && column <= CameraAndLensGroupModel::ObjectWidthColumn;
}
} // namespace

PreviewDialog::PreviewDialog(QWidget *parent)
    : korrin::BaseDialog(false, false, false, false, true, false, false, parent)
    , ui(new Ui::PreviewDialog)
{
    ui->setupUi(getSetupUiWidget());
    setWindowFlags(windowFlags() | Qt::Tool);
    // Model and general delegate must exist before initUi, which hands both to the view.
    m_model = new CameraAndLensGroupModel(this);
    m_noCheckDelegate = new korrin::NoCheckDelegate(ui->listTableView);
    initUi();
}

PreviewDialog::~PreviewDialog()
{
    // Only the form is deleted by hand: the model and the delegates have QObject parents that
    // delete them.
    delete ui;
}

void PreviewDialog::initUi()
{
    CameraTabeleView *view = ui->listTableView;
    view->setItemDelegate(m_noCheckDelegate);
    view->setModel(m_model);
    m_picDelegate = new CameraPicDelegate(view);
    // A column delegate takes precedence over the view's general one, so the picture column alone
    // is drawn by it.
    view->setItemDelegateForColumn(CameraAndLensGroupModel::PictureColumn, m_picDelegate);

    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // From here on the model compares what setSortKeys stored, so a row without keys would not
    // sort by its text.
    m_model->setSortRole(SortKeyRole);
    // No column is sorted at first: the rows keep the list's order until the
    // user clicks a header.
    view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setColumnHidden(CameraAndLensGroupModel::FarPixelDensityColumn, true);
    view->setStyleSheet(QStringLiteral("QTreeView::item{height:86px;};"));

    QFile styleSheet(QString::fromLatin1(kPluginStyleSheet));
    if (styleSheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(styleSheet.readAll()));

    // The form's widget becomes the frame's centre; the emptied form host
    // would only add its margins.
    setCenterWidget(ui->widget);
    getSetupUiWidget()->hide();
    setCenterMargins(10, 5, 5, 0);
    setBottomVisible(false);
    setTitle(tr("Preview"));
    resize(1200, 600);
}

void PreviewDialog::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    m_model->setMeasureSystem(measureSystem);
}

void PreviewDialog::addCameraAndLensGroup(CameraAndLensGroup cameraAndLensGroup)
{
    m_model->addCameraAndLensGroup(cameraAndLensGroup);
    // Relies on the model having put the new group in its last row.
    setSortKeys(m_model->rowCount() - 1);
    for (int column = 0; column < CameraAndLensGroupModel::ColumnCount; ++column) {
        ui->listTableView->resizeColumnToContents(column);
        if (ui->listTableView->columnWidth(column) > kMaxColumnWidth)
            ui->listTableView->setColumnWidth(column, kMaxColumnWidth);
    }
    // Has to follow the loop, which resizes every column, this one included.
    ui->listTableView->setColumnWidth(CameraAndLensGroupModel::PictureColumn,
                                      kPictureColumnWidth);
}

// Parses the cell texts the model has just written, in the C locale, so the result does not depend
// on the user's decimal sign. A text in a numeric column that is no number stays its own key.
void PreviewDialog::setSortKeys(int row)
{
    const QLocale c = QLocale::c();
    for (int column = 0; column < CameraAndLensGroupModel::ColumnCount; ++column) {
        QStandardItem *item = m_model->item(row, column);
        if (!item)
            continue;
        const QString text = item->text();
        bool isNumber = false;
        const double number = c.toDouble(text, &isNumber);
        // The unit shown scales every row alike, so the shown number orders
        // the rows as the metric one would.
        if (isNumericColumn(column) && isNumber)
            item->setData(number, SortKeyRole);
        else
            item->setData(text, SortKeyRole);
    }
}
