/*
 * Converts dates to and from day numbers and text. Day numbers are Julian days shifted by one
 * shared constant, so the two conversions undo each other. Reading text tries a day-month-year
 * pattern first, then ISO, then the locale's short form; an invalid date stands for failure.
 */
#include "common/Dates.h"

#include <QRegularExpression>

namespace {

// Makes 30 December 1899 day 0, so 1 January 1900 is day 2.
const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();

// The window spans exactly 100 years, so each pair of digits fits one year in it. With reference
// 2024, 43 gives 2043 and 44 gives 1944; with 1990, 05 first gives 1905, then 2005.
int expandYear(int twoDigits, int referenceYear) {
    int year = referenceYear - referenceYear % 100 + twoDigits;
    if (year > referenceYear + 19)
        year -= 100;
    else if (year < referenceYear - 80)
        year += 100;
    return year;
}

// A month as a number, or by its name or abbreviation in the locale or in English.
int monthOf(const QString& token, const QLocale& locale) {
    bool isNumber = false;
    const int number = token.toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= 12 ? number : 0;
    for (const QLocale& l : {locale, QLocale::c()}) {
        for (int month = 1; month <= 12; ++month) {
            for (const QString& name : {l.monthName(month, QLocale::ShortFormat),
                                        l.standaloneMonthName(month, QLocale::ShortFormat),
                                        l.monthName(month, QLocale::LongFormat)}) {
                if (token.compare(name, Qt::CaseInsensitive) == 0)
                    return month;
            }
        }
    }
    return 0;
}

} // namespace

qint32 dayNumber(QDate date) {
    return qint32(date.toJulianDay() - dayZero);
}

QDate dateOfDayNumber(qint32 day) {
    return QDate::fromJulianDay(dayZero + day);
}

int weekday(QDate date) {
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 7.
    return date.dayOfWeek() % 7 + 1;
}

QString listDateText(QDate date) {
    if (!date.isValid())
        return {};
    const int year = date.year() % 100;
    const char16_t text[8] = {
        char16_t(u'0' + date.day() / 10),   char16_t(u'0' + date.day() % 10),   u'-',
        char16_t(u'0' + date.month() / 10), char16_t(u'0' + date.month() % 10), u'-',
        char16_t(u'0' + year / 10),         char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString chooserDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dd MMM yy"));
}

QDate parseDateText(const QString& text, const QLocale& locale, int referenceYear) {
    const QString t = text.trimmed();
    // The \2 demands the same separator twice, so 05-07/99 does not match.
    static const QRegularExpression dayMonthYear(
        QStringLiteral(R"(^(\d{1,2})([ ./-])(\S+?)\2(\d{2}|\d{4})$)"));
    if (const auto m = dayMonthYear.match(t); m.hasMatch()) {
        const QString yearText = m.captured(4);
        const int year =
            yearText.size() == 2 ? expandYear(yearText.toInt(), referenceYear) : yearText.toInt();
        const int month = monthOf(m.captured(3), locale);
        // A text of this shape is decided here: an unknown month or a day such as 31 in February
        // gives an invalid date, and the other forms are not tried.
        return month ? QDate(year, month, m.captured(1).toInt()) : QDate();
    }
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso;
    // The locale's form also reads signed years ("-1999/07/05"), which no date the file keeps has.
    const QDate date = locale.toDate(t, QLocale::ShortFormat);
    return date.year() >= 1 && date.year() <= 9999 ? date : QDate();
}
