#pragma once

#include <cstddef>

// Counts the heap the test binary holds, through its own global operator new and delete.
namespace heap_meter {

std::size_t liveBytes();
std::size_t peakBytes();
// Starts a new peak from what is live now.
void resetPeak();

}  // namespace heap_meter
