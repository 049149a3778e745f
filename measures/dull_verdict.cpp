/*
 * Applies both minimums strictly: lit 2500 with tiles 60 is not dull.
 */
#include "measures/dull_verdict.h"

namespace measures {

bool IsDull(const PictureMeasures& measures)
{
    return measures.lit < MinLit || measures.tiles < MinTiles;
}

} // namespace measures
