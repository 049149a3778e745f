#include "picture/picture.h"
#include "picture_files/picture_metadata.h"
#include "picture_files/picture_params.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using generator::PictureScale;
using generator::Surface;
using picture::PictureRecipe;
using picture::RenderedPicture;
using picture_files::PictureParams;
using picture_files::RecipeFromParams;

namespace {

// A fine scale is kept as text, which a reader of whole scales refuses as
// it refuses any scale it does not know, instead of drawing another picture.
TEST(ScaleParameter, KeepsAFineScaleAsText)
{
    const PictureRecipe recipe{{true, false, PictureScale::Fine(235)}, std::nullopt, {4711, 12, 3, 20, 7, 1, 0, 40, 160}};
    const QJsonObject params = PictureParams(recipe, RenderedPicture{Surface(), {4711, 12, 3, 20, 7, 1, 0, 40, 160}, 751});
    EXPECT_EQ(params[QStringLiteral("scale")], QJsonValue(QStringLiteral("235/120")));
    EXPECT_FALSE(params.contains(QStringLiteral("wallpaper")));
    EXPECT_EQ(RecipeFromParams(params).options.scale, PictureScale::Fine(235));
}

// Every file written before pictures came in sizes lacks the field.
TEST(ScaleParameter, IsOneWhenTheParametersHaveNone)
{
    const PictureRecipe recipe{{false, true, PictureScale::Whole(4)}, 1000, {}};
    QJsonObject params = PictureParams(recipe, RenderedPicture{Surface(), {2348, 1, 1, 61, 135}, 1501});
    EXPECT_EQ(params[QStringLiteral("scale")].toInt(), 4);
    EXPECT_EQ(RecipeFromParams(params).options.scale, PictureScale::Whole(4));
    params.remove(QStringLiteral("scale"));
    EXPECT_EQ(RecipeFromParams(params).options.scale, PictureScale());
}

} // namespace
