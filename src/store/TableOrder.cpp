#include "store/TableOrder.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <algorithm>
#include <sqlite3.h>
#include <vector>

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

// The order keys of the rows in the order they should have: by field, then as they were added.
std::vector<qint64> keysInOrderOf(Database& db, const TableDef& def, const QString& field) {
    sqlite3_stmt* s = db.statement(QStringLiteral("SELECT %3 FROM %1 ORDER BY %2, %3")
                                       .arg(quoted(def.name), quoted(field), OrderKey));
    std::vector<qint64> keys;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(s, 0));
    db.finish(s, rc);
    return keys;
}

} // namespace

bool rowsInOrderOf(Database& db, const QString& table, const QString& field) {
    const std::vector<qint64> keys = keysInOrderOf(db, tableOf(table, field), field);
    return std::is_sorted(keys.begin(), keys.end());
}

void putRowsInOrderOf(Database& db, const QString& table, const QString& field) {
    const TableDef& def = tableOf(table, field);
    const std::vector<qint64> keys = keysInOrderOf(db, def, field);
    const size_t n = keys.size();
    if (std::is_sorted(keys.begin(), keys.end()))
        return;
    // Rows that stay where they are: the longest run at the start of the order whose keys
    // ascend, or the longest at its end. The others move, in their order, after the largest key
    // or before the smallest, where no key is taken: the fewer the rows moved, the less the
    // engine rewrites (draws merged before the recorded ones move, the recorded ones stay).
    size_t prefix = 1;
    while (prefix < n && keys[prefix - 1] < keys[prefix])
        ++prefix;
    size_t suffix = 1;
    while (suffix < n && keys[n - suffix - 1] < keys[n - suffix])
        ++suffix;
    const auto [smallest, largest] = std::minmax_element(keys.begin(), keys.end());
    sqlite3_stmt* move = db.statement(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(quoted(def.name), OrderKey));
    const auto moveTo = [&](qint64 newKey, qint64 oldKey) {
        db.check(sqlite3_bind_int64(move, 1, newKey));
        db.check(sqlite3_bind_int64(move, 2, oldKey));
        db.run(move);
    };
    if (n - prefix <= n - suffix) {
        for (size_t i = prefix; i < n; ++i)
            moveTo(*largest + qint64(i - prefix) + 1, keys[i]);
    } else {
        const size_t moved = n - suffix;
        for (size_t i = 0; i < moved; ++i)
            moveTo(*smallest - qint64(moved - i), keys[i]);
    }
}
