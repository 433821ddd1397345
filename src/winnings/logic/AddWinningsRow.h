#pragma once

#include "common/ListRows.h"
#include "common/Money.h"

#include <QDate>
#include <QStringList>

class RowAppender;

// The draw whose winnings are written, as its Draws row holds it.
struct DrawnNumbers {
    QDate drawDate;
    SixNumbers balls;
    qint64 bonus = 0;
};

// A line as it stands when its winnings are computed.
struct LineNumbers {
    SixNumbers balls;
    QString name;
};

// The Winnings fields that AddWinningsRow fills, in the order it fills them.
QStringList winningsFields();

// The draw's fields of the rows appended from now on, which every line of the draw shares.
void setWinningsDraw(RowAppender& winnings, const DrawnNumbers& draw);

// Appends one Winnings row for the draw set last: the line in its own order, its name cut to
// the 30 characters of LineName, the Matches text of MatchCount and WinAmount.
void AddWinningsRow(RowAppender& winnings, const LineNumbers& line, qint16 MatchCount,
                    Money WinAmount);
