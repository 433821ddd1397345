/*
 * Reads the chosen fields of a table into flat arrays in the constructor; the accessors then work
 * from those arrays and convert a value only when asked.
 */
#include "store/StoredRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/FieldsQuery.h"
#include "store/Schema.h"
#include "store/StoredValue.h"

#include <sqlite3.h>

StoredRows::StoredRows(Database& db, const QString& table, const QStringList& fields) {
    db.handle();
    FieldsQuery query = fieldsQuery(table, fields, true);
    fields_ = std::move(query.fields);
    sqlite3_stmt* s = db.statement(query.sql);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        keys_.push_back(sqlite3_column_int64(s, 0));
        for (int i = 0; i < int(fields_.size()); ++i) {
            Value value;
            // Column 0 is the key, so field i is column i + 1.
            sqlite3_value* stored = sqlite3_column_value(s, i + 1);
            if (sqlite3_value_type(stored) == SQLITE_INTEGER) {
                value.whole = sqlite3_value_int64(stored);
            } else {
                value.other = qint32(others_.size());
                others_.push_back(storedValue(stored));
            }
            // Every row adds one entry per field, which value() counts on: with 3 fields, field 1
            // of row 2 is at 2 * 3 + 1 = 7.
            values_.push_back(value);
        }
    }
    db.finish(s, rc);
}

QVariant StoredRows::stored(qsizetype row, int i) const {
    const Value& v = value(row, i);
    return v.other < 0 ? QVariant(qlonglong(v.whole)) : others_[std::size_t(v.other)];
}

qint64 StoredRows::integer(qsizetype row, int i) const {
    const Value& v = value(row, i);
    // Currency and yes/no fields take the conversion below even when stored as whole numbers.
    if (v.other < 0 && field(i).kind == FieldKind::Integer)
        return v.whole;
    return wholeNumberOf(field(i), stored(row, i));
}

QString StoredRows::text(qsizetype row, int i) const {
    const Value& v = value(row, i);
    if (v.other >= 0 && field(i).kind == FieldKind::Text) {
        const QVariant& other = others_[std::size_t(v.other)];
        // Nulls and floating-point numbers are among others_ too, so the type is checked first.
        if (other.metaType() == QMetaType::fromType<QString>())
            return other.toString();
    }
    return textOf(field(i), stored(row, i));
}
