#pragma once

#include <functional>
#include <memory>

class Database;
class Failure;
class Recordset;
struct DrawnNumbers;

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

// The same for the draws of one handler's run, one after the other: the lines and the default
// amounts are read for the first and kept for the next, and read again after a transaction has
// ended.
class WinningsComputation {
public:
    explicit WinningsComputation(Database& db);
    ~WinningsComputation();
    WinningsComputation(const WinningsComputation&) = delete;
    WinningsComputation& operator=(const WinningsComputation&) = delete;

    // Reads the lines, opens the default amounts and readies the writing of rows, unless that is
    // done already; compute() does it first itself.
    void readTables();
    // Returns how many rows it wrote.
    int compute(const DrawnNumbers& draw,
                const std::function<void(const Failure&)>& reportRowFailure,
                bool oldRowsMayExist = true);

private:
    struct Tables;
    Database& db_;
    std::unique_ptr<Tables> tables_;
};

// The draw of the current row of draws.
DrawnNumbers drawnNumbersOf(const Recordset& draws);
