#pragma once

#include "VexmarStruct.h"
#include "Widget.h"

#include <QHash>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <QVector>

class CameraListDelegate;
class ItemTooltip;
class QStandardItem;
class QStandardItemModel;

namespace Ui {
class CameraListWidget;
}

// The project's cameras: one row per camera-and-lens group added in the input
// panel. The list is the only store of the project's groups, and it keeps the
// project's file path, has-file flag and the list's saved flag for the main
// window. Rows keep the order in which they were appended.
class CameraListWidget : public korrin::Widget
{
    Q_OBJECT

public:
    explicit CameraListWidget(QWidget *parent = nullptr);
    ~CameraListWidget() override;

    // Called once, right after construction: the tooltip appends its unit
    // suffixes, so a second call would append them again.
    void setMeasureSystem(MeasureSystem measureSystem);
    MeasureSystem measureSystem() const { return m_measureSystem; }

    // The groups of all rows, in row order.
    QVector<CameraAndLensGroup> cameraAndLensGroups() const;
    // The group of the first row holding the identifier; false when no row
    // holds it. Takes the same time whatever the size of the project.
    bool groupOfId(const QString &id, CameraAndLensGroup *cameraAndLensGroup) const;
    int cameraCount() const;
    // Refills the list from a project file: loads the first group into the
    // input panel and continues the numbering after the highest number.
    void setCameraAndLensGroups(const QVector<CameraAndLensGroup> &cameraAndLensGroups);

    bool isSaved() const { return m_isSaved; }
    void setIsSaved(bool isSaved);
    bool hasFile() const { return m_hasFile; }
    void setHasFile(bool hasFile);
    QString filePath() const { return m_filePath; }
    // Sets the has-file flag, stores the path and marks the list saved.
    void setFilePath(const QString &filePath);
    // Removes every row; flags, signals and buttons are left alone.
    void clearCameras();

signals:
    void signalShowCameraListItemPara(CameraAndLensGroup cameraAndLensGroup);
    void signalDeleteCamera(QString id);
    void signalSetDefaultCameraAndLensGroupNum();
    void signalSetCameraAndLensGroupNum(int num);

public slots:
    void onChangeUnitSystem(MeasureSystem measureSystem);
    void onAddCamera(CameraAndLensGroup cameraAndLensGroup);
    void onSaveChanges(CameraAndLensGroup cameraAndLensGroup);
    void onSelectedCameraChangedInMap(QString id);
    void onDeleteCamera();
    void onPreviewList();
    void onSelectCamera(QModelIndex index);
    void onShowTooltip(QModelIndex index);
    void onHideTooltip();

private slots:
    // The user moved the current row (keys, a press, a drag): the camera
    // moved to is loaded, so edits, "Save changes" and "Delete" act on the
    // camera the panel shows.
    void onCurrentRowMoved(const QModelIndex &current);
    void onRowClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUi();
    void initConnect();
    // Appends rows for the groups and enables the buttons; the current row
    // is left to the caller.
    void appendGroups(const QVector<CameraAndLensGroup> &cameraAndLensGroups);
    int rowOfId(const QString &id) const;
    void forgetItemOfRow(int row);
    void indexItemsById();
    void showTooltipValues(const QModelIndex &index);
    void forgetTooltipOfRow(int row);

    Ui::CameraListWidget *ui = nullptr;
    QStandardItemModel *m_model = nullptr;
    CameraListDelegate *m_delegate = nullptr;
    bool m_isSaved = true;
    bool m_hasFile = false;
    QString m_filePath;
    MeasureSystem m_measureSystem = Metric;
    ItemTooltip *m_tooltip = nullptr;
    // Persistent, so that it follows its row when rows before it are removed
    // and turns invalid when its own row goes.
    QPersistentModelIndex m_hoverIndex;
    // The first row's item of every identifier: a pick on the map and the
    // map's redraw of a stored camera find their row without a walk over
    // ten thousand rows. An item keeps its place in the hash as rows before
    // it come and go.
    QHash<QString, QStandardItem *> m_itemById;
    // A damaged project file may repeat an identifier: then a removed row's
    // identifier may still be held by a later row.
    bool m_hasRepeatedIds = false;
    // Set while the list moves its current row itself (add, delete, refill,
    // map pick): those callers run the selection step themselves, or send
    // nothing at all.
    bool m_movingCurrentRow = false;
    // The press of the click in progress moved the current row and so loaded
    // its camera already: the click that ends it need not load it again.
    bool m_pressLoadedRow = false;
};
