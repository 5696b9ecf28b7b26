/*
 * Reads the pictures of an icon file, then picks and scales one for a wanted size. themeSizes
 * decides which sizes are worth making. pictureForSize passes the pictures' sizes to bestEntry in
 * list order, so the index that comes back also selects the picture.
 */
#include "DesktopIcons.h"

#include <QImageReader>

#include <algorithm>

namespace DesktopIcons {

namespace {
const QList<int> StandardSizes = {16, 24, 32, 48, 64, 128, 256};
constexpr int SmallestLargeSize = 48;

int extent(const QSize &size)
{
    return qMax(size.width(), size.height());
}
} // namespace

QList<int> themeSizes(int largestEntry)
{
    QList<int> sizes;
    for (const int size : StandardSizes) {
        // A largest entry of 100 gives 16 to 64; one of 20 still gives every size up to 48.
        if (size <= qMax(largestEntry, SmallestLargeSize))
            sizes.append(size);
    }
    return sizes;
}

int bestEntry(const QList<QSize> &entries, int size)
{
    int best = -1;
    for (int i = 0; i < entries.size(); ++i) {
        const int candidate = extent(entries.at(i));
        if (best < 0) {
            best = i;
            continue;
        }
        const int current = extent(entries.at(best));
        const bool candidateFits = candidate >= size;
        const bool currentFits = current >= size;
        // An entry that reaches the size beats one that does not; among the former the smallest
        // wins, among the latter the largest. From 16, 32 and 256, a size of 24 takes 32 and a
        // size of 300 takes 256. Equal extents keep the earlier entry.
        if (candidateFits != currentFits) {
            if (candidateFits)
                best = i;
        } else if (candidateFits ? candidate < current : candidate > current) {
            best = i;
        }
    }
    return best;
}

QList<QImage> readEntries(const QString &path)
{
    QList<QImage> entries;
    QImageReader reader(path);
    // The reader reports 0 when it cannot tell the count, so one read is tried anyway.
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            entries.append(image);
    }
    return entries;
}

QImage pictureForSize(const QList<QImage> &entries, int size)
{
    QList<QSize> sizes;
    for (const QImage &entry : entries)
        sizes.append(entry.size());
    const int best = bestEntry(sizes, size);
    if (best < 0)
        return QImage();
    const QImage &source = entries.at(best);
    if (source.width() == size && source.height() == size)
        return source;
    // The result need not be square: 64 by 32 asked at 48 becomes 48 by 24.
    return source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace DesktopIcons
