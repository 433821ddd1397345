/*
 * Steps one statement over a table or view and copies each row's whole numbers into values_, where
 * they stay until the next step. The constructor checks the names against the schema before it
 * asks for the statement, and the destructor resets it, so a scan may stop at any row. Counting
 * rows uses a separate statement.
 */
#include "store/IntegerScan.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <sqlite3.h>

namespace {

const TableDef& tableNamed(const QString& table) {
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    return *def;
}

} // namespace

IntegerScan::IntegerScan(Database& db, const QString& table, const QStringList& fields)
    : db_(db), values_(std::size_t(fields.size())) {
    const TableDef& def = tableNamed(table);
    QStringList columns;
    for (const QString& field : fields) {
        const FieldDef* f = def.field(field);
        if (!f)
            throw failures::unknownField(field, def.name);
        fields_ << f->name;
        columns << quoted(f->name);
    }
    // A view is read without a sort, so its rows come in the order the engine gives them.
    const QString order = def.isView() ? QString() : QStringLiteral(" ORDER BY ") + OrderKey;
    statement_ =
        db_.statement(QStringLiteral("SELECT %1 FROM %2%3")
                          .arg(columns.join(QStringLiteral(", ")), quoted(def.name), order));
}

IntegerScan::~IntegerScan() {
    sqlite3_reset(statement_);
}

bool IntegerScan::next() {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW) {
        db_.finish(statement_, rc);
        return false;
    }
    for (int i = 0; i < int(values_.size()); ++i) {
        // This is the type as stored, and nothing is converted: the text "12" or the real 3.0 is a
        // mismatch too. On a throw, the fields before the failing one already hold the new row's
        // values.
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_INTEGER:
            values_[std::size_t(i)] = sqlite3_column_int64(statement_, i);
            break;
        case SQLITE_NULL:
            throw failures::invalidNull(fields_.at(i));
        default:
            throw failures::typeMismatch(
                QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement_, i))),
                QStringLiteral("a whole number (field %1)").arg(fields_.at(i)));
        }
    }
    return true;
}

qint64 countRows(Database& db, const QString& table) {
    sqlite3_stmt* count =
        db.statement(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(tableNamed(table).name)));
    const int rc = sqlite3_step(count);
    // The count is read while the statement still stands on its row; without a row it is 0 and
    // finish gets the code.
    const qint64 rows = rc == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
    db.finish(count, rc);
    return rows;
}
