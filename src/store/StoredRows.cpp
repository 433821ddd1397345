#include "store/StoredRows.h"

#include "common/Failures.h"
#include "store/ColumnValue.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/Schema.h"

#include <sqlite3.h>

StoredRows::StoredRows(Database& db, const QString& table, const QStringList& fields) {
    db.handle();
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    QStringList columns{OrderKey};
    for (const QString& field : fields) {
        const FieldDef* f = def->field(field);
        if (!f)
            throw failures::unknownField(field, def->name);
        fields_.push_back(f);
        columns << quoted(f->name);
    }
    sqlite3_stmt* s =
        db.statement(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(columns.join(QStringLiteral(", ")), quoted(def->name), OrderKey));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        keys_.push_back(sqlite3_column_int64(s, 0));
        for (int i = 0; i < int(fields_.size()); ++i)
            values_.push_back(columnValue(s, i + 1));
    }
    db.finish(s, rc);
}

qint64 StoredRows::integer(qsizetype row, int i) const {
    return wholeNumberOf(field(i), stored(row, i));
}

QString StoredRows::text(qsizetype row, int i) const {
    return textOf(field(i), stored(row, i));
}
