#pragma once

#include "common/ListRows.h"

#include <QString>
#include <optional>

// How many of a draw's six main numbers a line holds, 0 to 6, or 15 for five and the bonus. The
// bonus counts only beside exactly five main numbers.
qint16 matchCode(const SixNumbers& drawBalls, qint64 drawBonus, const SixNumbers& lineBalls);

// Numbers as bits, one for each of 0 to 63, for matching many lines against one draw; nullopt
// when a number lies outside, or for a draw when a number comes twice.
std::optional<quint64> lineBits(const SixNumbers& numbers);
std::optional<quint64> drawBits(const SixNumbers& numbers);
// The same match code from the bits of a draw and of a line.
qint16 matchCode(quint64 drawBalls, qint64 drawBonus, quint64 lineBalls);

// What a match code wins: the Options field of its default amount and the Matches text of its
// rows. nullopt for a code that wins nothing.
struct MatchClass {
    QString amountField;
    QString matchesText;
};
std::optional<MatchClass> matchClassOf(qint16 code);

inline constexpr qint16 FiveAndBonus = 15;
