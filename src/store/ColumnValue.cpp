#include "store/ColumnValue.h"

#include <QString>
#include <sqlite3.h>

QVariant columnValue(sqlite3_stmt* statement, int column) {
    // One call into the statement per value; texts come in the engine's own encoding.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}
