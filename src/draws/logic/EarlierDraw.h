#pragma once

#include "common/DrawDays.h"
#include "draws/logic/SaveDraw.h"

// Saves a draw on a date chosen in the calendar, as "Save Draw" saves one: its row, its counts,
// and its winnings against the current lines and amounts added at the end of Winnings; then
// Draws is put back in date order, as the draw may land before the last. The date must be free
// (checkFreeDrawDate); one that is not is thrown as its failure before anything is written, and
// a step that fails throws, as saveDraw's do.
void saveEarlierDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
                     DrawDays drawDays, QDate today);
