#pragma once

#include "common/Money.h"
#include "store/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QStringList>
#include <functional>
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
    qint64 value(qsizetype row, int field) const {
        return values_[std::size_t(row) * fields_.size() + std::size_t(field)];
    }
    qint64 hold(const FieldDef& field, sqlite3_value* stored);
    qint64 holdText(QByteArrayView text);

    std::vector<const FieldDef*> fields_;
    qsizetype rows_ = 0;
    // Row after row, a value per field: the number, the units of an amount, the Julian day of a
    // date, and for a text its place in textStarts_.
    std::vector<qint64> values_;
    QByteArray texts_;                        // every text, one after the other
    std::vector<qsizetype> textStarts_ = {0}; // where each text begins, and where the last ends
};
