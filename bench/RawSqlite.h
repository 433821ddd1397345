#pragma once

#include <QtGlobal>
#include <sqlite3.h>

// The least-work cases talk to SQLite directly: a statement that fails stops the benchmark.

inline sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    return s;
}

// Steps a statement that returns no rows, and resets it for the next use.
inline void run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE)
        qFatal("%s", sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
}
