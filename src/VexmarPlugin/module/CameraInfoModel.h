#pragma once

// The catalogue cameras as rows of the camera chooser. Each row keeps the
// metric machine values in item roles next to the texts, so that the filter
// proxy and the delegates never parse a rendered text and the texts can be
// rendered again in the other unit system.
//
// A catalogue reaches ten thousand cameras, so a row is one record of
// precomputed texts and values rather than eighteen items: filling, refilling
// and reading stay within a frame or two.

#include "VexmarStruct.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

class CameraInfoModel : public QAbstractTableModel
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

    // Sorts the rows by their shown texts, rows without a text last; rows of
    // equal texts keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static QString formatNumber(float value, int decimals);
    static QString shapeText(int shapeId);
    static QString descriptionToolTip(const QString &description);

private:
    // One camera's row: where its shown texts are and the values behind the
    // roles. What the row shows unchanged from its catalogue record (sensor
    // size, resolution, description, picture, lens ids) is read from the
    // record. Texts are indexes into m_texts, so a row owns no heap block:
    // the texts every row shares (kinds, a lens's focal and angle texts) are
    // stored once, and dropping ten thousand rows frees nothing row by row.
    struct Row
    {
        enum FocalKind : quint8 { NoFocal, TextFocal, NumberFocal };

        // Index of the row's record in m_rowCameras.
        int camera = 0;
        int texts[ColumnCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1};
        // Bit c set: column c has a text, possibly an empty one.
        quint32 textColumns = 0;
        int shapeId = 0;
        int cameraType = 0;
        // The name in the catalogue; -1: the record's own name.
        int catalogueModel = -1;
        int modelBase = -1;
        // Column 6's roles A and B: texts, or floats for a thermal lens whose
        // range counts as fixed; none when the row has no focal length.
        FocalKind focalKind = NoFocal;
        int minFocalText = -1;
        int maxFocalText = -1;
        float minFocalNumber = 0;
        float maxFocalNumber = 0;
        bool hasDistances = false;
        float distances[6] = {};
        // The row's supported lenses: indexes into m_lensItems, kept in
        // m_rowLensIndexes from lensOffset on.
        int lensOffset = 0;
        int lensCount = 0;
        bool hasLensRoles = false;
        bool hasDescription = false;
        bool hasVisibleLight = false;
        float visibleMin = 0;
        float visibleMax = 0;

        bool hasText(int column) const { return textColumns & (1u << column); }
        void setText(int column, int text)
        {
            texts[column] = text;
            textColumns |= 1u << column;
        }
    };

    // The texts a lens gives every row that shows it, made once per lens in
    // the unit system of the moment: each kept in the lens's slot of
    // m_lensTextPool, named by -(slot index) - 2 where a row names a text.
    struct LensTexts
    {
        bool ready = false;
        int focus = -1;
        int horizontalFov = -1;
        int verticalFov = -1;
        int minFocal = -1;
        int maxFocal = -1;
        // The lens as a camera's name shows it, and what replaces that.
        int nameText = -1;
        int nameReplacement = -1;
    };

    // Texts that every row shares, translated once per filling.
    struct SharedTexts
    {
        QString kinds[7];
        QString ipc;
        QString analog;
        QString dash;
        QString spacedDash;
        QString millimetres;
        QString inches;
        QString resolution;
        QString focus;
        // Where the kinds and camera types stand in m_texts.
        int kindTexts[7] = {};
        int ipcText = -1;
        int analogText = -1;
    };

    void initHeader();
    void resolveLenses(const QString &supportiveLens, Row &row);
    const LensTexts &lensTexts(int lensIndex);
    Row buildRow(int cameraIndex, const QString &name, const QString &catalogueModel);
    const QString &displayText(const Row &row, int column) const;
    void fillFocusColumns(Row &row, int lensIndex);
    void fillThermalColumns(Row &row, const CameraItem &camera);
    void renderRowAgain(Row &row, MeasureSystem measureSystem);
    QString focalText(float millimetres, MeasureSystem measureSystem) const;
    QString distanceText(float metres, MeasureSystem measureSystem) const;
    QVariant roleData(const Row &row, int column, int role) const;
    QVector<LensItem> rowLenses(const Row &row) const;
    QString rowLensNames(const Row &row) const;
    void prepareSharedTexts();
    void resetLensTexts();
    void startTexts(int expected);
    int addText(QString text);
    void finishTexts();
    void compactTexts();
    const QString &text(int index) const
    {
        return index >= 0 ? m_texts[size_t(index)] : m_lensTextPool[size_t(-index - 2)];
    }
    void keepLensTexts(const QVector<LensItem> &oldLenses);
    int setLensText(int lensIndex, int slot, QString text);
    static bool sameLensNumbers(const LensItem &left, const LensItem &right)
    {
        return left.minFocal == right.minFocal && left.maxFocal == right.maxFocal
               && left.hFovMinFocal == right.hFovMinFocal
               && left.hFovMaxFocal == right.hFovMaxFocal
               && left.vFovMinFocal == right.vFovMinFocal
               && left.vFovMaxFocal == right.vFovMaxFocal;
    }
    QVariant focalRole(const Row &row, bool minimum) const;

    MeasureSystem m_measureSystem = Metric;
    QVector<CameraItem> m_cameraItems;
    QVector<LensItem> m_lensItems;
    // Lens id -> index of its first entry in m_lensItems: a catalogue of a
    // few thousand lenses is looked up once per supported lens of every row.
    QHash<int, int> m_firstLensById;
    // The records the rows show: the catalogue's cameras, then any added.
    QVector<CameraItem> m_rowCameras;
    std::vector<Row> m_rows;
    // Every text the rows and lens texts point at, shared ones stored once.
    // Only the first m_textCount are in use while a filling runs.
    std::vector<QString> m_texts;
    size_t m_textCount = 0;
    QVector<int> m_rowLensIndexes;
    enum LensTextSlot {
        FocusSlot,
        HorizontalFovSlot,
        VerticalFovSlot,
        MinFocalSlot,
        MaxFocalSlot,
        NameSlot,
        NameReplacementSlot,
        kLensTextSlots
    };
    // A thermal lens's distances and their texts (indexes into m_texts) for
    // the pixel size of the camera that last used it.
    struct ThermalTexts
    {
        bool ready = false;
        float pixelSize = 0;
        float distances[6] = {};
        int texts[6] = {};
    };

    QVector<LensTexts> m_lensTexts;
    QVector<ThermalTexts> m_thermalTexts;
    std::vector<QString> m_lensTextPool;
    SharedTexts m_shared;
    QStringList m_headerTitles;
    QVariant m_foreground;
};
