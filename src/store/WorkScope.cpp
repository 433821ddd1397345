/*
 * Begins work when made and abandons it when destroyed, unless commit() was called.
 */
#include "store/WorkScope.h"

#include "store/Database.h"

WorkScope::WorkScope(Database& db) : db_(db) {
    db_.beginWork();
}

WorkScope::~WorkScope() {
    if (open_)
        db_.abandonWork();
}

void WorkScope::commit() {
    // Cleared first, so that the destructor does not call abandonWork() after endWork() has
    // thrown.
    open_ = false;
    db_.endWork();
}
