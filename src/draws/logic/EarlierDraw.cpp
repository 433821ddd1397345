#include "draws/logic/EarlierDraw.h"

#include "draws/logic/DrawDateRules.h"
#include "draws/logic/DrawsInDateOrder.h"

void saveEarlierDraw(Database& db, SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
                     DrawDays drawDays, QDate today, const StepReporter& reportStep) {
    checkFreeDrawDate(date, drawDays, today, recordedDrawDates(db));
    saveDraw(road, date, main, bonus, reportStep);
    putDrawsInDateOrder(db);
}
