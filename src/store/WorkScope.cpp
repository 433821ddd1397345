#include "store/WorkScope.h"

#include "store/Database.h"

WorkScope::WorkScope(Database& db) : db_(db) {
    db_.beginWork();
}

WorkScope::~WorkScope() {
    if (open_) {
        try {
            db_.endWork();
        } catch (...) {
            // The commit's failure was already reported by commit() or is lost with a crash.
        }
    }
}

void WorkScope::commit() {
    open_ = false;
    db_.endWork();
}
