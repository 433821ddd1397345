#pragma once

#include "common/ListRows.h"

class HeldRows;
class Recordset;

// Fields Prefix1 to Prefix6 of the current row: Ball1..Ball6, DrawnBall1.., Line1...
SixNumbers sixNumbers(const Recordset& records, const QString& prefix);

// The fields each list holds of Draws, Lines and Winnings, and a held row's text. The Amount of
// Winnings comes first: the total reads it before the rest of the row.
QStringList drawListFields();
QString drawRowOf(const HeldRows& draws, qsizetype row);
QStringList lineListFields();
QString lineRowOf(const HeldRows& lines, qsizetype row);
QStringList winningsListFields();
inline constexpr int winningsAmountField = 0;
QString winningsRowOf(const HeldRows& winnings, qsizetype row);

// Moves records to the first row in table order whose date field, written "dd-mm-yy" as the
// lists show it, is listDate, as a walk from the first row would find it: a row before it whose
// date cannot be read fails as the walk would fail there, and no such row at all is the
// no-current-row failure of a walk off the table's end.
void moveToListedDate(Recordset& records, const QString& dateField, const QString& listDate);
