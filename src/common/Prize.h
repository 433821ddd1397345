#pragma once

#include "common/Money.h"

// The largest prize, 99,999,999,999.99: thousands of them still add up to a total that is held.
inline constexpr Money LargestPrize = Money::fromUnits(Q_INT64_C(999999999999900));

// A prize amount as the user types it (the default win amounts, a corrected winning): money by
// the locale's rules, never negative and never above LargestPrize. Throws the type-mismatch
// failure for text that is not money, the negative-prize failure for an amount below zero and
// the prize-too-large failure above the largest.
Money prizeAmount(const QString& text, const QLocale& locale = QLocale());
