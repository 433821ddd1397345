/*
 * Each name is looked up in the schema before the SELECT is built, so an unknown one throws early
 * and the SQL carries the schema's own names.
 */
#include "store/FieldsQuery.h"

#include "common/Failures.h"
#include "store/Schema.h"

FieldsQuery fieldsQuery(const QString& table, const QStringList& fields, bool withKey) {
    FieldsQuery query;
    query.table = findTable(table);
    if (!query.table)
        throw failures::unknownTable(table);
    QStringList columns;
    // With the key, query.fields[i] is result column i + 1; without it, column i.
    if (withKey)
        columns << OrderKey;
    for (const QString& field : fields) {
        const FieldDef* f = query.table->field(field);
        if (!f)
            throw failures::unknownField(field, query.table->name);
        query.fields.push_back(f);
        columns << quoted(f->name);
    }
    query.sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                    .arg(columns.join(QStringLiteral(", ")), quoted(query.table->name), OrderKey);
    return query;
}
