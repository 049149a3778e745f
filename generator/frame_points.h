#pragma once

#include <cstdint>
#include <vector>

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
};
