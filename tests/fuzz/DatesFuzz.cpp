// parseDateText on any text under each locale, and every date text the system writes read back
// as its date.
// Input, from its end: the locale, two bytes of a reference year (1900-2200), then the choice:
// even reads the text that follows (after its encoding byte); odd writes a date of the year
// offset and the day of that year that follow, in every form, and reads it back.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "common/Dates.h"

#include <cstdint>

namespace {

QString describe(const QLocale& locale, const QString& text, int referenceYear) {
    return QStringLiteral("%1 %2 in %3").arg(locale.name(), shown(text)).arg(referenceYear);
}

// A date that is read is one the data file can hold: its storage text reads back as the date.
void readAnyText(const QString& text, const QLocale& locale, int referenceYear) {
    const auto detail = [&] {
        return describe(locale, text, referenceYear);
    };
    QDate date;
    if (completes([&] { date = parseDateText(text, locale, referenceYear); }, detail) &&
        date.isValid())
        check(QDate::fromString(date.toString(Qt::ISODate), Qt::ISODate) == date,
              "a date read from text can be stored", detail);
}

void roundTrip(FuzzedDataProvider& input, const QLocale& locale, int referenceYear) {
    // Two-digit years are read within 80 years back and 19 ahead.
    const int year = referenceYear + input.ConsumeIntegralInRange<int>(-80, 19);
    const QDate first(year, 1, 1);
    const QDate date = first.addDays(input.ConsumeIntegralInRange<int>(0, first.daysInYear() - 1));
    for (const QString& text :
         {chooserDateText(date, locale), listDateText(date), date.toString(Qt::ISODate),
          date.toString(QStringLiteral("dd/MM/yyyy")), locale.toString(date, QLocale::ShortFormat)})
        check(parseDateText(text, locale, referenceYear) == date,
              "a date text the system writes reads back as its date", [&] {
                  return describe(locale, text, referenceYear) + QStringLiteral(" from ") +
                         date.toString(Qt::ISODate);
              });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QLocale& locale = takeLocale(input);
    const int referenceYear = input.ConsumeIntegralInRange<int>(1900, 2200);
    if (input.ConsumeBool())
        mustRun([&] { roundTrip(input, locale, referenceYear); },
                [&] { return describe(locale, QString(), referenceYear); });
    else
        readAnyText(takeText(input), locale, referenceYear);
    return 0;
}
