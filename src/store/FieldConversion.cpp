/*
 * Converts values between what callers hand over and what the data file keeps, with one branch for
 * each field kind. On the way in, toStorage yields null, a qlonglong or a QString, which
 * FieldUpdater binds and hands back as the stored value. On the way out, fromStorage rebuilds the
 * typed value; wholeNumberOf and textOf build on it, narrowing the result to one type and refusing
 * null. Yes is kept as -1 and no as 0, money as a count of units, Scale to the whole, and dates as
 * ISO text. A value that does not fit ends in a thrown failure.
 */
#include "store/FieldConversion.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "common/Money.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isWholeNumberType(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Rounds before testing the range, so 2147483647.4 still fits while 2147483647.5 goes up to
// 2147483648 and overflows. In the default rounding mode ties go to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4. The finite test is there for NaN, which neither comparison would catch.
qint64 checkedInteger(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        throw failures::overflow();
    return qint64(rounded);
}

// The user's locale is tried first and the C locale only when that fails, so a text both can read
// takes the user's meaning. Empty text gives nullopt, and the caller chooses the failure.
std::optional<double> numberFromText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

qint64 integerFromText(const QString& text) {
    if (const auto value = numberFromText(text))
        return checkedInteger(*value);
    throw failures::typeMismatch(text, QStringLiteral("a whole number"));
}

qint64 moneyUnits(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().units();
    if (v.metaType() == QMetaType::fromType<QString>()) {
        if (const auto m = parseMoney(v.toString()))
            return m->units();
        throw failures::typeMismatch(v.toString(), QStringLiteral("an amount of money"));
    }
    // Yes counts as the number -1, as it does for the other kinds, so true becomes minus one whole
    // amount.
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? -Money::Scale : 0;
    if (isWholeNumberType(v)) {
        if (const auto m = Money::fromWhole(v.toLongLong()))
            return m->units();
        throw failures::overflow();
    }
    if (v.metaType() == QMetaType::fromType<double>()) {
        const double units = std::nearbyint(v.toDouble() * Money::Scale);
        // The limit lies just under 2^63, about 9.22e18: casting a double beyond the range of
        // qint64 is undefined.
        if (!std::isfinite(units) || std::fabs(units) >= 9.2e18)
            throw failures::overflow();
        return qint64(units);
    }
    throw failures::typeMismatch(v.toString(), QStringLiteral("an amount of money"));
}

