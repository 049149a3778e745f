/*
 * Builds the members by joining text: MilliText turns 1486 thousandths into 1.486, and IsDull
 * supplies the verdict from the same measures.
 */
#include "measures/measures_json.h"

#include "measures/dull_verdict.h"

namespace measures {

std::string JsonMembers(const PictureMeasures& measures)
{
    return "\"lit\":" + std::to_string(measures.lit) + ",\"tiles\":" + std::to_string(measures.tiles)
        + ",\"dimension\":" + MilliText(measures.dimensionMilli) + ",\"hue_entropy\":" + MilliText(measures.hueEntropyMilli)
        + ",\"dull\":" + (IsDull(measures) ? "true" : "false");
}

} // namespace measures
