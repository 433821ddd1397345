#pragma once

#include <QString>

class Database;

// Whether the rows of table, read in the order they were added, come in ascending order of
// field's stored values.
bool rowsInOrderOf(Database& db, const QString& table, const QString& field);

// Gives the rows of table new places so that reading them in table order meets them in ascending
// order of field, rows of equal values in the order they had. Every row keeps its fields exactly
// as stored; only the engine's order key changes, of as few rows as it can. Does nothing when
// they are in that order.
void putRowsInOrderOf(Database& db, const QString& table, const QString& field);
