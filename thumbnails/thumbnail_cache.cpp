/*
 * Keeps images in a QCache, with their size in bytes as the cost.
 */
#include "thumbnails/thumbnail_cache.h"

namespace thumbnails {

ThumbnailCache::ThumbnailCache(qsizetype boundBytes) : images_(boundBytes) {}

const QImage* ThumbnailCache::Find(const QByteArray& key)
{
    return images_.object(key);
}

void ThumbnailCache::Insert(const QByteArray& key, const QImage& image)
{
    // The cache owns this copy, and deletes it at once if it alone exceeds the bound.
    images_.insert(key, new QImage(image), image.sizeInBytes());
}

} // namespace thumbnails
