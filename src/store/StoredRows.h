#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

class Database;
struct FieldDef;

// Fields of every row of a table in table order, read with one statement and kept as stored:
// for a table that a handler reads once and then goes over many times. A value converts to its
// field's kind as a record set converts it, and fails as it would, when it is asked for.
class StoredRows {
public:
    StoredRows(Database& db, const QString& table, const QStringList& fields);

    qsizetype size() const { return qsizetype(keys_.size()); }
    // The row's OrderKey.
    qint64 key(qsizetype row) const { return keys_[std::size_t(row)]; }
    // The field named at position i of the fields.
    const FieldDef& field(int i) const { return *fields_[std::size_t(i)]; }
    QVariant stored(qsizetype row, int i) const;
    qint64 integer(qsizetype row, int i) const;
    QString text(qsizetype row, int i) const;

private:
    // A whole number is kept as it is; any other value has its place among others_.
    struct Value {
        qint64 whole = 0;
        qint32 other = -1;
    };
    const Value& value(qsizetype row, int i) const {
        return values_[std::size_t(row) * fields_.size() + std::size_t(i)];
    }

    std::vector<const FieldDef*> fields_;
    std::vector<qint64> keys_;
    std::vector<Value> values_; // row by row
    std::vector<QVariant> others_;
};
