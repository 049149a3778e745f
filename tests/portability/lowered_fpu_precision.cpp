// Preloaded into a program, lowers the x87 FPU to 53-bit precision with
// rounding upward before main runs, as a runtime or library might leave it.
#include <cstdint>

namespace {

[[gnu::constructor]] void LowerPrecision()
{
    const std::uint16_t doublePrecisionRoundingUp = 0x0A7F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecisionRoundingUp));
}

} // namespace
