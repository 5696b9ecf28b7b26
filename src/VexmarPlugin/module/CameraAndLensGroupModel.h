#pragma once

// The project's cameras as table rows for the camera list's preview dialog.
// A display model: it keeps no groups, only the texts rendered when a group
// is added, with the metric values beside them in item roles.

#include "VexmarStruct.h"

#include <QStandardItemModel>

class CameraAndLensGroupModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column {
        PictureColumn = 0,
        ModelColumn = 1,
        ShapeColumn = 2,
        SensorSizeColumn = 3,
        ResolutionColumn = 4,
        FocusLengthColumn = 5,
        HorizontalFovColumn = 6,
        VerticalFovColumn = 7,
        InstallationHeightColumn = 8,
        TiltColumn = 9,
        DistanceColumn = 10,
        ObjectHeightColumn = 11,
        ObjectWidthColumn = 12,
        FarPixelDensityColumn = 13,
        ColumnCount = 14
    };

    explicit CameraAndLensGroupModel(QObject *parent = nullptr);

    // Relabels the unit headers; rows already added keep their texts.
    void setMeasureSystem(MeasureSystem measureSystem);
    MeasureSystem measureSystem() const { return m_measureSystem; }

    void addCameraAndLensGroup(CameraAndLensGroup group);

    static QString shapeText(int shapeId);

private:
    void initHeader();
    QString lengthText(float metres) const;
    QString focalText(float millimetres) const;

    MeasureSystem m_measureSystem = Metric;
};
