/*
 * Does exact arithmetic on amounts held as ten-thousandths and turns them into the locale's
 * currency text and back. Sums and conversions are checked for overflow and end in nullopt or a
 * failure instead of wrapping. Formatting puts the rounded number into a sample text taken from
 * the locale, while parsing strips symbol and sign and then reads digit by digit. Both work on an
 * unsigned magnitude with a separate sign, so the lowest qint64 can be handled too. The locale's
 * patterns and grouping are cached per thread.
 */
#include "common/Money.h"

#include "common/Failures.h"

#include <QList>
#include <limits>

namespace {

// The negative side reaches one further, 2^63 against 2^63 - 1, as in two's complement.
constexpr quint64 maxMagnitude(bool negative) {
    return negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                    : quint64(std::numeric_limits<qint64>::max());
}

// Takes the plain, no-break, narrow no-break and thin spaces, which locales use between groups or
// beside the symbol.
bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

// The locale's currency pattern, as it writes one unit: "£1.00", "1,00 €", "-£1.00", "(1.00 $)".
struct CurrencyPattern {
    QString text;
    QString unitNumber; // the part of text that stands for the number
    int digits = 0;
};

// Learns the number of decimals by counting the zeros after the decimal point: "£1.00" gives 2,
// and a currency written without a point gives 0. unitNumber is then "1.00" or "1", the piece
// formatCurrency replaces.
CurrencyPattern makePattern(const QLocale& locale, bool negative) {
    CurrencyPattern pattern;
    pattern.text = locale.toCurrencyString(negative ? -1.0 : 1.0);
    const QString point = locale.decimalPoint();
    const int at = pattern.text.indexOf(point);
    if (at >= 0) {
        const QString zero = locale.zeroDigit();
        int end = at + point.size();
        while (pattern.text.mid(end, zero.size()) == zero) {
            end += zero.size();
            ++pattern.digits;
        }
    }
    pattern.unitNumber = locale.toString(1.0, 'f', pattern.digits);
    return pattern;
}

// Lists format thousands of amounts in a row: keep the last locale's patterns.
const CurrencyPattern& currencyPattern(const QLocale& locale, bool negative) {
    // The cache starts with a locale and its own patterns, so the comparison below is valid from
    // the first call. The reference returned points into this thread's cache, and a later call
    // with another locale changes what it refers to.
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local CurrencyPattern cached[2] = {makePattern(cachedLocale, false),
                                              makePattern(cachedLocale, true)};
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cached[0] = makePattern(locale, false);
        cached[1] = makePattern(locale, true);
    }
    return cached[negative ? 1 : 0];
}

// How many digits the locale puts in its groups: the group before the decimal point, and every
// group above it (three and three mostly; three then two in India).
struct Grouping {
    int least = 3;
    int higher = 3;
};

// Formats a twelve-digit number and measures the pieces. "123,456,789,012" gives 3 and 3,
// "1,23,45,67,89,012" gives 3 and 2. With fewer than three pieces there is no full upper group to
// measure, so the defaults of three stay.
Grouping makeGrouping(const QLocale& locale) {
    const QString group = locale.groupSeparator();
    QList<int> sizes;
    if (!group.isEmpty()) {
        for (const QString& part : locale.toString(qulonglong(123456789012ULL)).split(group))
            sizes << int(part.size());
    }
    Grouping grouping;
    if (sizes.size() >= 3) {
        grouping.least = sizes.at(sizes.size() - 1);
        grouping.higher = sizes.at(sizes.size() - 2);
    }
    return grouping;
}

const Grouping& groupingOf(const QLocale& locale) {
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local Grouping cached = makeGrouping(cachedLocale);
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cached = makeGrouping(locale);
    }
    return cached;
}

