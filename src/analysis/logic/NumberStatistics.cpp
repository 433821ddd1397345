/*
 * Makes one pass over the draws and then a closing pass over the numbers. The first pass adds up
 * main, bonus and recent counts and notes the position where each number last came up; the second
 * turns that position into a date and a distance. The last element of draws is taken as the latest
 * draw, so the order of the input decides the result.
 */
#include "analysis/logic/NumberStatistics.h"

#include <cstdint>

namespace {

bool isBall(qint64 value) {
    return value >= 1 && value <= BallNumbers;
}

// The numbers a row holds among its main numbers, one bit each.
std::uint64_t mainNumbersOf(const DrawnRow& draw) {
    // Balls 3 and 17 set bits 2 and 16. A ball held twice sets the same bit again and so counts
    // once.
    std::uint64_t held = 0;
    for (const qint64 ball : draw.balls) {
        if (isBall(ball))
            held |= std::uint64_t(1) << (ball - 1);
    }
    return held;
}

} // namespace

NumberTable numberStatistics(const std::vector<DrawnRow>& draws) {
    NumberTable table{};
    std::array<qint64, BallNumbers> lastPosition;
    lastPosition.fill(-1);
    const qint64 count = qint64(draws.size());
    for (qint64 position = 0; position < count; ++position) {
        const DrawnRow& draw = draws[std::size_t(position)];
        const std::uint64_t held = mainNumbersOf(draw);
        for (int i = 0; i < BallNumbers; ++i) {
            if (!((held >> i) & 1))
                continue;
            NumberFigures& figures = table[std::size_t(i)];
            ++figures.asMain;
            lastPosition[std::size_t(i)] = position;
            for (std::size_t span = 0; span < RecentSpans.size(); ++span) {
                // With 120 draws the span of 50 begins at position 70. With fewer draws than the
                // span the bound is negative, so each draw counts.
                if (position >= count - RecentSpans[span])
                    ++figures.inRecent[span];
            }
        }
        // The bonus moves the last position but not inRecent, which counts main numbers only.
        if (isBall(draw.bonus)) {
            ++table[std::size_t(draw.bonus - 1)].asBonus;
            lastPosition[std::size_t(draw.bonus - 1)] = position;
        }
    }
    for (int i = 0; i < BallNumbers; ++i) {
        NumberFigures& figures = table[std::size_t(i)];
        const qint64 last = lastPosition[std::size_t(i)];
        if (last < 0) {
            figures.drawsSince = count;
            continue;
        }
        figures.lastDrawn = draws[std::size_t(last)].date;
        // Of 120 draws, a last position of 119 gives 0 and one of 100 gives 19.
        figures.drawsSince = count - 1 - last;
    }
    return table;
}
