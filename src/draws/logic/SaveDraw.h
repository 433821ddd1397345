#pragma once

#include "common/ListRows.h"

#include <QDate>
#include <functional>

class Database;
class Failure;
class Recordset;

// Where each step of a save sends its failure: the page shows it and goes on to the next step,
// the import throws it and so stores nothing.
using StepReporter = std::function<void(const Failure&)>;

// The road of one saved draw: its row at the end of draws, left the current row, then its
// counts and its winnings against the current lines. main holds the six numbers ascending.
// oldWinningsMayExist false: Winnings is known to hold no row of the date.
void saveDraw(Database& db, Recordset& draws, QDate date, const SixNumbers& main, qint64 bonus,
              const StepReporter& reportStep, bool oldWinningsMayExist = true);

// The counts up for the draw's numbers, then the winnings of the current row of draws, each
// step reporting its own failure.
void countAndComputeWinnings(Database& db, const Recordset& draws, const SixNumbers& main,
                             qint64 bonus, const StepReporter& reportStep,
                             bool oldWinningsMayExist = true);

// Ball1 to Ball6 and Bonus of the row being added or edited.
void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus);
