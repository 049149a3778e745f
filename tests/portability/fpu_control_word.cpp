// Prints the x87 control word that main starts with, so a test can see that a
// preloaded library really changed it.
#include <cstdint>
#include <cstdio>

int main()
{
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    std::printf("%04x\n", static_cast<unsigned>(word));
    return 0;
}
