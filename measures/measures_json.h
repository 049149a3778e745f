#pragma once

#include "measures/picture_measures.h"

#include <string>

namespace measures {

// The measures and the verdict as members of a JSON object, without its
// braces: "lit":33241,"tiles":831,"dimension":1.486,"hue_entropy":4.562,
// "dull":false. The fractional measures keep their three decimals, which a
// JSON library writing doubles would drop when they end in zeros.
std::string JsonMembers(const PictureMeasures& measures);

} // namespace measures
