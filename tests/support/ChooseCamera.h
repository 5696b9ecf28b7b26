#pragma once

// Picks a camera in the input panel's chooser as the user does: the kind
// filter is set to the camera's kind (the chooser leaves thermal cameras out
// of its unfiltered list), then its row is double-clicked.

#include "BaseDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QWidget>

inline bool chooseCamera(QWidget *panel, const QString &model, int shapeId)
{
    bool found = false;
    korrin::BaseDialog::setExecHandler([&](korrin::BaseDialog *dialog) {
        auto *kinds = dialog->findChild<QComboBox *>(QStringLiteral("cameraTypeCbx"));
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("tableView"));
        const int kindEntry = kinds->findData(shapeId);
        kinds->setCurrentIndex(kindEntry >= 0 ? kindEntry : 0);
        QAbstractItemModel *rows = view->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 1);
            if (index.data(Qt::UserRole + 1).toString() == model) {
                found = true;
                emit view->doubleClicked(index);
                return dialog->result();
            }
        }
        return int(QDialog::Rejected);
    });
    panel->findChild<QPushButton *>(QStringLiteral("selectCameraBtn"))->click();
    korrin::BaseDialog::setExecHandler(nullptr);
    return found;
}
