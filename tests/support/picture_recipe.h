#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A picture's recipe in one expression, for the tables of cases.
inline picture::PictureRecipe Picture(std::optional<std::uint32_t> seed, std::vector<int> draws,
                                      generator::RunOptions options)
{
    picture::PictureRecipe picture;
    picture.options = options;
    picture.seed = seed;
    picture.draws = std::move(draws);
    return picture;
}
