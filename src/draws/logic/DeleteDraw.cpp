/*
 * Finds the row by its date, lowers the counts from it, then deletes its winnings and last the row
 * itself, with one savepoint around the steps.
 */
#include "draws/logic/DeleteDraw.h"

#include "analysis/logic/OccurrenceTables.h"
#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Database.h"
#include "store/DeleteRows.h"
#include "store/Recordset.h"
#include "store/Savepoint.h"

void deleteDraw(Database& db, QDate date) {
    Savepoint whole(db, QStringLiteral("deleteDraw"));
    Recordset draws = db.openRecordset(QStringLiteral("Draws"));
    draws.findFirst(QStringLiteral("DrawDate = ?"), {date});
    if (draws.noMatch())
        throw failures::drawNotRecorded(listDateText(date));
    OccurrenceTables counts(db);
    // The numbers come off the counts while the row still holds them.
    counts.RemoveDrawOccurrences(draws);
    counts.RemoveBonusOccurrence(draws);
    deleteRows(db, QStringLiteral("Winnings"), QStringLiteral("DrawDate = ?"), {date});
    draws.deleteRow();
    draws.close();
    // A throw from a step above skips this release, which is how the deletion stays all or
    // nothing.
    whole.release();
}
