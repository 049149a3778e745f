#pragma once

#include <QString>

#include <cstdint>

namespace picture {

// What a seed given as text must be, for the messages that refuse one.
QString SeedTextTakes();

// Reads a seed as both programs take it: ASCII decimal digits only, a time of
// day in milliseconds 0 ... 86399999. No sign, no spaces, no other notation;
// leading zeros are allowed and change nothing ("007" is seed 7), so a seed
// padded to a fixed width reads back as the same seed. Throws UsageError
// naming --seed and the text.
std::uint32_t ParseSeedText(const QString& text);

} // namespace picture
