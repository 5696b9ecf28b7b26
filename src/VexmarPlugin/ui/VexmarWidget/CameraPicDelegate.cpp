/*
 * Draws a camera's cell in two passes: the base delegate's painting, then a picture loaded from
 * disk on top. Each paint takes the name, shape and type from the index, adds the language value
 * from Setup.xml, and has cameraPicturePath turn them into a file path. An empty path or missing
 * file leaves just the first pass.
 */
#include "CameraPicDelegate.h"

#include "GenericDS.h"
#include "MorvaneFunctions.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace {
const int kPictureSize = 64;
// 11 + 64 + 11 = 86 centres the picture in the 86-pixel column and rows that CameraSelectWidget
// sets.
const int kPictureOffset = 11;
} // namespace

CameraPicDelegate::CameraPicDelegate(QObject *parent)
    : FocuslessDelegate(parent)
{
}

void CameraPicDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    paintWithoutFocus(painter, option, index);

    const QString pictureName = index.data(Qt::UserRole + 1).toString();
    const int shapeId = index.data(Qt::UserRole + 2).toInt();
    const int cameraType = index.data(Qt::UserRole + 3).toInt();

    // Read at every paint, so a changed language shows at the next repaint.
    const QString path = cameraPicturePath(pictureName, shapeId, cameraType, languageValue());
    if (path.isEmpty() || !QFile::exists(path))
        return;

    // A file that exists but does not decode gives a null pixmap, which stays null through
    // scaled() and is caught below.
    const QPixmap picture = QPixmap(path).scaled(kPictureSize, kPictureSize, Qt::IgnoreAspectRatio,
                                                 Qt::FastTransformation);
    if (picture.isNull())
        return;
    painter->drawPixmap(option.rect.topLeft() + QPoint(kPictureOffset, kPictureOffset), picture);
}

QString CameraPicDelegate::pictureFolder(int shapeId, int cameraType, int languageValue)
{
    // Tested before the language, so shape 7 has no folder even with language 1; it also leaves
    // only 5 to the default case.
    if (shapeId < 1 || shapeId > 6)
        return QString();
    if (languageValue == 1)
        return QStringLiteral("Pic_CN/");
    switch (shapeId) {
    case 1:
    case 2:
    case 3:
        return cameraType == 1 ? QStringLiteral("IPC/") : QStringLiteral("Analog/");
    case 4:
    case 6:
        return QStringLiteral("SpeedDome/");
    default:
        return QStringLiteral("Thermal/");
    }
}

QString CameraPicDelegate::cameraPicturePath(const QString &pictureName, int shapeId,
                                             int cameraType, int languageValue)
{
    const QString folder = pictureFolder(shapeId, cameraType, languageValue);
    if (folder.isEmpty())
        return QString();
    if (pictureName.contains(QLatin1Char('/')) || pictureName.contains(QLatin1Char('\\'))
        || pictureName.contains(QLatin1String("..")))
        return QString();
    return korrin::GetTargetPath() + QStringLiteral("Picture/CameraPic/") + folder + pictureName
           + QStringLiteral(".png");
}

int CameraPicDelegate::languageValue()
{
    korrin::GenericDS setup;
    setup.loadXML(korrin::GetTargetPathFile(QStringLiteral("Setup.xml")));
    QString value;
    setup.GetChildByName(QStringLiteral("Translator")).GetChildByName(QStringLiteral("Value")).GetValue(value);
    // Text that is not a number gives 0 too, so the folder then follows the shape.
    return value.toInt(nullptr, 10);
}
