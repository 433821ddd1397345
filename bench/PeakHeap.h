#pragma once

// The bytes the process holds on its heap, counted by every allocation and release of any
// library (the engine's page cache, Qt's images, the program's rows), and the most it has held.
namespace peakheap {

long long inUse();
// From now on the peak counts from what is held now.
void restart();
long long peak();

} // namespace peakheap
