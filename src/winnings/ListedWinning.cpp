/*
 * Finds the stored record behind a listed row by writing each record's date and line numbers as
 * list text and comparing them with the fields read out of that row. On a match the record set is
 * left standing on the record found.
 */
#include "winnings/ListedWinning.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "common/ListRows.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"

namespace {

bool shows(const Recordset& winnings, const WinningsRowFields& fields) {
    if (listDateText(winnings.date(QStringLiteral("DrawDate"))) != fields.date)
        return false;
    const SixNumbers line = sixNumbers(winnings, QStringLiteral("Line"));
    for (int i = 0; i < 6; ++i) {
        if (ballText(line[i]) != fields.line[i])
            return false;
    }
    return true;
}

} // namespace

bool findListedWinning(Recordset& winnings, const QString& row) {
    const WinningsRowFields fields = readWinningsRow(row);
    if (winnings.eof())
        return false;
    winnings.moveFirst();
    for (; !winnings.eof(); winnings.moveNext()) {
        if (shows(winnings, fields))
            return true;
    }
    return false;
}
