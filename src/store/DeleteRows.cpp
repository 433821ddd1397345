/*
 * Runs one DELETE through the connection once the table name is found in the schema and is no
 * view.
 */
#include "store/DeleteRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"

void deleteRows(Database& db, const QString& table, const QString& condition,
                const QVariantList& values) {
    // Called for its check alone: a closed file fails before the name is looked up.
    db.handle();
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE (%2)").arg(quoted(def->name), condition),
               values);
}
