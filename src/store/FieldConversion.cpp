#include "store/FieldConversion.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "common/Money.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>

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

qint64 checkedInteger(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        throw failures::overflow();
    return qint64(rounded);
}

qint64 integerFromText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const QLocale locale;
    double value = locale.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw failures::typeMismatch(text, QStringLiteral("a whole number"));
    return checkedInteger(value);
}

qint64 moneyUnits(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().units();
    if (v.metaType() == QMetaType::fromType<QString>()) {
        if (const auto m = parseMoney(v.toString()))
            return m->units();
        throw failures::typeMismatch(v.toString(), QStringLiteral("an amount of money"));
    }
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? -Money::Scale : 0;
    if (isWholeNumberType(v)) {
        if (const auto m = Money::fromWhole(v.toLongLong()))
            return m->units();
        throw failures::overflow();
    }
    if (v.metaType() == QMetaType::fromType<double>()) {
        const double units = std::nearbyint(v.toDouble() * Money::Scale);
        if (!std::isfinite(units) || std::fabs(units) >= 9.2e18)
            throw failures::overflow();
        return qint64(units);
    }
    throw failures::typeMismatch(v.toString(), QStringLiteral("an amount of money"));
}

bool yesNoFromText(const QString& text) {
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
        throw failures::typeMismatch(text, QStringLiteral("yes or no"));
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
        if (isWholeNumberType(value) || value.metaType() == QMetaType::fromType<double>())
            return checkedInteger(value.toDouble());
        if (value.metaType() == QMetaType::fromType<Money>())
            return checkedInteger(double(value.value<Money>().units()) / Money::Scale);
        break;
    case FieldKind::Currency:
        return qlonglong(moneyUnits(value));
    case FieldKind::Date: {
        const QDate date = isText ? parseDateText(value.toString()) : value.toDate();
        // The ISO form has years 1 to 9999 only: beyond them it is empty and would not read back.
        const QString iso = date.toString(Qt::ISODate);
        if (!iso.isEmpty())
            return iso;
        break;
    }
    case FieldKind::YesNo:
        if (isText)
            return qlonglong(yesNoFromText(value.toString()) ? -1 : 0);
        if (value.metaType() == QMetaType::fromType<bool>() || isWholeNumberType(value))
            return qlonglong(value.toLongLong() != 0 || value.toBool() ? -1 : 0);
        break;
    case FieldKind::Text: {
        const QString text = value.metaType() == QMetaType::fromType<Money>()
                                 ? formatCurrency(value.value<Money>())
                                 : value.toString();
        if (field.maxLength > 0 && text.size() > field.maxLength)
            throw failures::fieldTooSmall(field.name, field.maxLength);
        return text;
    }
    }
    throw failures::typeMismatch(value.toString(),
                                 QStringLiteral("a value for %1").arg(field.name));
}

QVariant fromStorage(const FieldDef& field, const QVariant& stored) {
    if (stored.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Integer:
        return storedWhole(stored);
    case FieldKind::Currency:
        return QVariant::fromValue(Money::fromUnits(storedWhole(stored)));
    case FieldKind::Date: {
        const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
        if (!date.isValid())
            throw failures::typeMismatch(stored.toString(), QStringLiteral("a date"));
        return date;
    }
    case FieldKind::YesNo:
        return storedWhole(stored) != 0;
    case FieldKind::Text:
        break;
    }
    return stored.toString();
}
