/*
 * Checks which fields of a recipe the picture key depends on: seed, draws, extraFormula and
 * intensify tell pictures apart, the scale does not.
 */
#include "picture/picture_key.h"

#include <QSet>

#include <gtest/gtest.h>

using picture::PictureKey;

TEST(PictureKey, TellsSeedsDrawsAndOptionsApartButNotScales)
{
    picture::PictureRecipe seeded;
    seeded.seed = 1234;
    picture::PictureRecipe extra = seeded;
    extra.options.extraFormula = true;
    picture::PictureRecipe intensified = seeded;
    intensified.options.intensify = true;
    picture::PictureRecipe drawnFrom;
    drawnFrom.draws = {1234};
    // A set seed outranks the draws, so adding 1, 2, 3 to the seeded recipe must not change its
    // key.
    picture::PictureRecipe seededWithDraws = seeded;
    seededWithDraws.draws = {1, 2, 3};
    picture::PictureRecipe larger = seeded;
    larger.options.scale = generator::PictureScale::Whole(3);
    const QSet<QByteArray> keys{PictureKey(seeded), PictureKey(extra), PictureKey(intensified), PictureKey(drawnFrom)};
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(PictureKey(larger), PictureKey(seeded));
    EXPECT_EQ(PictureKey(seededWithDraws), PictureKey(seeded));
}
