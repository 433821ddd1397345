#pragma once

#include <QString>

class Recordset;

// Walks Winnings from its first row to the row that a row of lstWinnings shows: the first whose
// DrawDate as "dd-mm-yy" and Line1 to Line6 as two digits read as the row does. The name, the
// drawn numbers and the amount play no part. False, at the end of the table, when none does.
bool findListedWinning(Recordset& winnings, const QString& row);
