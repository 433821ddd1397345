/*
 * Wraps one SQLite statement for reading: the constructor binds the values, next() steps, and the
 * column readers work on the current row, so next() must have returned true before they are
 * called.
 */
#include "members/logic/Query.h"

#include "store/Database.h"

#include <sqlite3.h>

Query::Query(Database& db, const QString& sql, const QVariantList& values)
    : db_(db), statement_(db.statement(sql)) {
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        db_.bind(statement_, i + 1, values.at(i));
}

Query::~Query() {
    // The statement is reset, not finalized, which ends its read and leaves it with db_.
    sqlite3_reset(statement_);
}

bool Query::next() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    // Both the end of the rows and an error come here; rc tells finish which.
    db_.finish(statement_, rc);
    return false;
}

bool Query::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 Query::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString Query::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                             sqlite3_column_bytes(statement_, column));
}

QByteArrayView Query::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(text, sqlite3_column_bytes(statement_, column));
}

QDate Query::date(int column) const {
    // NULL becomes an invalid date.
    return isNull(column) ? QDate() : QDate::fromString(text(column), Qt::ISODate);
}

QDateTime Query::time(int column) const {
    return QDateTime::fromString(text(column), Qt::ISODate);
}

qint64 firstInteger(Database& db, const QString& sql, const QVariantList& values) {
    Query query(db, sql, values);
    return query.next() ? query.integer(0) : 0;
}

QString storedTime(const QDateTime& time) {
    return time.toString(Qt::ISODate);
}
