#pragma once

#include "common/Money.h"

// A prize amount as the user types it (the default win amounts, a corrected winning): money by
// the locale's rules, and never negative. Throws the type-mismatch failure for text that is not
// money and the negative-prize failure for an amount below zero.
Money prizeAmount(const QString& text, const QLocale& locale = QLocale());
