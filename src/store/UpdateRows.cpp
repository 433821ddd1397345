/*
 * Looks the table and field up in the schema, then runs one UPDATE built from the schema's own
 * quoted names and the caller's condition.
 */
#include "store/UpdateRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/Schema.h"

#include <sqlite3.h>

qint64 updateRows(Database& db, const QString& table, const QString& field, const QVariant& value,
                  const QString& condition, const QVariantList& values) {
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    const FieldDef* target = def->field(field);
    if (!target)
        throw failures::unknownField(field, def->name);
    // The new value leads the list because the placeholder in SET comes before those of the
    // condition.
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3)")
                   .arg(quoted(def->name), quoted(target->name), condition),
               QVariantList{toStorage(*target, value)} + values);
    // SQLite keeps this count per connection for the latest completed write, so it is read before
    // another statement can run.
    return sqlite3_changes64(db.handle());
}
