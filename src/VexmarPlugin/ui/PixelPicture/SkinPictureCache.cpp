/*
 * Keeps the loaded pictures in a function-local hash keyed by path, with a load counter beside it.
 */
#include "SkinPictureCache.h"

#include <QHash>

namespace {

QHash<QString, QImage> &pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}

int &loads()
{
    static int count = 0;
    return count;
}

} // namespace

const QImage &SkinPictureCache::picture(const QString &path)
{
    QHash<QString, QImage> &cache = pictures();
    auto it = cache.find(path);
    if (it == cache.end()) {
        ++loads();
        // A null image is stored too, so a missing picture is not tried again.
        it = cache.insert(path, QImage(path));
    }
    return it.value();
}

int SkinPictureCache::loadCount()
{
    return loads();
}
