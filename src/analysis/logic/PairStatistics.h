#pragma once

#include "analysis/logic/DrawHistory.h"

#include <QDate>
#include <vector>

// Two main numbers and how they have come up together.
struct PairFigures {
    qint64 first = 0;
    qint64 second = 0;
    qint64 together = 0;
    QDate lastTogether;

    bool operator==(const PairFigures&) const = default;
};

// Which main numbers have been drawn together, taken from the draws at once, so that the
// partners of any number can then be asked for without reading them again. Pairs never drawn
// together are left out of every answer.
class PairStatistics {
public:
    explicit PairStatistics(const std::vector<DrawnRow>& draws);

    // At most count pairs, the most often together first; equal counts in ascending order of the
    // pair's numbers. first is the lower number.
    std::vector<PairFigures> mostFrequent(int count) const;
    // The numbers drawn most often beside number (first), each as second; equal counts in
    // ascending order of the partner. None for a number outside 1 to 49.
    std::vector<PairFigures> partnersOf(qint64 number, int count) const;

private:
    PairFigures figuresOf(int low, int high) const;

    std::vector<qint64> together_;     // by (low - 1) * 49 + (high - 1), low < high
    std::vector<qint64> lastPosition_; // the last draw of each pair, -1 for none
    std::vector<QDate> dates_;
};
