#pragma once

#include "FocuslessDelegate.h"

// Paints a camera's picture in column 0 of a camera table, from the picture
// name, kind and camera type that the models keep in Qt::UserRole + 1..3.
class CameraPicDelegate : public FocuslessDelegate
{
public:
    explicit CameraPicDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The folder below "Picture/CameraPic/" for a camera, e.g. "IPC/"; empty
    // when the kind has no pictures. languageValue 1 selects the Chinese set.
    static QString pictureFolder(int shapeId, int cameraType, int languageValue);
    // The full picture path in the program folder, or an empty text when the
    // camera has none. A picture name that would leave the picture folders
    // ("/", "\\" or "..") has none either: it may come from a project file.
    static QString cameraPicturePath(const QString &pictureName, int shapeId, int cameraType,
                                     int languageValue);
    // The language value of the setup file, read anew; 0 when it is missing.
    static int languageValue();
};
