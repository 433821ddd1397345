#pragma once

#include <QStringList>
#include <vector>

class Database;
struct sqlite3_stmt;

// Reads whole-number fields of every row of a table, in table order, with one statement: for a
// pass over a whole table that needs only its numbers, without a record set's work per field.
// An empty field fails with the invalid-use-of-Null failure, a value that is no whole number with
// the type mismatch, each naming the field.
class IntegerScan {
public:
    IntegerScan(Database& db, const QString& table, const QStringList& fields);
    ~IntegerScan();
    IntegerScan(const IntegerScan&) = delete;
    IntegerScan& operator=(const IntegerScan&) = delete;

    // Moves to the next row; false after the last one.
    bool next();
    // The value of the field named at position i of the fields, in the current row.
    qint64 value(int i) const { return values_[std::size_t(i)]; }

private:
    Database& db_;
    QStringList fields_;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<qint64> values_;
};

// The number of rows of a table, counted by the engine without reading them.
qint64 countRows(Database& db, const QString& table);
