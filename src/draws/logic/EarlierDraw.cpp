/*
 * Checks the date against the recorded ones first, then saves the draw, which appends its row, and
 * reorders the table.
 */
#include "draws/logic/EarlierDraw.h"

#include "draws/logic/DrawDateRules.h"
#include "draws/logic/DrawsInDateOrder.h"

void saveEarlierDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
                     DrawDays drawDays, QDate today) {
    checkFreeDrawDate(date, drawDays, today, recordedDrawDates(road.database()));
    saveDraw(road, date, main, bonus);
    putDrawsInDateOrder(road.database());
}