// "YYYY-MM-DD", as QDate writes it, without its general formatting: a row of winnings is
// converted this way a thousand times over when a draw is saved.
QString isoDateText(QDate date) {
    // The date must be valid, as toStorage makes sure: an invalid one has year, month and day 0
    // and would come out as 0000-00-00. A year that does not fit four digits is left to QDate.
    const int year = date.year();
    if (year < 0 || year > 9999)
        return date.toString(Qt::ISODate);
    // Each place is cut out by division and remainder: for 2024 the digits are 2024 / 1000 = 2, 20
    // % 10 = 0, 202 % 10 = 2 and 2024 % 10 = 4. Months and days get their leading zero the same
    // way, 7 giving 0 and 7.
    const char16_t text[10] = {char16_t(u'0' + year / 1000),
                               char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),
                               char16_t(u'0' + year % 10),
                               u'-',
                               char16_t(u'0' + date.month() / 10),
                               char16_t(u'0' + date.month() % 10),
                               u'-',
                               char16_t(u'0' + date.day() / 10),
                               char16_t(u'0' + date.day() % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// Words are matched first, in any case, and then numbers: 0 is no and any other number is yes.
// Numbers are read by the user's locale alone, without the C locale that numberFromText falls back
// on.
std::optional<bool> yesNoFromText(const QString& text) {
    const QString t = text.trimmed();
    for (const char* yes : {"true", "yes", "on"}) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* no : {"false", "no", "off"}) {
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    }
    bool ok = false;
    const double number = QLocale().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

// A whole number as the file holds it. Another program may have left a real there: it is rounded
// half away from zero, exactly (QVariant's own conversion reads 0.49999999999999994 as 1 and
// odd numbers beyond 2^52 one off), and one beyond the whole numbers is refused, as converting
// it is undefined.
qlonglong storedWhole(const QVariant& stored) {
    if (stored.metaType() != QMetaType::fromType<double>())
        return stored.toLongLong();
    const double rounded = std::round(stored.toDouble());
    // Written as a negated less-than so that NaN, which compares false with everything, is refused
    // too.
    if (!(std::fabs(rounded) < 9.2e18))
        throw failures::overflow();
    return qlonglong(rounded);
}

} // namespace

QVariant toStorage(const FieldDef& field, const QVariant& value) {
    if (value.isNull())
        return {};
    const bool isText = value.metaType() == QMetaType::fromType<QString>();
    switch (field.kind) {
    case FieldKind::Integer:
        if (isText)
            return integerFromText(value.toString());
        if (value.metaType() == QMetaType::fromType<bool>())
            return qlonglong(value.toBool() ? -1 : 0);
        // These two types are compared as whole numbers, without a detour through double; the
        // other numeric types go through checkedInteger below.
        if (value.metaType() == QMetaType::fromType<qlonglong>() ||
            value.metaType() == QMetaType::fromType<int>()) {
            const qint64 number = value.toLongLong();
            if (number < std::numeric_limits<qint32>::min() ||
                number > std::numeric_limits<qint32>::max())
                throw failures::overflow();
            return qlonglong(number);
        }
        if (isWholeNumberType(value) || value.metaType() == QMetaType::fromType<double>())
            return checkedInteger(value.toDouble());
        if (value.metaType() == QMetaType::fromType<Money>())
            return checkedInteger(double(value.value<Money>().units()) / Money::Scale);
        break;
    case FieldKind::Currency:
        return qlonglong(moneyUnits(value));
    case FieldKind::Date: {
        const QDate date = isText ? parseDateText(value.toString()) : value.toDate();
        if (date.isValid()) {
            // The ISO form has years 1 to 9999 only: beyond them it is empty and would not read
            // back.
            const QString iso = isoDateText(date);
            if (!iso.isEmpty())
                return iso;
        }
        break;
    }
    case FieldKind::YesNo:
        if (isText) {
            if (const auto yes = yesNoFromText(value.toString()))
                return qlonglong(*yes ? -1 : 0);
            throw failures::typeMismatch(value.toString(), QStringLiteral("yes or no"));
        }
        // The conditional covers the whole || expression, so 1 and 5 are both stored as -1.
        if (value.metaType() == QMetaType::fromType<bool>() || isWholeNumberType(value))
            return qlonglong(value.toLongLong() != 0 || value.toBool() ? -1 : 0);
        break;
    case FieldKind::Text: {
        const QString text = value.metaType() == QMetaType::fromType<Money>()
                                 ? formatCurrency(value.value<Money>())
                                 : value.toString();
        // Text that is too long is refused, not cut. The size counts UTF-16 units, so a character
        // outside the basic plane takes two, and a maxLength of 0 sets no limit.
        if (field.maxLength > 0 && text.size() > field.maxLength)
            throw failures::fieldTooSmall(field.name, field.maxLength);
        return text;
    }
    }
    // Reached by breaking out of the switch: for an invalid date, a date given to a number field,
    // or a double given to a yes/no field, even 1.0.
    throw failures::typeMismatch(value.toString(),
                                 QStringLiteral("a value for %1").arg(field.name));
}

QVariant fromStorage(const FieldDef& field, const QVariant& stored) {
    if (stored.isNull())
        return {};
    // Text lies where a number belongs only when another program put it there; it reads as what
    // it says, or the read fails.
    const bool isText = stored.metaType() == QMetaType::fromType<QString>();
    const QString text = isText ? stored.toString() : QString();
    const auto mismatch = [&](const char* kind) {
        return failures::typeMismatchIn(field.name, stored.toString(), QString::fromLatin1(kind));
    };
    switch (field.kind) {
    case FieldKind::Integer:
        // A stored number is held only to the 64-bit range, while text goes through checkedInteger
        // and its 32-bit one: 3000000000 reads back as a number but overflows as text.
        if (!isText)
            return storedWhole(stored);
        if (const auto number = numberFromText(text))
            return checkedInteger(*number);
        throw mismatch("a whole number");
    case FieldKind::Currency:
        if (!isText)
            return QVariant::fromValue(Money::fromUnits(storedWhole(stored)));
        if (const auto amount = parseMoney(text))
            return QVariant::fromValue(*amount);
        throw mismatch("an amount of money");
    case FieldKind::Date: {
        const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
        if (!date.isValid())
            throw mismatch("a date");
        return date;
    }
    case FieldKind::YesNo:
        if (!isText)
            return storedWhole(stored) != 0;
        if (const auto yes = yesNoFromText(text))
            return *yes;
        throw mismatch("yes or no");
    case FieldKind::Text:
        break;
    }
    return stored.toString();
}

qint64 wholeNumberOf(const FieldDef& field, const QVariant& stored) {
    // A number field is read as it is stored, without the round through the field's kind: the
    // winnings of a draw read six of these for every line.
    if (field.kind == FieldKind::Integer && stored.metaType() == QMetaType::fromType<qlonglong>())
        return stored.toLongLong();
    const QVariant v = fromStorage(field, stored);
    if (v.isNull())
        throw failures::invalidNull(field.name);
    // Whole-number division drops the fraction toward zero, so 2.75 reads as 2 and -2.75 as -2,
    // whereas toStorage rounds an amount given to a number field.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().units() / Money::Scale;
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? -1 : 0;
    // Dates and text stop here: a text field holding 12 is refused, not parsed.
    if (v.metaType() != QMetaType::fromType<qlonglong>())
        throw failures::typeMismatch(v.toString(), QStringLiteral("a whole number"));
    return v.toLongLong();
}

// The text can differ from the storage form: money is formatted as currency, a date is written by
// chooserDateText instead of in ISO form, and a yes/no value gives true or false, words that
// yesNoFromText reads back.
QString textOf(const FieldDef& field, const QVariant& stored) {
    const QVariant v = fromStorage(field, stored);
    if (v.isNull())
        throw failures::invalidNull(field.name);
    if (v.metaType() == QMetaType::fromType<Money>())
        return formatCurrency(v.value<Money>());
    if (v.metaType() == QMetaType::fromType<QDate>())
        return chooserDateText(v.toDate());
    return v.toString();
}
