#include "measures/fixed_log2.h"

#include <bit>

namespace measures {

std::int64_t FixedLog2(std::uint32_t value)
{
    constexpr int MantissaBits = 31;
    constexpr std::uint64_t Two = std::uint64_t{2} << MantissaBits;
    const int whole = std::bit_width(value) - 1;
    // The mantissa in [1, 2) with 31 bits after the point; its square stays
    // below 2^64.
    std::uint64_t mantissa = std::uint64_t{value} << (MantissaBits - whole);
    std::int64_t result = std::int64_t{whole} << Log2FractionBits;
    for (int bit = Log2FractionBits - 1; bit >= 0; --bit) {
        mantissa = (mantissa * mantissa) >> MantissaBits;
        if (mantissa >= Two) {
            mantissa >>= 1;
            result |= std::int64_t{1} << bit;
        }
    }
    return result;
}

} // namespace measures
