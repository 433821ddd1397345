#pragma once

#include "common/ListRows.h"

class Recordset;

// Fields Prefix1 to Prefix6 of the current row: Ball1..Ball6, DrawnBall1.., Line1...
SixNumbers sixNumbers(const Recordset& records, const QString& prefix);

// The list row of the current record of Draws, Lines or Winnings.
QString drawRowOf(const Recordset& draws);
QString lineRowOf(const Recordset& lines);
QString winningsRowOf(const Recordset& winnings);
