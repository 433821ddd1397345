#include "store/FieldUpdater.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/Schema.h"

#include <sqlite3.h>

FieldUpdater::FieldUpdater(Database& db, const QString& table, const QString& field) : db_(db) {
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    field_ = def->field(field);
    if (!field_)
        throw failures::unknownField(field, def->name);
    sql_ = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
               .arg(quoted(def->name), quoted(field_->name), OrderKey);
}

QVariant FieldUpdater::set(qint64 key, const QVariant& value) {
    const QVariant stored = toStorage(*field_, value);
    if (!statement_ || generation_ != db_.generation()) {
        statement_ = db_.statement(sql_);
        generation_ = db_.generation();
    }
    // Both values are bound again, so another user of the statement leaves nothing behind.
    db_.bind(statement_, 1, stored);
    db_.check(sqlite3_bind_int64(statement_, 2, key));
    db_.run(statement_);
    // Another program may have deleted the row since it was read: changing nothing is no
    // success to report.
    if (sqlite3_changes(db_.handle()) == 0)
        throw failures::rowDeleted();
    return stored;
}
