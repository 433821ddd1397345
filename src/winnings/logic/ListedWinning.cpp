/*
 * Finds a record again from its listed text alone: every Winnings row passed is rendered as the
 * list would show it and the two strings are compared.
 */
#include "winnings/logic/ListedWinning.h"

#include "common/ListRows.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"

namespace {

QString listedRowOf(const Recordset& winnings) {
    return winningsRow(winnings.date(QStringLiteral("DrawDate")),
                       sixNumbers(winnings, QStringLiteral("DrawnBall")),
                       winnings.integer(QStringLiteral("DrawnBonus")),
                       sixNumbers(winnings, QStringLiteral("Line")),
                       winnings.money(QStringLiteral("Amount")),
                       winnings.text(QStringLiteral("LineName")));
}

} // namespace

bool findListedWinning(Recordset& winnings, const QString& row, int sameBefore) {
    if (winnings.eof())
        return false;
    winnings.moveFirst();
    int same = 0;
    for (; !winnings.eof(); winnings.moveNext()) {
        // The count rises only on equal text and is compared before it rises: with sameBefore 2,
        // two equal rows are passed and the third is taken.
        if (listedRowOf(winnings) == row && same++ == sameBefore)
            return true;
    }
    return false;
}
