/*
 * Walks a day cursor 28 days forward and collects the wanted weekdays it lands on.
 */
#include "draws/logic/CandidateDates.h"

#include "common/Dates.h"

namespace {

constexpr int Wednesday = 4;
constexpr int Saturday = 7;

} // namespace

DrawDateOffer candidateDrawDates(qint32 lastDrawDate, qint32 todayDate, DrawDays drawDays) {
    const bool wednesdays = drawDays == DrawDays::WednesdayOnly || drawDays == DrawDays::Both;
    const bool saturdays = drawDays == DrawDays::SaturdayOnly || drawDays == DrawDays::Both;
    DrawDateOffer offer{{}, lastDrawDate};
    for (int step = 0; step < 28; ++step) {
        // With today 1000, a last draw at 900 moves the cursor to 986, so days 987 to 1014 are
        // tried; one at 972 stays and tries 973 to 1000.
        if (offer.lastDrawDate < todayDate - 28)
            offer.lastDrawDate = todayDate - 14;
        ++offer.lastDrawDate;
        const QDate day = dateOfDayNumber(offer.lastDrawDate);
        const int weekdayNumber = weekday(day);
        if ((wednesdays && weekdayNumber == Wednesday) || (saturdays && weekdayNumber == Saturday))
            offer.dates << day;
    }
    return offer;
}
