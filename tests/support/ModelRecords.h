/*
 * Fills lens and camera records from a few arguments, with fixed values for the rest, and reads
 * item models back as plain text. The lookups use just the QAbstractItemModel interface and look
 * at top-level rows, so a row number from findRow can be passed straight to text.
 */
#pragma once

// Small builders for the catalogue records the model tests start from.

#include "VexmarStruct.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

namespace ModelRecords {

inline LensItem lens(int id, const QString &model, float minFocal, float maxFocal,
                     float hFovMin = 0, float hFovMax = 0, float vFovMin = 0, float vFovMax = 0)
{
    LensItem item;
    item.id = id;
    item.model = model;
    item.minFocal = minFocal;
    item.maxFocal = maxFocal;
    item.hFovMinFocal = hFovMin;
    item.hFovMaxFocal = hFovMax;
    item.vFovMinFocal = vFovMin;
    item.vFovMaxFocal = vFovMax;
    return item;
}

// The pixel counts are not set here; the resolution is given as text alone. The picture name
// follows the id, so id 7 gets "pic7".
inline CameraItem camera(int id, const QString &model, int shapeId, const QString &supportiveLens,
                         const QString &resolution = QStringLiteral("1920*1080"))
{
    CameraItem item;
    item.id = id;
    item.model = model;
    item.shapeId = shapeId;
    item.supportiveLens = supportiveLens;
    item.resolution = resolution;
    item.sensorSize = QStringLiteral("1/2.8\"");
    item.cameraPic = QStringLiteral("pic%1").arg(id);
    item.pixelSize = 2.9f;
    return item;
}

// Row of the first top-level item whose text in column equals text, or -1.
inline int findRow(const QAbstractItemModel &model, int column, const QString &text,
                   int role = Qt::DisplayRole)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data(role).toString() == text)
            return row;
    }
    // With duplicates the topmost row wins, and an empty model also ends here.
    return -1;
}

inline QString text(const QAbstractItemModel &model, int row, int column)
{
    return model.index(row, column).data().toString();
}

inline QString header(const QAbstractItemModel &model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

// Sorting makes the result independent of the model's own row order; duplicates stay in the list.
inline QStringList sortedColumnTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    texts.sort();
    return texts;
}

} // namespace ModelRecords
