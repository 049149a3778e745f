/*
 * Want refills the queue and StartWorkers starts threads for it. Each worker takes jobs from the
 * front, draws without the lock and posts Finish to the drawer's own thread, which caches the
 * thumbnail and emits Drawn. The mutex guards queued_, drawing_ and workers_; the cache has no
 * lock, so workers must not touch it.
 */
#include "thumbnails/thumbnail_drawer.h"

#include "picture/picture_key.h"
#include "thumbnails/draw_thumbnail.h"
#include "thumbnails/thumbnail_recipe.h"

#include <QThread>

namespace thumbnails {

ThumbnailDrawer::ThumbnailDrawer(int threads, qsizetype cacheBytes, QObject* parent)
    : QObject(parent), cache_(cacheBytes), threads_(threads > 0 ? threads : QThread::idealThreadCount())
{
    pool_.setMaxThreadCount(threads_);
}

ThumbnailDrawer::~ThumbnailDrawer()
{
    {
        const std::lock_guard lock(mutex_);
        queued_.clear();
    }
    // Waits without the lock, which a worker needs in order to see the empty queue and leave.
    pool_.waitForDone();
}

const QImage* ThumbnailDrawer::Find(const picture::PictureRecipe& recipe)
{
    return cache_.Find(picture::PictureKey(recipe));
}

void ThumbnailDrawer::Want(const std::vector<picture::PictureRecipe>& recipes)
{
    {
        const std::lock_guard lock(mutex_);
        queued_.clear();
        QSet<QByteArray> queuedKeys;
        for (const picture::PictureRecipe& recipe : recipes) {
            QByteArray key = picture::PictureKey(recipe);
            if (cache_.Contains(key) || drawing_.contains(key) || queuedKeys.contains(key))
                continue;
            queuedKeys.insert(key);
            queued_.push_back(Job{std::move(key), ThumbnailRecipe(recipe)});
        }
    }
    // Called after the block, as it takes the same mutex, which is not recursive.
    StartWorkers();
}

int ThumbnailDrawer::Outstanding() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(queued_.size()) + static_cast<int>(drawing_.size());
}

void ThumbnailDrawer::StartWorkers()
{
    const std::lock_guard lock(mutex_);
    // Workers already running count too: 12 queued on 3 threads start three, less those still at
    // work.
    while (workers_ < threads_ && workers_ < static_cast<int>(queued_.size())) {
        ++workers_;
        pool_.start([this] { Work(); });
    }
}

void ThumbnailDrawer::Work()
{
    for (;;) {
        Job job;
        {
            const std::lock_guard lock(mutex_);
            if (queued_.empty()) {
                // Under the same lock as the check for an empty queue, so that StartWorkers cannot
                // count a worker that is about to leave.
                --workers_;
                return;
            }
            job = std::move(queued_.front());
            queued_.pop_front();
            // Marked before the lock is released, or Want could queue the same picture again.
            drawing_.insert(job.key);
        }
        const QImage thumbnail = DrawThumbnail(job.recipe);
        QMetaObject::invokeMethod(this, [this, key = job.key, thumbnail] { Finish(key, thumbnail); }, Qt::QueuedConnection);
    }
}

void ThumbnailDrawer::Finish(const QByteArray& key, const QImage& thumbnail)
{
    cache_.Insert(key, thumbnail);
    {
        const std::lock_guard lock(mutex_);
        drawing_.remove(key);
    }
    // Emitted without the lock, so that a directly connected slot may call Want.
    emit Drawn(key);
}

} // namespace thumbnails
