#pragma once
// Counts the bytes that operator new hands out, to measure the peak memory of
// an operation: Start() before it, PeakSinceStart() after.
#include <cstddef>

namespace heap_counter {
void Start();
std::size_t PeakSinceStart();  // the most bytes live at once above the start
}  // namespace heap_counter
