#pragma once

#include <cstdint>
#include <vector>

namespace generator {

// The pixels one frame's orbit plots, in order.
struct FramePoints
{
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;

    void Clear()
    {
        x.clear();
        y.clear();
    }
    void Add(std::int64_t column, std::int64_t row)
    {
        x.push_back(static_cast<std::int32_t>(column));
        y.push_back(static_cast<std::int32_t>(row));
    }

    // Adds a whole orbit's pixels, given relative to an origin. One resize
    // and a plain loop, which the compiler vectorises, where a push_back per
    // point costs about as much as a tenth of the orbit step that made it.
    void AddAll(const std::int64_t* columns, const std::int64_t* rows, int count, int originX, int originY)
    {
        const std::size_t first = x.size();
        x.resize(first + static_cast<std::size_t>(count));
        y.resize(first + static_cast<std::size_t>(count));
        std::int32_t* toX = x.data() + first;
        std::int32_t* toY = y.data() + first;
        for (int point = 0; point < count; ++point) {
            toX[point] = static_cast<std::int32_t>(columns[point] + originX);
            toY[point] = static_cast<std::int32_t>(rows[point] + originY);
        }
    }
};

} // namespace generator
