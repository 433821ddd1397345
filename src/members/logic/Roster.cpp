/*
 * Answers small questions about a roster held in memory, without the database.
 */
#include "members/logic/Roster.h"

#include <algorithm>

bool Roster::anyoneIn() const {
    return std::any_of(rows.begin(), rows.end(), [](const RosterRow& row) { return row.in; });
}

Money stakeDue(const RosterRow& row, Money stakePerLine) {
    if (!row.in)
        return {};
    // Three lines at 20000 units owe 60000; no lines owe nothing.
    return Money::fromUnits(stakePerLine.units() * row.linesPlayed.size());
}

QString shortFingerprint(const QString& fingerprint) {
    return fingerprint.left(16);
}
