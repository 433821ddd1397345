#pragma once

#include <QString>

class Recordset;

// Finds the row of Lines that a row of lstLines shows: the first in table order whose Ball1 to
// Ball6 and Name equal the row's six numbers and its name. False, and no move, when none does.
bool findListedLine(Recordset& lines, const QString& row);
