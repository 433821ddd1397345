#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>
#include <array>

// The rows of the three lists, written and read back by character position. Other pages find a
// listed row again from what these readers return.

using SixNumbers = std::array<qint64, 6>;
using SixTexts = std::array<QString, 6>;

// Six numbers as the rows show them, two blanks apart: "01  02  03  04  05  06".
QString sixNumbersText(const SixNumbers& numbers);

// lstDraws: "05-06-99 - 03  11  19  27  38  45  Bo:07", 40 characters.
QString drawRow(QDate drawDate, const SixNumbers& balls, qint64 bonus);
struct DrawRowFields {
    QString date;   // positions 1-8, "dd-mm-yy"
    SixTexts balls; // positions 12, 16, 20, 24, 28, 32
    QString bonus;  // position 39
};
DrawRowFields readDrawRow(const QString& row);

// lstLines: "01  02  03  04  05  06  Name:  Family".
QString lineRow(const SixNumbers& balls, const QString& name);
struct LineRowFields {
    SixTexts balls; // positions 1, 5, 9, 13, 17, 21
    QString name;   // from position 32, at most 30 characters
};
LineRowFields readLineRow(const QString& row);

// lstWinnings: "Draw: 05-06-99  03 ... Bo:  07  Line:  01 ...  40  £10.00  Name:  Family".
QString winningsRow(QDate drawDate, const SixNumbers& drawnBalls, qint64 drawnBonus,
                    const SixNumbers& lineBalls, Money amount, const QString& lineName);
struct WinningsRowFields {
    QString date;  // positions 7-14, "dd-mm-yy"
    SixTexts line; // positions 57, 61, 65, 69, 73, 77
};
WinningsRowFields readWinningsRow(const QString& row);

// The first maxLength characters of a name, never splitting a character in two.
QString nameField(const QString& text, int maxLength = 30);
