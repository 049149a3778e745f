#pragma once

#include "picture/picture.h"
#include "thumbnails/thumbnail_cache.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <deque>
#include <mutex>
#include <vector>

namespace thumbnails {

// Draws thumbnails on a pool of threads, in the order they are wanted, and
// keeps them in a bounded cache. A view says which pictures it wants, those
// in sight first; what it no longer wants is never drawn. Used from the GUI
// thread, which it tells when each thumbnail is ready.
class ThumbnailDrawer : public QObject
{
    Q_OBJECT

public:
    // threads 0 means one per core.
    explicit ThumbnailDrawer(int threads = 0, qsizetype cacheBytes = ThumbnailCache::DefaultBoundBytes, QObject* parent = nullptr);
    ~ThumbnailDrawer() override;

    // The thumbnail if it is drawn, else null; the pointer holds until the
    // next call that may add to the cache.
    const QImage* Find(const picture::PictureRecipe& recipe);

    // These pictures are wanted, most wanted first, in place of those wanted
    // before: those not drawn yet are queued in this order, and the queued
    // ones not among them are dropped. A thumbnail being drawn is finished.
    void Want(const std::vector<picture::PictureRecipe>& recipes);

    // Queued and being drawn.
    int Outstanding() const;

    const ThumbnailCache& Cache() const { return cache_; }

signals:
    void Drawn(const QByteArray& key);

private:
    struct Job
    {
        QByteArray key;
        picture::PictureRecipe recipe;
    };

    void StartWorkers();
    void Work();
    void Finish(const QByteArray& key, const QImage& thumbnail);

    ThumbnailCache cache_;
    int threads_;
    mutable std::mutex mutex_;
    std::deque<Job> queued_;
    QSet<QByteArray> drawing_;
    int workers_ = 0;
    // Last, so that it is the first to go and its threads have stopped before
    // anything they use.
    QThreadPool pool_;
};

} // namespace thumbnails
