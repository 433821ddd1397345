#pragma once

#include <QString>
#include <array>

class Database;
class Recordset;

// The counts of DrawGraph and BonusGraph, one up or down for each number of one draw. A call
// scans its table from the first row and each next number from the row just updated, so the
// numbers must come ascending and the table must hold 1 to 49 in that order: a number not met
// ahead ends the call with the no-current-row failure, the counts changed so far left changed.

// Up by one for the numbers as the slots show them: the six main ones as two-digit text,
// ascending, and the bonus.
void AddDrawOccurrences(Database& db, const std::array<QString, 6>& mainSlots);
void AddBonusOccurrence(Database& db, const QString& bonusSlot);

// Down by one for Ball1 to Ball6, or Bonus, of the current row of draws.
void RemoveDrawOccurrences(Database& db, const Recordset& draws);
void RemoveBonusOccurrence(Database& db, const Recordset& draws);
