#pragma once

// The catalogue cameras as rows of the camera chooser. Each row keeps the
// metric machine values in item roles next to the texts, so that the filter
// proxy and the delegates never parse a rendered text and the texts can be
// rendered again in the other unit system.

#include "VexmarStruct.h"

#include <QHash>
#include <QStandardItemModel>
#include <QVector>

class CameraInfoModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column {
        PictureColumn = 0,
        ModelColumn = 1,
        ShapeColumn = 2,
        CameraTypeColumn = 3,
        SensorSizeColumn = 4,
        ResolutionColumn = 5,
        FocusColumn = 6,
        HorizontalFovColumn = 7,
        VerticalFovColumn = 8,
        ManDetectColumn = 9,
        ManRecognitionColumn = 10,
        ManIdentificationColumn = 11,
        CarDetectColumn = 12,
        CarRecognitionColumn = 13,
        CarIdentificationColumn = 14,
        DescriptionColumn = 15,
        SupportLensColumn = 16,
        VisibleLightColumn = 17,
        ColumnCount = 18
    };

    enum Role {
        RoleA = Qt::UserRole + 1,
        RoleB = Qt::UserRole + 2,
        RoleC = Qt::UserRole + 3
    };

    explicit CameraInfoModel(QObject *parent = nullptr);
    ~CameraInfoModel() override;

    void setHeaderUnit(MeasureSystem measureSystem);
    void changeMeasureSystem(MeasureSystem measureSystem);
    MeasureSystem measureSystem() const { return m_measureSystem; }

    void setCameraAndLensItems(QVector<CameraItem> cameraItems, QVector<LensItem> lensItems);
    void addCameraItem(CameraItem cameraItem);
    // catalogueModel is the camera's name in the catalogue; cameraItem.model
    // may carry a numbering suffix that tells cameras of one name apart.
    void addCameraItem(CameraItem cameraItem, const QString &catalogueModel);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static QString formatNumber(float value, int decimals);
    static QString shapeText(int shapeId);
    static QString descriptionToolTip(const QString &description);

private:
    void initHeader();
    QVector<LensItem> supportedLenses(const QString &supportiveLens) const;
    QString focalText(float millimetres, MeasureSystem measureSystem) const;
    QString distanceText(float metres, MeasureSystem measureSystem) const;
    void fillFocusColumns(QList<QStandardItem *> &row, const LensItem &lens,
                          MeasureSystem measureSystem) const;
    void fillThermalColumns(QList<QStandardItem *> &row, const CameraItem &camera,
                            const QVector<LensItem> &lenses) const;
    void renderRowAgain(int row, MeasureSystem measureSystem);

    MeasureSystem m_measureSystem = Metric;
    QVector<CameraItem> m_cameraItems;
    QVector<LensItem> m_lensItems;
    // Lens id -> index of its first entry in m_lensItems: a catalogue of a
    // few thousand lenses is looked up once per supported lens of every row.
    QHash<int, int> m_firstLensById;
};
