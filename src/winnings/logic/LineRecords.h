#pragma once

#include "common/ListRows.h"
#include "common/Money.h"

#include <QDate>
#include <optional>
#include <vector>

class Database;

// What one line has won so far, from the Winnings rows recorded for it: as the rows stand, so an
// amount corrected by hand counts as corrected.
struct LineRecord {
    QString name;
    SixNumbers balls{};
    // False for a line since deleted, known only from its Winnings rows.
    bool inSyndicate = true;
    qint64 wins = 0;
    Money won;
    // The best match code reached (1 to 6, or 15 for five and the bonus, which ranks between five
    // and six) and the first draw that reached it; 0 and invalid when it never won.
    qint16 bestMatch = 0;
    QDate bestOn;
    // The draws after its last win (0 when it won in the latest); nullopt when it never won.
    std::optional<qint64> drawsSinceWin;

    bool operator==(const LineRecord&) const = default;
};

struct LineRecords {
    // The Lines rows in table order, then the lines since deleted in the order their first
    // Winnings row was written. A line is known by its name and numbers, as its rows are.
    std::vector<LineRecord> lines;
    // All of them together: every row, the total won, the best match ever and the draws since
    // any line last won.
    LineRecord total;

    bool operator==(const LineRecords&) const = default;
};

// One pass over Lines and one over Winnings. drawDates are the dates of every draw, which the
// draws since a win are counted among.
LineRecords lineRecords(Database& db, const std::vector<QDate>& drawDates);

// The match code of five main numbers and the bonus; 1 to 6 are that many main numbers.
inline constexpr qint16 FiveAndBonusMatch = 15;

// The order of the match codes from worst to best: five and the bonus ranks between five and six,
// and 0, no match, below them all.
int matchRank(qint16 matchCode);
