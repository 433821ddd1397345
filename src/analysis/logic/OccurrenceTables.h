#pragma once

#include <QString>
#include <array>
#include <memory>

class Database;
class Recordset;

// The counts of DrawGraph and BonusGraph, one up or down for each number of one draw. A call
// scans its table from the first row and each next number from the row just updated, so the
// numbers must come ascending and the table must hold 1 to 49 in that order: a number not met
// ahead ends the call with the no-current-row failure, the counts changed so far left changed.
//
// The tables are read at their first use and kept as written from then on, so the draws of one
// handler's run read each table once; they are read again after a transaction has ended.
class OccurrenceTables {
public:
    explicit OccurrenceTables(Database& db);
    ~OccurrenceTables();
    OccurrenceTables(const OccurrenceTables&) = delete;
    OccurrenceTables& operator=(const OccurrenceTables&) = delete;

    // Up by one for the numbers as the slots show them: the six main ones as two-digit text,
    // ascending, and the bonus.
    void AddDrawOccurrences(const std::array<QString, 6>& mainSlots);
    void AddBonusOccurrence(const QString& bonusSlot);

    // Down by one for Ball1 to Ball6, or Bonus, of the current row of draws.
    void RemoveDrawOccurrences(const Recordset& draws);
    void RemoveBonusOccurrence(const Recordset& draws);

    // From here on the counts change in memory only, and writeHeldCounts() writes each changed
    // row once: for many draws in one transaction. Undoing the transaction drops them.
    void holdCounts();
    void writeHeldCounts();

private:
    class CountTable;
    std::unique_ptr<CountTable> drawGraph_;
    std::unique_ptr<CountTable> bonusGraph_;
};

// The same for one call on its own.
void AddDrawOccurrences(Database& db, const std::array<QString, 6>& mainSlots);
void AddBonusOccurrence(Database& db, const QString& bonusSlot);
void RemoveDrawOccurrences(Database& db, const Recordset& draws);
void RemoveBonusOccurrence(Database& db, const Recordset& draws);
