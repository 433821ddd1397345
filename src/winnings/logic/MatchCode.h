#pragma once

#include "common/ListRows.h"

#include <QString>
#include <optional>

// How many of a draw's six main numbers a line holds, 0 to 6, or 15 for five and the bonus. The
// bonus counts only beside exactly five main numbers.
qint16 matchCode(const SixNumbers& drawBalls, qint64 drawBonus, const SixNumbers& lineBalls);

// What a match code wins: the Options field of its default amount and the Matches text of its
// rows. nullopt for a code that wins nothing.
struct MatchClass {
    QString amountField;
    QString matchesText;
};
std::optional<MatchClass> matchClassOf(qint16 code);

inline constexpr qint16 FiveAndBonus = 15;
