#pragma once

#include <QString>

class Recordset;

// Walks Winnings from its first row to the row that a row of lstWinnings shows: a row whose own
// list row is that text, the date, the line's numbers and its name with it. Of rows alike in
// every listed field, sameBefore is how many are listed before the chosen one, so the n-th
// listed is the n-th found. False, at the end of the table, when none is.
bool findListedWinning(Recordset& winnings, const QString& row, int sameBefore);
