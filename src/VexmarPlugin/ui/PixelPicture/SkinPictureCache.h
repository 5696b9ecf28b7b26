#pragma once

#include <QImage>
#include <QString>

// The preview's skin pictures, each read from the resources once and kept:
// the pictures are painted on every edit of the input panel.
class SkinPictureCache
{
public:
    // The picture at a resource path; a null image when there is none, which
    // callers simply do not draw.
    static const QImage &picture(const QString &path);
    // How many times a resource was actually read (each path at most once).
    static int loadCount();

private:
    SkinPictureCache() = delete;
};
