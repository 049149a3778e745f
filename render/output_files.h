#pragma once

#include "render/render_request.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace render {

// Stands for the picture's seed in an output file name; the padded form
// gives the seed eight digits, with leading zeros, so that the files sort in
// the order of their seeds.
inline constexpr char SeedPlaceholder[] = "{seed}";
inline constexpr char PaddedSeedPlaceholder[] = "{seed:08}";

// As the output's name, writes the PNG to standard output.
inline constexpr char StandardOutputName[] = "-";

// Whether a file name holds either form.
bool NamesTheSeed(const QString& fileName);

// What {seed} stands for in the names of picture number index: its seed, or
// for a favourite its name (see FavouriteName); empty for a picture drawn
// from draws given on the command line.
std::optional<QString> PictureName(const RenderRequest& request, std::uint32_t index);

// A favourite's name: its seed, or "draws-" and its draws joined by "-",
// then "-extra" and "-intensify" for the options it has on, so that kept
// pictures of one seed with different options get files of their own:
// 43200000, 43200000-extra-intensify, draws-1234-1-0-40-160.
QString FavouriteName(const picture::PictureRecipe& picture);

// The file of the picture with this name: the pattern with every {seed}
// replaced by it, and every {seed:08} by it with its seed, the digits it
// starts with, padded to eight.
QString OutputFileName(const QString& pattern, const std::optional<QString>& name);

// How many animations the request writes: one for each favourite, otherwise
// one.
std::uint32_t AnimationCount(const RenderRequest& request);

// Refuses a picture output that cannot hold a PNG: another extension than
// .png, or standard output when it is a terminal or when the parameters
// lines would go there too. Several pictures never go there: their names
// need {seed}.
void CheckPictureOutput(const RenderRequest& request, bool standardOutputIsTerminal);

// Checks, before anything is drawn, every file the request writes: each one
// a regular file or a new one, its name short enough for the file system, in
// a folder that takes new files, and no two of them the same file however
// they are spelt. request.firstSeed must be set unless the request gives
// draws. Throws UsageError naming the option that gave the file.
void CheckOutputs(const RenderRequest& request);

} // namespace render
