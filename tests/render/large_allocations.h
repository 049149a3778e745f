#pragma once

#include <cstddef>

// Counts the blocks of at least a threshold's bytes that operator new hands
// out and operator delete takes back, across all threads of the process:
// how many are held at once, and the most that were. Replaces the global
// operator new and delete of the program it is linked into.
namespace LargeAllocations {

// Starts counting blocks of at least bytes, from none held.
void Watch(std::size_t bytes);
int MostHeld();

} // namespace LargeAllocations
