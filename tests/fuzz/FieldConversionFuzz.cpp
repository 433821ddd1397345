// The record sets' field conversions for every kind of field: any value handed to a field, and
// any value the data file may hold, under each locale.
// Input, from its end: the default locale, the field (Ball1, DrawDate, Name, Matches, Amount,
// ToolTips), then the choice: even writes a value, odd reads a stored one; then the value's kind
// (written: text, qlonglong, int, double, bool, Money, QDate, null; stored: text, qlonglong,
// double, null) and the value, a text after its encoding byte.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "common/Failures.h"
#include "common/Money.h"
#include "store/FieldConversion.h"

#include <QDate>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// One field of each kind from the data file's own tables.
const FieldDef& takeField(FuzzedDataProvider& input) {
    static const FieldDef* const fields[] = {
        findTable(QStringLiteral("Draws"))->field(QStringLiteral("Ball1")),
        findTable(QStringLiteral("Draws"))->field(QStringLiteral("DrawDate")),
        findTable(QStringLiteral("Lines"))->field(QStringLiteral("Name")),
        findTable(QStringLiteral("Winnings"))->field(QStringLiteral("Matches")),
        findTable(QStringLiteral("Winnings"))->field(QStringLiteral("Amount")),
        findTable(QStringLiteral("Options"))->field(QStringLiteral("ToolTips")),
    };
    return *fields[input.ConsumeIntegralInRange<int>(0, int(std::size(fields)) - 1)];
}

double takeDouble(FuzzedDataProvider& input) {
    // Every bit pattern, infinities and NaNs among them.
    const quint64 bits = input.ConsumeIntegral<quint64>();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A value as a handler hands it to a field.
QVariant takeValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 1:
        return qlonglong(input.ConsumeIntegral<qint64>());
    case 2:
        return input.ConsumeIntegral<int>();
    case 3:
        return takeDouble(input);
    case 4:
        return input.ConsumeBool();
    case 5:
        return QVariant::fromValue(Money::fromUnits(input.ConsumeIntegral<qint64>()));
    case 6:
        return QDate::fromJulianDay(input.ConsumeIntegral<qint32>());
    case 7:
        return {};
    default:
        return takeText(input);
    }
}

// A value as the data file may hold it, whatever wrote it there.
QVariant takeStored(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 1:
        return qlonglong(input.ConsumeIntegral<qint64>());
    case 2:
        return takeDouble(input);
    case 3:
        return {};
    default:
        return takeText(input);
    }
}

QString describe(const FieldDef& field, const QVariant& value) {
    return QStringLiteral("%1 (%2) %3 %4")
        .arg(field.name, QLocale().name(), QString::fromLatin1(value.metaType().name()),
             shown(value.toString()));
}

// What a field gives back is of its kind.
bool isOfKind(const FieldDef& field, const QVariant& value) {
    switch (field.kind) {
    case FieldKind::Integer:
        return value.metaType() == QMetaType::fromType<qlonglong>();
    case FieldKind::Currency:
        return value.metaType() == QMetaType::fromType<Money>();
    case FieldKind::Date:
        return value.metaType() == QMetaType::fromType<QDate>() && value.toDate().isValid();
    case FieldKind::YesNo:
        return value.metaType() == QMetaType::fromType<bool>();
    case FieldKind::Text:
        break;
    }
    return value.metaType() == QMetaType::fromType<QString>();
}

// What a field stores is its storage form: whole numbers in their range, ISO dates, texts that
// fit.
bool isStorageForm(const FieldDef& field, const QVariant& stored) {
    const bool isInteger = stored.metaType() == QMetaType::fromType<qlonglong>();
    switch (field.kind) {
    case FieldKind::Integer:
        return isInteger && stored.toLongLong() >= std::numeric_limits<qint32>::min() &&
               stored.toLongLong() <= std::numeric_limits<qint32>::max();
    case FieldKind::Currency:
        return isInteger;
    case FieldKind::YesNo:
        return isInteger && (stored.toLongLong() == -1 || stored.toLongLong() == 0);
    case FieldKind::Date:
        return stored.metaType() == QMetaType::fromType<QString>() &&
               QDate::fromString(stored.toString(), Qt::ISODate).isValid();
    case FieldKind::Text:
        break;
    }
    return stored.metaType() == QMetaType::fromType<QString>() &&
           (field.maxLength == 0 || stored.toString().size() <= field.maxLength);
}

// A value written to a field is stored in the field's form, reads back as the field's kind
// without a failure, and what it reads stores the very same again.
void writeAnyValue(const FieldDef& field, const QVariant& value) {
    QVariant stored;
    QVariant read;
    QVariant again;
    const auto detail = [&] {
        return describe(field, value) + QStringLiteral(" -> ") + describe(field, stored) +
               QStringLiteral(" -> ") + describe(field, read) + QStringLiteral(" -> ") +
               describe(field, again);
    };
    if (!completes([&] { stored = toStorage(field, value); }, detail,
                   {failures::TypeMismatch, failures::Overflow, failures::FieldTooSmall}))
        return;
    if (value.isNull()) {
        check(stored.isNull(), "null is stored as null", detail);
        return;
    }
    check(isStorageForm(field, stored), "a field stores its own storage form", detail);
    mustRun([&] { read = fromStorage(field, stored); }, detail);
    check(isOfKind(field, read), "a stored value reads back as the field's kind", detail);
    mustRun([&] { again = toStorage(field, read); }, detail);
    check(again == stored, "a value read back stores the same again", detail);
}

// Whatever the file holds reads as the field's kind or is refused; a number reads as itself,
// to the nearest whole number.
void readAnyStored(const FieldDef& field, const QVariant& stored) {
    QVariant read;
    const auto detail = [&] {
        return describe(field, stored) + QStringLiteral(" -> ") + describe(field, read);
    };
    if (!completes([&] { read = fromStorage(field, stored); }, detail,
                   {failures::TypeMismatch, failures::Overflow}))
        return;
    check(stored.isNull() ? read.isNull() : isOfKind(field, read),
          "a stored value reads as the field's kind", detail);
    const bool isNumber = stored.metaType() == QMetaType::fromType<qlonglong>() ||
                          stored.metaType() == QMetaType::fromType<double>();
    if (!isNumber || (field.kind != FieldKind::Integer && field.kind != FieldKind::Currency))
        return;
    const qint64 whole =
        field.kind == FieldKind::Integer ? read.toLongLong() : read.value<Money>().units();
    const bool same = stored.metaType() == QMetaType::fromType<qlonglong>()
                          ? whole == stored.toLongLong()
                          : std::fabs(double(whole) - stored.toDouble()) <= 0.5;
    check(same, "a number the file holds reads as itself", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    QLocale::setDefault(takeLocale(input));
    const FieldDef& field = takeField(input);
    if (input.ConsumeBool())
        readAnyStored(field, takeStored(input));
    else
        writeAnyValue(field, takeValue(input));
    return 0;
}
