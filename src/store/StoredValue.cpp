/*
 * Turns raw SQLite values into Qt ones by their storage type, and reads stored dates by fixed
 * character positions.
 */
#include "store/StoredValue.h"

#include <sqlite3.h>

QVariant storedValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    // Blobs come here as well as texts.
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}

QDate storedIsoDate(QByteArrayView text) {
    if (text.size() != 10 || text.at(4) != '-' || text.at(7) != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int c = starts[p]; c < starts[p] + lengths[p]; ++c) {
            const char digit = text.at(c);
            if (digit < '0' || digit > '9')
                return {};
            // Builds the number from the left: 2024 grows as 2, 20, 202, 2024.
            parts[p] = parts[p] * 10 + (digit - '0');
        }
    }
    // A day that does not exist, such as 2023-02-30, gives an invalid date.
    return QDate(parts[0], parts[1], parts[2]);
}
