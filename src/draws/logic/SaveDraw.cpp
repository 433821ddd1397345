#include "draws/logic/SaveDraw.h"

#include "analysis/logic/OccurrenceTables.h"
#include "common/Ball.h"
#include "common/Failure.h"
#include "draws/logic/BallBoard.h"
#include "members/logic/Rosters.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "store/RowAppender.h"
#include "store/Schema.h"
#include "winnings/logic/AddWinningsRow.h"
#include "winnings/logic/ComputeWinnings.h"

namespace {

// A line whose winnings row is refused ends the draw's road like any other step.
[[noreturn]] void refuseDraw(const Failure& failure) {
    throw failure;
}

// The counts up for the draw's numbers, then its winnings; returns the winnings rows written.
int countAndComputeWinnings(SaveRoad& road, const DrawnNumbers& draw, bool oldWinningsMayExist) {
    std::array<QString, 6> mainSlots;
    for (int k = 0; k < 6; ++k)
        mainSlots[k] = ballText(draw.balls[k]);
    road.counts().AddDrawOccurrences(mainSlots);
    road.counts().AddBonusOccurrence(ballText(draw.bonus));
    return road.winnings().compute(draw, refuseDraw, oldWinningsMayExist);
}

// The draw's numbers as its history entry holds them.
void putDraw(QJsonObject& values, const SixNumbers& main, qint64 bonus) {
    values[QStringLiteral("numbers")] = numbersValue(main);
    values[QStringLiteral("bonus")] = bonus;
}

// The rows a saved or modified draw derives, by their number: the count rows of its seven numbers
// (each once off and once on for a modified one) and its winnings rows.
void putDerived(QJsonObject& values, int countRows, int winningsRows) {
    values[QStringLiteral("count rows")] = countRows;
    values[QStringLiteral("winnings rows")] = winningsRows;
}

} // namespace

QStringList drawBallFields() {
    return {QStringLiteral("Ball1"), QStringLiteral("Ball2"), QStringLiteral("Ball3"),
            QStringLiteral("Ball4"), QStringLiteral("Ball5"), QStringLiteral("Ball6"),
            QStringLiteral("Bonus")};
}

void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus) {
    const QStringList fields = drawBallFields();
    for (int k = 0; k < 6; ++k)
        draws.setValue(fields.at(k), main[k]);
    draws.setValue(fields.at(6), bonus);
}

SaveRoad::SaveRoad(Database& db)
    : db_(db), counts_(std::make_unique<OccurrenceTables>(db)),
      winnings_(std::make_unique<WinningsComputation>(db)) {}

SaveRoad::~SaveRoad() = default;

RowAppender& SaveRoad::draws() {
    if (!draws_)
        draws_ = std::make_unique<RowAppender>(
            db_, tableName::Draws, QStringList{QStringLiteral("DrawDate")} + drawBallFields());
    return *draws_;
}

namespace {

// The draw's row at the end of Draws, its counts and its winnings; returns the winnings rows.
int storeDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
              bool oldWinningsMayExist) {
    RowAppender& draws = road.draws();
    draws.set(0, date);
    for (int k = 0; k < 6; ++k)
        draws.setInteger(k + 1, main[k]);
    draws.setInteger(7, bonus);
    draws.store();
    return countAndComputeWinnings(road, DrawnNumbers{date, main, bonus}, oldWinningsMayExist);
}

void noteSavedDraw(ChangeNote& note, QDate date, const SixNumbers& main, qint64 bonus,
                   int winningsRows) {
    if (!note.kept())
        return;
    note.after()[QStringLiteral("date")] = dateValue(date);
    putDraw(note.after(), main, bonus);
    putDerived(note.after(), 7, winningsRows);
    note.done();
}

} // namespace

void saveDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
              bool oldWinningsMayExist) {
    ChangeNote note(road.database(), changeKind::Draws, QStringLiteral("Draw saved"));
    noteSavedDraw(note, date, main, bonus, storeDraw(road, date, main, bonus, oldWinningsMayExist));
}

void saveNewDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
                 const QDateTime& savedAt) {
    // The roster sealed with the draw is part of the one command.
    ChangeNote note(road.database(), changeKind::Draws, QStringLiteral("Draw saved"));
    const int winningsRows = storeDraw(road, date, main, bonus, true);
    sealOnSave(road.database(), date, savedAt);
    noteSavedDraw(note, date, main, bonus, winningsRows);
}

bool modifyDraw(SaveRoad& road, const QString& listedDate, const std::optional<BoardDraw>& board) {
    Recordset draws = road.database().openRecordset(tableName::Draws);
    moveToListedDate(draws, QStringLiteral("DrawDate"), listedDate);
    if (!board)
        return false;
    ChangeNote note(road.database(), changeKind::Draws, QStringLiteral("Draw modified"));
    const DrawnNumbers old = drawnNumbersOf(draws);
    note.before()[QStringLiteral("date")] = dateValue(old.drawDate);
    putDraw(note.before(), old.balls, old.bonus);
    // The old numbers come off the counts before the row forgets them.
    road.counts().RemoveDrawOccurrences(draws);
    road.counts().RemoveBonusOccurrence(draws);
    draws.edit();
    writeDrawBalls(draws, board->main, board->bonus);
    draws.update();
    const int winningsRows = countAndComputeWinnings(road, drawnNumbersOf(draws), true);
    note.after()[QStringLiteral("date")] = dateValue(old.drawDate);
    putDraw(note.after(), board->main, board->bonus);
    putDerived(note.after(), 14, winningsRows);
    note.done();
    return true;
}
