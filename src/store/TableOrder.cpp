#include "store/TableOrder.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <sqlite3.h>

namespace {

const TableDef& tableOf(const QString& table, const QString& field) {
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    if (!def->field(field))
        throw failures::unknownField(field, def->name);
    return *def;
}

} // namespace

bool rowsInOrderOf(Database& db, const QString& table, const QString& field) {
    const TableDef& def = tableOf(table, field);
    sqlite3_stmt* s = db.statement(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM (SELECT %2 AS value, lag(%2) OVER (ORDER BY "
                       "%3) AS before FROM %1) WHERE before > value)")
            .arg(quoted(def.name), quoted(field), OrderKey));
    const int rc = sqlite3_step(s);
    const bool outOfOrder = rc == SQLITE_ROW && sqlite3_column_int(s, 0) != 0;
    db.finish(s, rc == SQLITE_ROW ? sqlite3_step(s) : rc);
    return !outOfOrder;
}

void putRowsInOrderOf(Database& db, const QString& table, const QString& field) {
    if (rowsInOrderOf(db, table, field))
        return;
    const TableDef& def = tableOf(table, field);
    // The keys go below zero first, so no new key meets an old one on its way.
    db.execute(QStringLiteral("UPDATE %1 SET %3 = -ranked.place FROM (SELECT %3 AS oldKey, "
                              "row_number() OVER (ORDER BY %2, %3) AS place FROM %1) AS ranked "
                              "WHERE %1.%3 = ranked.oldKey")
                   .arg(quoted(def.name), quoted(field), OrderKey));
    db.execute(
        QStringLiteral("UPDATE %1 SET %2 = -%2 WHERE %2 < 0").arg(quoted(def.name), OrderKey));
}
