/*
 * Checks the recorded draws for double dates, wrong weekdays, missing draw days and wrong counts,
 * and can rebuild the two count tables. checkDrawHistory only gathers findings; recountDrawCounts
 * does the writing. Both take the true counts from countDraws, so a rebuild writes the very
 * numbers that the check compares with.
 */
#include "draws/logic/HistoryChecks.h"

#include "analysis/logic/DrawHistory.h"
#include "draws/logic/DrawDateRules.h"
#include "draws/logic/ImportSurvey.h"
#include "store/DeleteRows.h"
#include "store/RowAppender.h"
#include "store/Savepoint.h"
#include "store/TableScan.h"

#include <QMap>
#include <algorithm>
#include <array>

namespace {

constexpr int Numbers = 49;
using Counts = std::array<qint64, Numbers>;

const QString drawGraph = QStringLiteral("DrawGraph");
const QString bonusGraph = QStringLiteral("BonusGraph");

// The true counts of the draws' main numbers and bonus numbers. A number outside 1 to 49 counts
// nowhere, as no row of a count table could hold it.
std::pair<Counts, Counts> countDraws(const std::vector<DrawnRow>& history) {
    Counts main{};
    Counts bonus{};
    for (const DrawnRow& row : history) {
        for (qint64 ball : row.balls) {
            // Number n is counted at index n - 1, so 49 lands in the last slot, 48.
            if (ball >= 1 && ball <= Numbers)
                ++main[std::size_t(ball - 1)];
        }
        if (row.bonus >= 1 && row.bonus <= Numbers)
            ++bonus[std::size_t(row.bonus - 1)];
    }
    return {main, bonus};
}

void compareCounts(Database& db, const QString& table, const Counts& counted,
                   std::vector<CountDisagreement>& found) {
    QMap<qint64, qint64> stored;
    TableScan rows(db, table, {QStringLiteral("Number"), QStringLiteral("Occurences")});
    while (rows.next())
        stored[rows.value(0)] += rows.value(1);
    // The walk goes over 1 to 49 and not over the stored rows, so a missing row is found, while a
    // row with a number outside that range is not reported.
    for (qint64 number = 1; number <= Numbers; ++number) {
        const qint64 truth = counted[std::size_t(number - 1)];
        const auto row = stored.constFind(number);
        if (row == stored.constEnd())
            found.push_back({table, number, std::nullopt, truth});
        else if (*row != truth)
            found.push_back({table, number, *row, truth});
    }
}

void rewriteCounts(Database& db, const QString& table, const Counts& counts) {
    // The condition holds for every row, so the table is emptied before its 49 rows are written
    // anew.
    deleteRows(db, table, QStringLiteral("1 = 1"), {});
    RowAppender rows(db, table, {QStringLiteral("Number"), QStringLiteral("Occurences")});
    for (int i = 0; i < Numbers; ++i) {
        rows.setInteger(0, i + 1);
        rows.setInteger(1, counts[std::size_t(i)]);
        rows.store();
    }
}

} // namespace

HistoryFindings checkDrawHistory(Database& db, DrawDays drawDays, QDate today) {
    const std::vector<DrawnRow> history = readDrawHistory(db);
    HistoryFindings findings;
    findings.draws = qsizetype(history.size());
    std::vector<QDate> dates;
    dates.reserve(history.size());
    for (const DrawnRow& row : history)
        dates.push_back(row.date);
    // Sorting brings equal dates together, so a look at the last date listed is enough to list
    // each one once.
    std::sort(dates.begin(), dates.end());
    for (size_t i = 0; i < dates.size(); ++i) {
        // With three rows of one date, the second lists it and the third finds it at the back
        // already.
        if (i > 0 && dates[i] == dates[i - 1] &&
            (findings.duplicates.empty() || findings.duplicates.back() != dates[i]))
            findings.duplicates.push_back(dates[i]);
        if (!isDrawDay(dates[i], drawDays) &&
            (findings.notDrawDays.empty() || findings.notDrawDays.back() != dates[i]))
            findings.notDrawDays.push_back(dates[i]);
    }
    // The end is capped at today, so a draw dated later does not turn days still to come into
    // gaps. If even the first draw is after today, the range is empty and gives no gaps.
    if (!dates.empty())
        findings.gaps =
            missingDrawDays(dates.front(), std::min(dates.back(), today), drawDays, dates);
    const auto [main, bonus] = countDraws(history);
    compareCounts(db, drawGraph, main, findings.counts);
    compareCounts(db, bonusGraph, bonus, findings.counts);
    return findings;
}

void recountDrawCounts(Database& db) {
    const auto [main, bonus] = countDraws(readDrawHistory(db));
    // Both tables are replaced together or not at all, with their 49 rows even for no draws, so
    // the next draw saved finds every row it counts.
    Savepoint replacing(db, QStringLiteral("recountDraws"));
    rewriteCounts(db, drawGraph, main);
    rewriteCounts(db, bonusGraph, bonus);
    replacing.release();
}
