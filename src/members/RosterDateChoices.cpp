/*
 * Gathers dates from saved draws, candidate draw days and existing rosters, then sorts them and
 * drops repeats.
 */
#include "members/RosterDateChoices.h"

#include "common/Dates.h"
#include "draws/logic/CandidateDates.h"
#include "members/logic/Query.h"
#include "members/logic/Rosters.h"
#include "store/Schema.h"

#include <algorithm>

namespace {

// Add Draw's look back when no draw is saved.
constexpr qint32 NoDrawsLookBack = 300;

} // namespace

QList<QDate> rosterDateChoices(Database& db, QDate today) {
    QList<QDate> dates;
    {
        Query draws(
            db, QStringLiteral("SELECT DrawDate FROM %1 ORDER BY OrderKey").arg(tableName::Draws));
        while (draws.next())
            dates << draws.date(0);
    }
    // The last saved draw starts the search for candidates; without one it starts 300 days before
    // today.
    const qint32 last =
        dates.isEmpty() ? dayNumber(today) - NoDrawsLookBack : dayNumber(dates.last());
    const qint64 drawDays = firstInteger(
        db,
        QStringLiteral("SELECT Draws FROM %1 ORDER BY OrderKey LIMIT 1").arg(tableName::Options));
    // A stored value outside 1 to 3, such as 0 or 4, counts as Both.
    const DrawDays days = drawDays >= 1 && drawDays <= 3 ? DrawDays(drawDays) : DrawDays::Both;
    dates << candidateDrawDates(last, dayNumber(today), days).dates;
    for (const QDate date : rosterDates(db))
        dates << date;
    // std::unique drops only neighbouring repeats, so the sort must come first.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}
