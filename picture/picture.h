#pragma once

#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

// What decides one picture: the run options and either a seed or the draws
// themselves.
struct PictureRecipe
{
    generator::RunOptions options;
    std::optional<std::uint32_t> seed;
    // Used when there is no seed.
    std::vector<int> draws;
    // A wallpaper of this size, at least the picture's, with the picture
    // centred on black, instead of the picture alone.
    std::optional<generator::PixelSize> wallpaper = std::nullopt;
};

// A wallpaper holds no more pixels than the largest picture, so that every
// file written can be read again within the bounds a picture file is read
// in.
inline constexpr std::int64_t MaxWallpaperPixels =
    std::int64_t{generator::PictureScale::Whole(generator::PictureScale::MaxWhole).Width()} * generator::PictureScale::Whole(generator::PictureScale::MaxWhole).Height();

struct RenderedPicture
{
    generator::Surface surface;
    // The draws the run made, in order, whether they came from a seed or not.
    std::vector<int> draws;
    int repaints = 0;
};

// Runs DrawPicture once. Everything it writes is its own, and the palette it
// reads is a constant table, so pictures may be rendered on many threads.
// A watcher sees the whole surface at every repaint request, as a window
// would show it; an exception it throws ends the run.
RenderedPicture RenderPicture(const PictureRecipe& recipe, const generator::OffscreenHost::RepaintWatcher& watcher = {});

// The same, with later frames traced on the pool's helpers.
RenderedPicture RenderPicture(const PictureRecipe& recipe, generator::FramePool& frames, const generator::OffscreenHost::RepaintWatcher& watcher = {});

} // namespace picture
