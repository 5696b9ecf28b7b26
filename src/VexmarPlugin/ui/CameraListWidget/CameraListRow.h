#pragma once

// How a camera list row holds its camera-and-lens group: one item data role
// per record. The list and its row delegate both read rows through here.

#include "VexmarStruct.h"

#include <QModelIndex>
#include <QVariant>

class QStandardItem;

namespace CameraListRow {

// The item data roles of a row; the project file and the report rely on them
// through CameraListWidget::cameraAndLensGroups().
enum ItemRole {
    CameraItemRole = Qt::UserRole + 1,
    InstallationParameterRole = Qt::UserRole + 2,
    LensItemRole = Qt::UserRole + 3,
    FieldOfViewParameterRole = Qt::UserRole + 4,
    IdRole = Qt::UserRole + 5,
    GroupNoRole = Qt::UserRole + 6
};

// The record a role holds, or the default record when it does not convert.
template <typename T>
T recordOf(const QModelIndex &index, int role)
{
    const QVariant value = index.data(role);
    if (value.canConvert<T>())
        return value.value<T>();
    return T();
}

// A group rebuilt from a row's six roles; a role that does not convert
// leaves its record at the default.
CameraAndLensGroup groupFromIndex(const QModelIndex &index);
// Stores a group in a row's six roles.
void setGroupData(QStandardItem *item, const CameraAndLensGroup &cameraAndLensGroup);

} // namespace CameraListRow
