/*
 * Redates one draw in both tables that carry its date, under a single savepoint that is released
 * only once the draws are back in order.
 */
#include "draws/logic/ChangeDrawDate.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "draws/logic/DrawDateRules.h"
#include "draws/logic/DrawsInDateOrder.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Savepoint.h"
#include "store/UpdateRows.h"

void changeDrawDate(Database& db, QDate from, QDate to, DrawDays drawDays, QDate today) {
    checkFreeDrawDate(to, drawDays, today, recordedDrawDates(db));
    Savepoint whole(db, QStringLiteral("changeDrawDate"));
    Recordset draws = db.openRecordset(QStringLiteral("Draws"));
    draws.findFirst(QStringLiteral("DrawDate = ?"), {from});
    if (draws.noMatch())
        throw failures::drawNotRecorded(listDateText(from));
    draws.edit();
    draws.setValue(QStringLiteral("DrawDate"), to);
    draws.update();
    draws.close();
    // The rows are still found by the old date, since only the Draws row has changed so far.
    updateRows(db, QStringLiteral("Winnings"), QStringLiteral("DrawDate"), to,
               QStringLiteral("DrawDate = ?"), {from});
    putDrawsInDateOrder(db);
    whole.release();
}
