/*
 * Decides which dates a draw may have. isFreeDrawDate and checkFreeDrawDate apply the same tests,
 * one answering yes or no, the other throwing. Both take the recorded dates as a set, so a caller
 * can read them once and test many dates.
 */
#include "draws/logic/DrawDateRules.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/TableScan.h"

namespace {

// The week counts from Sunday as 1 here, unlike QDate::dayOfWeek(), where Wednesday is 3.
constexpr int Wednesday = 4;
constexpr int Saturday = 7;

} // namespace

bool isDrawDay(QDate date, DrawDays drawDays) {
    const int day = weekday(date);
    const bool wednesdays = drawDays == DrawDays::WednesdayOnly || drawDays == DrawDays::Both;
    const bool saturdays = drawDays == DrawDays::SaturdayOnly || drawDays == DrawDays::Both;
    return (wednesdays && day == Wednesday) || (saturdays && day == Saturday);
}

QDate earliestDrawDate(QDate today) {
    // For a today in 2025 this is 1 January 1946: 80 calendar years, so no two-digit year occurs
    // twice.
    return QDate(today.year() - 79, 1, 1);
}

QSet<QDate> recordedDrawDates(Database& db) {
    QSet<QDate> dates;
    TableScan draws(db, QStringLiteral("Draws"), {QStringLiteral("DrawDate")});
    while (draws.next())
        dates.insert(draws.date(0));
    return dates;
}

bool isFreeDrawDate(QDate date, DrawDays drawDays, QDate today, const QSet<QDate>& recorded) {
    return date.isValid() && date >= earliestDrawDate(today) && date <= today &&
           isDrawDay(date, drawDays) && !recorded.contains(date);
}

void checkFreeDrawDate(QDate date, DrawDays drawDays, QDate today, const QSet<QDate>& recorded) {
    const QString text = listDateText(date);
    if (!date.isValid() || date < earliestDrawDate(today) || date > today)
        throw failures::drawDateOutOfRange(text, listDateText(earliestDrawDate(today)),
                                           listDateText(today));
    if (recorded.contains(date))
        throw failures::drawDateTaken(text);
    if (!isDrawDay(date, drawDays))
        throw failures::notADrawDay(text);
}
