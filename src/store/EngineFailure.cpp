/*
 * Makes a Failure from db's last error, before another call replaces it.
 */
#include "store/EngineFailure.h"

#include "common/Failures.h"

#include <sqlite3.h>

Failure engineFailure(sqlite3* db) {
    return failures::engine(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}
