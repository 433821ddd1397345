#pragma once

#include "common/Money.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QStringList>
#include <vector>

class Database;
struct FieldDef;
struct sqlite3_stmt;

// Reads fields of every row of a table, in table order, with one statement: for a pass over a
// whole table, without a record set's work per field. Whole-number fields are read by next(), so
// an empty one fails there with the invalid-use-of-Null failure and a value that is no whole
// number with the type mismatch, each naming the field. Text and date fields are read when asked
// for, and fail then in the same way.
class TableScan {
public:
    TableScan(Database& db, const QString& table, const QStringList& fields);
    ~TableScan();
    TableScan(const TableScan&) = delete;
    TableScan& operator=(const TableScan&) = delete;

    // Moves to the next row; false after the last one.
    bool next();
    // The value of the field named at position i of the fields, in the current row: value() for
    // a whole-number field, money() for an amount, text() and date() for the others.
    qint64 value(int i) const { return values_[std::size_t(i)]; }
    Money money(int i) const { return Money::fromUnits(value(i)); }
    QString text(int i) const;
    QDate date(int i) const;
    // A text field as stored, in UTF-8, for comparing without making a string of it; good until
    // the next move.
    QByteArrayView utf8(int i) const;

private:
    Database& db_;
    std::vector<const FieldDef*> fields_;
    std::vector<int> wholeNumbers_; // the fields read by next()
    sqlite3_stmt* statement_ = nullptr;
    std::vector<qint64> values_;
    // The last date read in each column: the rows of one draw follow each other, so most dates
    // are the one before.
    mutable std::vector<QByteArray> lastDateText_;
    mutable std::vector<QDate> lastDate_;
};

// The number of rows of a table, counted by the engine without reading them.
qint64 countRows(Database& db, const QString& table);
