#pragma once

#include "common/ListRows.h"

class Recordset;

// Fields Prefix1 to Prefix6 of the current row: Ball1..Ball6, DrawnBall1.., Line1...
SixNumbers sixNumbers(const Recordset& records, const QString& prefix);

// The list row of the current record of Draws, Lines or Winnings.
QString drawRowOf(const Recordset& draws);
QString lineRowOf(const Recordset& lines);
QString winningsRowOf(const Recordset& winnings);

// Moves records to the first row in table order whose date field, written "dd-mm-yy" as the
// lists show it, is listDate, as a walk from the first row would find it: a row before it whose
// date cannot be read fails as the walk would fail there, and no such row at all is the
// no-current-row failure of a walk off the table's end.
void moveToListedDate(Recordset& records, const QString& dateField, const QString& listDate);
