#pragma once

#include "analysis/logic/DrawHistory.h"

#include <QDate>
#include <array>
#include <vector>

inline constexpr int BallNumbers = 49;

// The spans of latest draws in which each number is counted again: hot and cold numbers.
inline constexpr std::array<qint64, 3> RecentSpans{10, 50, 100};

// How one number has come up in the draws.
struct NumberFigures {
    qint64 asMain = 0;
    qint64 asBonus = 0;
    // The last draw that held it, as a main number or as the bonus; invalid when none did.
    QDate lastDrawn;
    // The draws after that one (0 when it was in the latest), or all of them when none held it.
    qint64 drawsSince = 0;
    // Times as a main number in each span of RecentSpans latest draws.
    std::array<qint64, RecentSpans.size()> inRecent{};

    bool operator==(const NumberFigures&) const = default;
};

// Element i for number i + 1. A draw counts once for each number it holds; a value outside 1 to
// 49, which only a damaged file has, counts for no number.
using NumberTable = std::array<NumberFigures, BallNumbers>;
NumberTable numberStatistics(const std::vector<DrawnRow>& draws);
