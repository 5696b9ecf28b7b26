#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The pictures of the registered icon file for the desktop's icon themes,
// which hold one PNG file per size. An icon file (".ico") holds several
// pictures of its own sizes; each theme size is made from the best of them.
namespace DesktopIcons {

// The theme sizes installed for an icon whose largest picture is
// largestEntry pixels wide: the standard sizes up to it, and at least 48.
QList<int> themeSizes(int largestEntry);

// The picture to make a size from, as an index into entries: the smallest
// one at least that large (scaled down, never up), else the largest; among
// equal sizes the first. -1 when there are none.
int bestEntry(const QList<QSize> &entries, int size);

// Every picture of an image file (one for a plain picture); empty when the
// file cannot be read.
QList<QImage> readEntries(const QString &path);

// The picture for one theme size, size x size, from the best entry.
QImage pictureForSize(const QList<QImage> &entries, int size);

} // namespace DesktopIcons
