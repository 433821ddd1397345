/*
 * Builds a table of pair counts once, in the constructor, and answers later questions from it
 * alone. Each pair has one slot, addressed by lower and higher number, holding its count and the
 * position of its last draw; dates_ turns that position into a date. Both queries collect the
 * pairs with a count above zero through figuresOf() and let firstOf() sort and shorten the list.
 */
#include "analysis/logic/PairStatistics.h"

#include "analysis/logic/NumberStatistics.h"

#include <algorithm>
#include <cstdint>

namespace {

// Needs low < high, both from 1 to 49. The pair 3 and 17 has slot 2 * 49 + 16 = 114; swapped, it
// would reach another slot, which the constructor never fills.
std::size_t slotOf(int low, int high) {
    return std::size_t((low - 1) * BallNumbers + (high - 1));
}

// The pairs to show first: the most often together, then the lower numbers.
bool comesFirst(const PairFigures& a, const PairFigures& b) {
    if (a.together != b.together)
        return a.together > b.together;
    if (a.first != b.first)
        return a.first < b.first;
    return a.second < b.second;
}

std::vector<PairFigures> firstOf(std::vector<PairFigures> pairs, int count) {
    std::sort(pairs.begin(), pairs.end(), comesFirst);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    if (int(pairs.size()) > count)
        pairs.resize(std::size_t(std::max(count, 0)));
    return pairs;
}

} // namespace

PairStatistics::PairStatistics(const std::vector<DrawnRow>& draws)
    : together_(std::size_t(BallNumbers * BallNumbers)),
      lastPosition_(std::size_t(BallNumbers * BallNumbers), -1) {
    dates_.reserve(draws.size());
    for (std::size_t position = 0; position < draws.size(); ++position) {
        const DrawnRow& draw = draws[position];
        dates_.push_back(draw.date);
        // A number held twice, which only a damaged file has, makes no pair with itself.
        std::uint64_t held = 0;
        for (const qint64 ball : draw.balls) {
            if (ball >= 1 && ball <= BallNumbers)
                held |= std::uint64_t(1) << (ball - 1);
        }
        int numbers[6];
        int found = 0;
        // Going through the bits from the lowest up leaves numbers ascending, so a < b below also
        // gives the low < high that slotOf() needs. Six different numbers make 15 pairs.
        for (int i = 0; i < BallNumbers && found < 6; ++i) {
            if ((held >> i) & 1)
                numbers[found++] = i + 1;
        }
        for (int a = 0; a < found; ++a) {
            for (int b = a + 1; b < found; ++b) {
                const std::size_t slot = slotOf(numbers[a], numbers[b]);
                ++together_[slot];
                // Later draws overwrite earlier ones, so the last in the order of draws remains.
                lastPosition_[slot] = qint64(position);
            }
        }
    }
}

PairFigures PairStatistics::figuresOf(int low, int high) const {
    const std::size_t slot = slotOf(low, high);
    PairFigures pair{low, high, together_[slot], {}};
    if (lastPosition_[slot] >= 0)
        pair.lastTogether = dates_[std::size_t(lastPosition_[slot])];
    return pair;
}

std::vector<PairFigures> PairStatistics::mostFrequent(int count) const {
    std::vector<PairFigures> pairs;
    for (int low = 1; low <= BallNumbers; ++low) {
        for (int high = low + 1; high <= BallNumbers; ++high) {
            if (together_[slotOf(low, high)] > 0)
                pairs.push_back(figuresOf(low, high));
        }
    }
    return firstOf(std::move(pairs), count);
}

std::vector<PairFigures> PairStatistics::partnersOf(qint64 number, int count) const {
    std::vector<PairFigures> partners;
    // Checked on the full qint64, before the casts to int below could cut a large value down to
    // one in range.
    if (number < 1 || number > BallNumbers)
        return partners;
    for (int partner = 1; partner <= BallNumbers; ++partner) {
        if (partner == number)
            continue;
        PairFigures pair =
            figuresOf(std::min(int(number), partner), std::max(int(number), partner));
        if (pair.together == 0)
            continue;
        // The lookup needed the lower number first; the answer puts the asked number first
        // instead. With first the same throughout, comesFirst() settles equal counts by partner.
        pair.first = number;
        pair.second = partner;
        partners.push_back(pair);
    }
    return firstOf(std::move(partners), count);
}
