/*
 * Limits how often progress is redrawn by comparing the current time with that of the last redraw
 * allowed.
 */
#include "common/RedrawPace.h"

#include <chrono>

RedrawPace::RedrawPace(std::function<qint64()> now) : now_(std::move(now)) {
    if (!now_) {
        now_ = [] {
            return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
}

bool RedrawPace::due() {
    // Whole nanoseconds: 1,000,000,000 / 30 = 33,333,333.
    constexpr qint64 interval = 1'000'000'000 / perSecond;
    const qint64 now = now_();
    if (last_ && now - *last_ < interval)
        return false;
    // Set just when a redraw is allowed. If refused calls moved it too, steps that follow closely
    // would put off the next redraw for ever.
    last_ = now;
    return true;
}
