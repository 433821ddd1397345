#pragma once

#include "common/ListRows.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <optional>

class Database;
class OccurrenceTables;
class Recordset;
class RowAppender;
class WinningsComputation;
struct BoardDraw;

// What the draws saved in one handler's run share: the count tables, the lines and default
// amounts, each read once, and the statements that write the rows.
class SaveRoad {
public:
    explicit SaveRoad(Database& db);
    ~SaveRoad();
    SaveRoad(const SaveRoad&) = delete;
    SaveRoad& operator=(const SaveRoad&) = delete;

    Database& database() const { return db_; }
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

// The steps below stop at the first that fails and throw its failure, a refused winnings row
// included: the caller's transaction then holds part of the draw and must be rolled back.

// The road of one saved draw: its row at the end of Draws, then its counts and its winnings
// against the current lines. main holds the six numbers ascending.
// oldWinningsMayExist false: Winnings is known to hold no row of the date.
void saveDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
              bool oldWinningsMayExist = true);

// The draw the Draws page saves: its road, then its roster sealed at savedAt when the file holds
// the members record. An imported draw is a past one, and gets no roster.
void saveNewDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
                 const QDateTime& savedAt);

// The road of one modified draw: the first Draws row whose date, written "dd-mm-yy", is
// listedDate; then, when the board holds a whole draw, the row's old numbers off the counts, its
// balls rewritten from the board, the new numbers counted and its winnings computed afresh.
// False, storing nothing, when the board is not whole.
bool modifyDraw(SaveRoad& road, const QString& listedDate, const std::optional<BoardDraw>& board);

// The fields of Ball1 to Ball6 and Bonus, in that order.
QStringList drawBallFields();

// Ball1 to Ball6 and Bonus of the row being edited.
void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus);
