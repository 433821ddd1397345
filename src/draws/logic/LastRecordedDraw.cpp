#include "draws/logic/LastRecordedDraw.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Database.h"
#include "store/Recordset.h"

void requireAfterLastDraw(Database& db, QDate date) {
    Recordset draws = db.openRecordset(QStringLiteral("Draws"));
    if (draws.eof())
        return;
    draws.moveLast();
    const QDate last = draws.date(QStringLiteral("DrawDate"));
    draws.close();
    if (date <= last)
        throw failures::drawNotAfterLast(chooserDateText(date), chooserDateText(last));
}
