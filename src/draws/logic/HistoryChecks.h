#pragma once

#include "common/DrawDays.h"
#include "draws/logic/DateRange.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

// A count of DrawGraph or BonusGraph that is not what the draws give.
struct CountDisagreement {
    QString table;
    qint64 number = 0;
    std::optional<qint64> stored; // none when the table has no row of the number
    qint64 counted = 0;

    bool operator==(const CountDisagreement&) const = default;
};

// What the checks of the recorded draws find, each list in date or number order.
struct HistoryFindings {
    qsizetype draws = 0;
    // The chosen draw days between the first recorded draw and the last, up to today, with no
    // draw.
    std::vector<DateRange> gaps;
    // The dates that more than one Draws row has, each once.
    std::vector<QDate> duplicates;
    // The dates of draws that are no chosen draw day.
    std::vector<QDate> notDrawDays;
    std::vector<CountDisagreement> counts;

    bool clean() const {
        return gaps.empty() && duplicates.empty() && notDrawDays.empty() && counts.empty();
    }
};

// Reads Draws, DrawGraph and BonusGraph once each and checks them against each other and the
// chosen draw days.
HistoryFindings checkDrawHistory(Database& db, DrawDays drawDays, QDate today);

// Rewrites DrawGraph and BonusGraph with the true counts of Draws, as the charts recount them.
void recountDrawCounts(Database& db);
