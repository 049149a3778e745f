#include "measures/fixed_log2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using measures::FixedLog2;
using measures::Log2FractionBits;
using measures::Log2One;

namespace {

TEST(FixedLog2, IsExactAtPowersOfTwo)
{
    for (int power = 0; power < 32; ++power)
        EXPECT_EQ(FixedLog2(std::uint32_t{1} << power), power * Log2One) << power;
}

// Rounded down, so never above the true logarithm and less than one unit of
// the last place below it.
TEST(FixedLog2, IsTheLogarithmRoundedDownInItsLastPlace)
{
    for (const std::uint32_t value : {3u, 5u, 7u, 10u, 36u, 390u, 429000u, 1000003u, 4294967295u}) {
        const long double exact = std::log2(static_cast<long double>(value)) * Log2One;
        const auto fixed = static_cast<long double>(FixedLog2(value));
        EXPECT_LE(fixed, exact) << value;
        EXPECT_GT(fixed, exact - 1) << value;
    }
    static_assert(Log2FractionBits == 24);
}

} // namespace
