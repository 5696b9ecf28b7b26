/*
 * Packs a group into an item's data roles and unpacks it again; both functions must pair the same
 * field with the same role, or that field is lost on the round trip.
 */
#include "CameraListRow.h"

#include <QStandardItem>

namespace CameraListRow {

CameraAndLensGroup groupFromIndex(const QModelIndex &index)
{
    CameraAndLensGroup group;
    group.cameraItem = recordOf<CameraItem>(index, CameraItemRole);
    group.installationParameter = recordOf<InstallationParameter>(index, InstallationParameterRole);
    group.lensItem = recordOf<CustomizedLensItem>(index, LensItemRole);
    group.fieldOfViewParameter = recordOf<FieldOfViewParameter>(index, FieldOfViewParameterRole);
    // An invalid index yields empty variants, so the id becomes an empty string and the number 0.
    group.id = index.data(IdRole).toString();
    group.groupNo = index.data(GroupNoRole).toInt();
    return group;
}

void setGroupData(QStandardItem *item, const CameraAndLensGroup &group)
{
    // On an item already in a model, each changed role is signalled separately, so a listener may
    // read a half-updated group.
    item->setData(QVariant::fromValue(group.cameraItem), CameraItemRole);
    item->setData(QVariant::fromValue(group.installationParameter), InstallationParameterRole);
    item->setData(QVariant::fromValue(group.lensItem), LensItemRole);
    item->setData(QVariant::fromValue(group.fieldOfViewParameter), FieldOfViewParameterRole);
    item->setData(group.id, IdRole);
    item->setData(group.groupNo, GroupNoRole);
}

} // namespace CameraListRow
