#pragma once

#include <QStringList>

class Database;

// The members record: tables of its own beside the draws', lines' and winnings' tables, which it
// never changes. SchemaVersion's one row says which of these records a file holds.
inline constexpr int MembersRecordVersion = 1;

// The tables of the members record, SchemaVersion first.
QStringList membersTables();

// The statements that add the members record to a data file: tables, indexes, the version row
// and the settings row.
QStringList membersSchemaStatements();

enum class MembersRecord { None, Whole, Partial };

// Which of the members record's tables the open file holds.
MembersRecord membersRecordIn(Database& db);
