#pragma once

#include <functional>

class Database;
class Failure;
class Recordset;

// The winnings of the draw on the current row of draws, against every line in table order: the
// draw's old Winnings rows are deleted and one row is written per line whose match class has a
// default amount set and not zero. With no lines nothing is deleted or written. The record set
// is read, never moved.
//
// A line whose row cannot be written goes to reportRowFailure, and the next line follows. Any
// other failure is thrown; what was deleted or written before it stays so. A caller that knows
// the table holds no row of the draw's date passes oldRowsMayExist false, which spares the
// search for them through the whole table.
void ComputeWinnings(Database& db, const Recordset& draws,
                     const std::function<void(const Failure&)>& reportRowFailure,
                     bool oldRowsMayExist = true);
