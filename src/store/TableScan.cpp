/*
 * Steps through chosen fields of a table or stored view one row at a time. next() moves to a row
 * and reads its whole-number fields at once, while text and date fields are decoded from the
 * current row when asked for. The statement comes from the Database; the scan resets it at the end
 * but does not finalize it.
 */
#include "store/TableScan.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoredValue.h"

#include <sqlite3.h>

namespace {

const TableDef& tableNamed(const QString& table) {
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    return *def;
}

bool isReadAsText(const FieldDef& field) {
    return field.kind == FieldKind::Text || field.kind == FieldKind::Date;
}

} // namespace

// A field's position in the request is also its column in the result and its index in fields_,
// values_ and the two date caches.
TableScan::TableScan(Database& db, const QString& table, const QStringList& fields)
    : db_(db), values_(std::size_t(fields.size())), lastDateText_(std::size_t(fields.size())),
      lastDate_(std::size_t(fields.size())) {
    const TableDef& def = tableNamed(table);
    QStringList columns;
    for (const QString& field : fields) {
        const FieldDef* f = def.field(field);
        if (!f)
            throw failures::unknownField(field, def.name);
        // The size before the append is this field's own position: for Name, Ball1, Ball2 the list
        // becomes 1, 2.
        if (!isReadAsText(*f))
            wholeNumbers_.push_back(int(fields_.size()));
        fields_.push_back(f);
        columns << quoted(f->name);
    }
    // A view has no OrderKey column and brings its own order.
    const QString order = def.isView() ? QString() : QStringLiteral(" ORDER BY ") + OrderKey;
    statement_ =
        db_.statement(QStringLiteral("SELECT %1 FROM %2%3")
                          .arg(columns.join(QStringLiteral(", ")), quoted(def.name), order));
}

// A scan left before its last row still has its read open; the reset ends it.
TableScan::~TableScan() {
    sqlite3_reset(statement_);
}

bool TableScan::next() {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW) {
        db_.finish(statement_, rc);
        return false;
    }
    for (const int i : wholeNumbers_) {
        // The value's own accessors, unlike the statement's, take no lock of the engine's.
        sqlite3_value* value = sqlite3_column_value(statement_, i);
        // A null or a value of another type fails the row here, even if that field is never asked
        // for.
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            values_[std::size_t(i)] = sqlite3_value_int64(value);
            break;
        case SQLITE_NULL:
            throw failures::invalidNull(fields_[std::size_t(i)]->name);
        default:
            throw failures::typeMismatch(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value))),
                QStringLiteral("a whole number (field %1)").arg(fields_[std::size_t(i)]->name));
        }
    }
    return true;
}

// The bytes belong to SQLite and hold only for the current row: whatever must outlive the next
// call of next() has to be copied.
QByteArrayView TableScan::utf8(int i) const {
    sqlite3_value* value = sqlite3_column_value(statement_, i);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        throw failures::invalidNull(fields_[std::size_t(i)]->name);
    // Text the file keeps in UTF-8 is read where it lies, without the copy that ending it with a
    // zero takes; anything else the engine converts.
    if (type == SQLITE_TEXT && sqlite3_value_encoding(value) == SQLITE_UTF8)
        return {static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)};
    const unsigned char* text = sqlite3_value_text(value);
    return {reinterpret_cast<const char*>(text), sqlite3_value_bytes(value)};
}

QString TableScan::text(int i) const {
    return QString::fromUtf8(utf8(i));
}

QDate TableScan::date(int i) const {
    const QByteArrayView stored = utf8(i);
    // One cached date per field, so a run of rows with the same date is parsed once. The cache
    // starts with an empty text, which an empty stored value would match; isValid() keeps that
    // from counting as a hit.
    QByteArray& last = lastDateText_[std::size_t(i)];
    if (stored == last && lastDate_[std::size_t(i)].isValid())
        return lastDate_[std::size_t(i)];
    QDate date = storedIsoDate(stored);
    // Whatever else a record set would read as a date, read the same.
    if (!date.isValid())
        date = QDate::fromString(QString::fromUtf8(stored), Qt::ISODate);
    if (!date.isValid())
        throw failures::typeMismatchIn(fields_[std::size_t(i)]->name, QString::fromUtf8(stored),
                                       QStringLiteral("a date"));
    // Copied, because stored points into the current row. A text that failed to parse does not get
    // this far, so the cache keeps its last good date.
    last = stored.toByteArray();
    lastDate_[std::size_t(i)] = date;
    return date;
}

// The name is looked up first, so an unknown table fails before any SQL is built, and the schema's
// own spelling is what goes into the statement.
qint64 countRows(Database& db, const QString& table) {
    sqlite3_stmt* count =
        db.statement(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(tableNamed(table).name)));
    const int rc = sqlite3_step(count);
    const qint64 rows = rc == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
    db.finish(count, rc);
    return rows;
}
