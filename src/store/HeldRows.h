#pragma once

#include "common/Money.h"
#include "store/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QStringList>
#include <functional>
#include <unordered_set>
#include <vector>

class Database;
struct sqlite3_value;

// Fields of the rows of a table, read with one statement and kept as values: a list of thousands
// of rows holds them in less room than their text would take, and makes a row's text only when
// it is shown. Every stored form reads exactly as a record set reads it, and fails as it fails.
class HeldRows {
public:
    // Drops the rows held, then holds the first limit rows of table in table order, calling held
    // with each row once it is held. A row that cannot be read, or that held throws on, throws
    // its failure, and the rows before it stay held.
    void read(Database& db, const QString& table, const QStringList& fields, qsizetype limit,
              const std::function<void(qsizetype row)>& held = {});
    void clear();

    qsizetype size() const { return rows_; }
    int fieldCount() const { return int(fields_.size()); }
    FieldKind kind(int field) const { return fields_[std::size_t(field)]->kind; }

    // A field of a row, by its place among the fields read, in its own kind: integer() for a
    // whole number (and yes/no as -1 or 0), money(), date(), text() and its UTF-8 form utf8().
    qint64 integer(qsizetype row, int field) const { return value(row, field); }
    Money money(qsizetype row, int field) const { return Money::fromUnits(value(row, field)); }
    QDate date(qsizetype row, int field) const { return QDate::fromJulianDay(value(row, field)); }
    QString text(qsizetype row, int field) const { return QString::fromUtf8(utf8(row, field)); }
    QByteArrayView utf8(qsizetype row, int field) const;

private:
    // The values of one field, each in as few bytes as the widest of them needs: a ball number
    // in one, a day number in four. A value that needs more widens the whole column.
    class Column {
    public:
        void reserve(qsizetype rows) { bytes_.reserve(std::size_t(rows) * width_); }
        void push(qint64 value);
        void truncate(qsizetype rows) { bytes_.resize(std::size_t(rows) * width_); }
        qint64 at(qsizetype row) const;

    private:
        void widen(std::size_t width);

        std::size_t width_ = 1; // 1, 2, 4 or 8 bytes a value
        std::vector<unsigned char> bytes_;
    };

    // Hashes and compares held texts by their number, so the set of them survives the block's
    // growth.
    struct TextHash {
        const HeldRows* rows;
        std::size_t operator()(qint64 text) const;
    };
    struct SameText {
        const HeldRows* rows;
        bool operator()(qint64 a, qint64 b) const;
    };
    using DistinctTexts = std::unordered_set<qint64, TextHash, SameText>;

    qint64 value(qsizetype row, int field) const { return columns_[std::size_t(field)].at(row); }
    qint64 hold(const FieldDef& field, sqlite3_value* stored, DistinctTexts& distinct);
    qint64 holdText(QByteArrayView text, DistinctTexts& distinct);
    QByteArrayView textAt(qint64 text) const;

    std::vector<const FieldDef*> fields_;
    qsizetype rows_ = 0;
    // A column per field: the number, the units of an amount, the Julian day of a date, and for
    // a text the number of its place in texts_.
    std::vector<Column> columns_;
    QByteArray texts_;                        // every distinct text once, one after the other
    std::vector<qsizetype> textStarts_ = {0}; // where each text begins, and where the last ends
};
