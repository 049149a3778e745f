/*
 * Replays a given list of integers through a cursor, checking each against its bound only when it
 * is drawn.
 */
#include "generator/scripted_random.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace generator {

ScriptedRandom::ScriptedRandom(std::vector<int> draws)
    : draws_(std::move(draws))
{
}

void ScriptedRandom::Reseed()
{
    next_ = 0;
}

int ScriptedRandom::Random(int n)
{
    if (next_ >= draws_.size())
        throw std::out_of_range("draw " + std::to_string(next_ + 1) + " was asked for, but only "
                                + std::to_string(draws_.size()) + " were given");
    const int draw = draws_[next_];
    if (draw < 0 || draw >= n)
        throw std::out_of_range("draw " + std::to_string(next_ + 1) + " is " + std::to_string(draw)
                                + ", outside 0 ... " + std::to_string(n - 1));
    // Advanced only after both checks, so a rejected draw stays next: a 5 refused for n = 5 is
    // still returned for n = 6.
    ++next_;
    return draw;
}

} // namespace generator
