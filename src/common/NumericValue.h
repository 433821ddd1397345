#pragma once

#include <QString>

// The number at the start of a text (after leading blanks), 0 when it does not begin with one.
double numericValue(const QString& text);

// The whole-number part of the numeric value, rounded down; held at the ends of qint64's range.
qint64 wholeValue(const QString& text);
