/*
 * Joins the seed or the draws with two option marks: seed 7 with only intensify gives 7-i, draws 3
 * and 5 with neither give d3,5,--.
 */
#include "picture/picture_key.h"

namespace picture {

QByteArray PictureKey(const PictureRecipe& recipe)
{
    QByteArray key;
    if (recipe.seed) {
        key = QByteArray::number(*recipe.seed);
    } else {
        key = "d";
        for (const int draw : recipe.draws)
            key += QByteArray::number(draw) + ',';
    }
    key += recipe.options.extraFormula ? 'x' : '-';
    key += recipe.options.intensify ? 'i' : '-';
    return key;
}

} // namespace picture
