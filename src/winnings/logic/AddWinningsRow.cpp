/*
 * Fills the fields of Winnings rows by their position in one shared list. setWinningsDraw() sets
 * the values that all rows of a draw have in common, and AddWinningsRow() adds those of one line
 * and stores the row. The draw must therefore be set before its first line is added.
 */
#include "winnings/logic/AddWinningsRow.h"

#include "common/Failures.h"
#include "store/RowAppender.h"
#include "winnings/logic/MatchCode.h"

namespace {

// The places of the fields in winningsFields().
enum WinningsField {
    // These positions must match the order of winningsFields(); a field inserted there shifts the
    // ones after it. Only the first of each six is named: Line6 is Line1 + 5 = 13, just before
    // LineName at 14.
    DrawDate = 0,
    DrawnBall1 = 1,
    DrawnBonus = 7,
    Line1 = 8,
    LineName = 14,
    Matches = 15,
    Amount = 16
};

} // namespace

QStringList winningsFields() {
    return {
        QStringLiteral("DrawDate"),   QStringLiteral("DrawnBall1"), QStringLiteral("DrawnBall2"),
        QStringLiteral("DrawnBall3"), QStringLiteral("DrawnBall4"), QStringLiteral("DrawnBall5"),
        QStringLiteral("DrawnBall6"), QStringLiteral("DrawnBonus"), QStringLiteral("Line1"),
        QStringLiteral("Line2"),      QStringLiteral("Line3"),      QStringLiteral("Line4"),
        QStringLiteral("Line5"),      QStringLiteral("Line6"),      QStringLiteral("LineName"),
        QStringLiteral("Matches"),    QStringLiteral("Amount")};
}

void setWinningsDraw(RowAppender& winnings, const DrawnNumbers& draw) {
    winnings.set(DrawDate, draw.drawDate);
    for (int i = 0; i < 6; ++i)
        winnings.setInteger(DrawnBall1 + i, draw.balls[i]);
    winnings.setInteger(DrawnBonus, draw.bonus);
}

void AddWinningsRow(RowAppender& winnings, const LineNumbers& line, qint16 MatchCount,
                    Money WinAmount) {
    // Checked before any field is set, so a code that wins nothing throws without storing a row.
    const std::optional<MatchClass> matched = matchClassOf(MatchCount);
    if (!matched)
        throw failures::internal(QStringLiteral("match code %1 wins nothing").arg(MatchCount));
    for (int i = 0; i < 6; ++i)
        winnings.setInteger(Line1 + i, line.balls[i]);
    winnings.setText(LineName, nameField(line.name));
    winnings.setText(Matches, matched->matchesText);
    winnings.setMoney(Amount, WinAmount);
    winnings.store();
}
