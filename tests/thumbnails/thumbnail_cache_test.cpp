/*
 * Fills the cache past its bound and checks by key what stayed and what was dropped. Only the
 * images' sizes count here, so their pixels are left unset.
 */
#include "thumbnails/brightest_shrink.h"
#include "thumbnails/thumbnail_cache.h"

#include <gtest/gtest.h>

using thumbnails::ThumbnailCache;

TEST(ThumbnailCache, HoldsNoMoreThanItsBoundWhateverIsInserted)
{
    ThumbnailCache cache;
    const QImage thumbnail(thumbnails::ThumbnailWidth, thumbnails::ThumbnailHeight, QImage::Format_RGB32);
    // One thumbnail takes 156 x 110 x 4 = 68,640 bytes, so 3000 come to about three times the 64
    // MiB bound, which has room for 977.
    const int inserted = 3000;
    for (int i = 0; i < inserted; ++i)
        cache.Insert(QByteArray::number(i), thumbnail);
    EXPECT_LE(cache.Bytes(), ThumbnailCache::DefaultBoundBytes);
    // Nearly all the room is used: the bound is not met by keeping a few.
    EXPECT_GT(cache.Bytes(), ThumbnailCache::DefaultBoundBytes - 2 * thumbnail.sizeInBytes());
    EXPECT_NE(cache.Find(QByteArray::number(inserted - 1)), nullptr);
    EXPECT_EQ(cache.Find(QByteArray::number(0)), nullptr);
}

TEST(ThumbnailCache, DropsTheLeastRecentlyUsedFirst)
{
    const QImage thumbnail(thumbnails::ThumbnailWidth, thumbnails::ThumbnailHeight, QImage::Format_RGB32);
    ThumbnailCache cache(3 * thumbnail.sizeInBytes());
    cache.Insert("a", thumbnail);
    cache.Insert("b", thumbnail);
    cache.Insert("c", thumbnail);
    // Find makes a the most recently used, which leaves b the oldest when d needs room.
    ASSERT_NE(cache.Find("a"), nullptr);
    cache.Insert("d", thumbnail);
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_TRUE(cache.Contains("c"));
    EXPECT_TRUE(cache.Contains("d"));
}
