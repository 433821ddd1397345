#pragma once

#include "common/ListRows.h"

#include <QDate>
#include <functional>
#include <memory>

class Database;
class Failure;
class OccurrenceTables;
class Recordset;
class RowAppender;
class WinningsComputation;
struct DrawnNumbers;

// Where each step of a save sends its failure: the page shows it and goes on to the next step,
// the import throws it and so stores nothing.
using StepReporter = std::function<void(const Failure&)>;

// What the draws saved in one handler's run share: the count tables, the lines and default
// amounts, each read once, and the statements that write the rows.
class SaveRoad {
public:
    explicit SaveRoad(Database& db);
    ~SaveRoad();
    SaveRoad(const SaveRoad&) = delete;
    SaveRoad& operator=(const SaveRoad&) = delete;

    OccurrenceTables& counts() const { return *counts_; }
    WinningsComputation& winnings() const { return *winnings_; }
    // The Draws rows appended, readied at the first.
    RowAppender& draws();

private:
    Database& db_;
    std::unique_ptr<OccurrenceTables> counts_;
    std::unique_ptr<WinningsComputation> winnings_;
    std::unique_ptr<RowAppender> draws_;
};

// The road of one saved draw: its row at the end of Draws, then its counts and its winnings
// against the current lines. main holds the six numbers ascending.
// oldWinningsMayExist false: Winnings is known to hold no row of the date.
void saveDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
              const StepReporter& reportStep, bool oldWinningsMayExist = true);

// The counts up for the draw's numbers, then its winnings, each step reporting its own failure.
void countAndComputeWinnings(SaveRoad& road, const DrawnNumbers& draw,
                             const StepReporter& reportStep, bool oldWinningsMayExist = true);

// The fields of Ball1 to Ball6 and Bonus, in that order.
QStringList drawBallFields();

// Ball1 to Ball6 and Bonus of the row being edited.
void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus);