// A whole part written with group separators is an amount only when they stand between full
// groups: "1,250" and "12,500" are, "12,50" and "1,2" are not.
bool groupsAreWhole(const QList<int>& digitsPerGroup, const Grouping& grouping) {
    // A single group means no separator was typed, so a plain run of digits of any length passes.
    if (digitsPerGroup.size() < 2)
        return true;
    // The first group may be short but not empty, so ",250" fails. "1,250" counts as 1 and 3 and
    // passes, while "12,50" ends in a group of 2 and fails where 3 is needed.
    const int first = digitsPerGroup.front();
    if (first < 1 || first > grouping.higher || digitsPerGroup.back() != grouping.least)
        return false;
    for (qsizetype i = 1; i + 1 < digitsPerGroup.size(); ++i) {
        if (digitsPerGroup.at(i) != grouping.higher)
            return false;
    }
    return true;
}

// Zero or a negative n gives 1. The result fits 64 bits up to n = 19.
quint64 powerOfTen(int n) {
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Money> Money::fromWhole(qint64 whole) {
    qint64 units = 0;
    if (__builtin_mul_overflow(whole, Scale, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::plus(Money other) const {
    qint64 sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum))
        return std::nullopt;
    return Money(sum);
}

Money Money::operator+(Money other) const {
    // plus() does the range check, so the two ways of adding cannot disagree about what fits.
    if (const std::optional<Money> sum = plus(other))
        return *sum;
    throw failures::overflow();
}

QString formatCurrency(Money amount, const QLocale& locale) {
    const bool negative = amount.units() < 0;
    const CurrencyPattern* pattern = &currencyPattern(locale, negative);
    // Subtracting from zero in unsigned arithmetic gives 2^63 for the lowest qint64, whose signed
    // negation would overflow.
    const quint64 magnitude =
        negative ? quint64(0) - quint64(amount.units()) : quint64(amount.units());

    // Round half away from zero to the decimals the format shows.
    const quint64 step = powerOfTen(4 - pattern->digits);
    // With two decimals step is 100: 12,350 units leave 50, which reaches the half, and show as
    // 1.24, while 12,345 leave 45 and show as 1.23. With four decimals step is 1, and the + 1
    // makes the threshold 1, so a remainder of 0 does not round up.
    quint64 shown = magnitude / step + (magnitude % step >= (step + 1) / 2 ? 1 : 0);
    // At the very end of the range, rounding up would show an amount that cannot be held.
    if (shown > maxMagnitude(negative) / step)
        --shown;
    // Less than half a shown step below zero shows as nothing owed, not as a negative zero.
    if (shown == 0)
        pattern = &currencyPattern(locale, false);
    const quint64 perUnit = powerOfTen(pattern->digits);

    QString number = locale.toString(qulonglong(shown / perUnit));
    if (pattern->digits > 0) {
        // Padding keeps the leading zeros of the fraction: shown = 1205 with two decimals leaves
        // 5, which must read "05".
        QString fraction = QString::number(shown % perUnit).rightJustified(pattern->digits, u'0');
        // QString::number writes ASCII digits, so they are swapped for the locale's own to match
        // the whole part.
        for (QChar& c : fraction)
            c = locale.toString(c.digitValue()).at(0);
        number += locale.decimalPoint() + fraction;
    }
    QString text = pattern->text;
    // Replacing just the sample number keeps the symbol, sign, blanks and parentheses where the
    // locale puts them: "-£1.00" becomes "-£12.35".
    return text.replace(text.indexOf(pattern->unitNumber), pattern->unitNumber.size(), number);
}

QString formatTotal(const std::optional<Money>& total, const QLocale& locale) {
    return total ? formatCurrency(*total, locale) : QStringLiteral("Too large to be held");
}

// Peels the text from outside in: parentheses, currency symbol or code, then sign, and reads what
// is left as digits, separators and one decimal point. What is left over at any stage meets the
// digit test and gives nullopt.
std::optional<Money> parseMoney(const QString& text, const QLocale& locale) {
    QString s = text.trimmed();
    bool negative = false;
    const auto takeParentheses = [&] {
        if (s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
            negative = true;
            s = s.mid(1, s.size() - 2).trimmed();
        }
    };
    takeParentheses();
    s.remove(locale.currencySymbol(QLocale::CurrencySymbol));
    s.remove(locale.currencySymbol(QLocale::CurrencyIsoCode));
    s = s.trimmed();
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    // Finds the pair in "£(1.00)", which shows only once the symbol is gone. The test on negative
    // stops a second pair from being taken, so "((1.00))" is refused.
    if (!negative)
        takeParentheses();

    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    // A minus may stand before or after the number, and one is taken at most. The loop stops once
    // negative is set, so "--5" and "(-5)" keep a sign that the digit test refuses.
    for (const QString& sign : {minus, QStringLiteral("-"), QStringLiteral("\u2212")}) {
        if (negative)
            break;
        if (s.startsWith(sign)) {
            negative = true;
            s = s.mid(sign.size()).trimmed();
        } else if (s.endsWith(sign)) {
            negative = true;
            s.chop(sign.size());
            s = s.trimmed();
        }
    }
    if (!negative && (s.startsWith(plus) || s.startsWith(u'+')))
        s = s.mid(s.startsWith(plus) ? plus.size() : 1).trimmed();

    // Blanks of every width count as one kind of group separator, as do the two apostrophes.
    const QString group = locale.groupSeparator();
    const bool blankGroups = group.size() == 1 && isBlank(group.front());
    const bool apostropheGroups = group == u"\u2019" || group == u"'";
    const QString point = locale.decimalPoint();

    quint64 whole = 0;
    quint64 fraction = 0;
    int fractionDigits = 0;
    int roundingDigit = 0;
    bool anyDigit = false;
    bool afterPoint = false;
    QList<int> digitsPerGroup{0};
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        // A second decimal point is not taken here and fails as a non-digit below, as does a group
        // separator after the point.
        if (s.mid(i, point.size()) == point && !afterPoint) {
            afterPoint = true;
            i += point.size();
            continue;
        }
        if (!afterPoint &&
            ((s.mid(i, group.size()) == group && !group.isEmpty()) || (blankGroups && isBlank(c)) ||
             (apostropheGroups && (c == u'\'' || c == QChar(0x2019))))) {
            // A full separator is skipped whole; a blank or apostrophe standing in for it is one
            // character.
            i += s.mid(i, group.size()) == group ? group.size() : 1;
            digitsPerGroup << 0;
            continue;
        }
        // digitValue() also knows the digits of other scripts, so amounts written in a locale's
        // own digits read back.
        const int digit = c.digitValue();
        if (digit < 0)
            return std::nullopt;
        anyDigit = true;
        if (!afterPoint) {
            ++digitsPerGroup.back();
            if (__builtin_mul_overflow(whole, quint64(10), &whole) ||
                __builtin_add_overflow(whole, quint64(digit), &whole))
                return std::nullopt;
        } else if (fractionDigits < 4) {
            // Four decimals are kept and the fifth is used for rounding. Further ones must still
            // be digits but change nothing: "1.23456" gives 2345 and a rounding digit of 6, so
            // 12,346 units.
            fraction = fraction * 10 + quint64(digit);
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            roundingDigit = digit;
            ++fractionDigits;
        }
        ++i;
    }
    // Empty text and a lone point have no digit and are refused, while ".5" passes.
    if (!anyDigit || !groupsAreWhole(digitsPerGroup, groupingOf(locale)))
        return std::nullopt;

    // Scales a short fraction to ten-thousandths: the 5 of "1.5" becomes 5000. qMin is needed
    // because the count reaches 5 once a rounding digit was seen.
    fraction *= powerOfTen(4 - qMin(fractionDigits, 4));
    quint64 magnitude = 0;
    // Rounding may carry into the whole part, as "0.99999" gives 9999 + 1 = 10,000 units, so the
    // range is tested after it.
    if (__builtin_mul_overflow(whole, quint64(Money::Scale), &magnitude) ||
        __builtin_add_overflow(magnitude, fraction + (roundingDigit >= 5 ? 1 : 0), &magnitude) ||
        magnitude > maxMagnitude(negative))
        return std::nullopt;
    return Money::fromUnits(negative ? qint64(quint64(0) - magnitude) : qint64(magnitude));
}
