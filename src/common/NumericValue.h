#pragma once

#include <QString>

// The number at the start of a text (after leading blanks), 0 when it does not begin with one.
double numericValue(const QString& text);

// The whole-number part of the numeric value, rounded down.
qint64 wholeValue(const QString& text);
