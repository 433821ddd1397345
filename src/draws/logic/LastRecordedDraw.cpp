/*
 * Compares a new date with the last row of Draws, relying on the table's date order; an empty
 * table accepts any date, and an equal date is refused.
 */
#include "draws/logic/LastRecordedDraw.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

void requireAfterLastDraw(Database& db, QDate date) {
    Recordset draws = db.openRecordset(tableName::Draws);
    if (draws.eof())
        return;
    draws.moveLast();
    const QDate last = draws.date(QStringLiteral("DrawDate"));
    draws.close();
    if (date <= last)
        throw failures::drawNotAfterLast(chooserDateText(date), chooserDateText(last));
}
