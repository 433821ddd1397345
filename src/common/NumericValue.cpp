/*
 * Reads a number from the front of a text and ignores what follows, always with a point as decimal
 * sign whatever the locale.
 */
#include "common/NumericValue.h"

#include <cmath>
#include <limits>

double numericValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point has no digit and counts as 0.
    return digits ? text.mid(start, i - start).toDouble() : 0.0;
}

qint64 wholeValue(const QString& text) {
    // A value beyond the whole numbers held (a long run of digits) is held at the range's end.
    constexpr double beyond = 9223372036854775808.0; // 2^63
    // Floor goes downwards for negative values too: "-2.5" gives -3.
    const double whole = std::floor(numericValue(text));
    // 2^63 itself is already too large, but -2^63 still fits, hence >= here and < below.
    // Converting a double outside the range would be undefined.
    if (whole >= beyond)
        return std::numeric_limits<qint64>::max();
    if (whole < -beyond)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}
