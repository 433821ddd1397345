/*
 * Seeds the engine from the high-resolution clock's tick count and turns its output into doubles
 * below 1.
 */
#include "platform/RandomSource.h"

#include <chrono>

void ClockSeededRandom::seedFromClock() {
    engine_.seed(
        std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double ClockSeededRandom::next() {
    // 53 random bits: exactly uniform over [0, 1), never 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}
