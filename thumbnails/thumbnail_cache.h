#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>

namespace thumbnails {

// The thumbnails drawn so far, the least recently used dropped first once
// they hold more than the bound in bytes, so that memory stays the same
// whatever the number of pictures. Not thread-safe: the GUI thread owns it.
class ThumbnailCache
{
public:
    // About 950 thumbnails of 156 x 110: several screenfuls either way of
    // the one shown.
    static constexpr qsizetype DefaultBoundBytes = qsizetype{64} * 1024 * 1024;

    explicit ThumbnailCache(qsizetype boundBytes = DefaultBoundBytes);

    // The thumbnail of key, made the most recently used; null when absent.
    const QImage* Find(const QByteArray& key);
    bool Contains(const QByteArray& key) const { return images_.contains(key); }
    void Insert(const QByteArray& key, const QImage& image);

    qsizetype Bytes() const { return images_.totalCost(); }
    qsizetype Count() const { return images_.count(); }

private:
    QCache<QByteArray, QImage> images_;
};

} // namespace thumbnails
