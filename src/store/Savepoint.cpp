/*
 * Opens a named SQL savepoint when constructed and, unless release() has run, rolls back to it and
 * closes it when destroyed.
 */
#include "store/Savepoint.h"

#include "store/Database.h"

Savepoint::Savepoint(Database& db, QString name)
    : db_(db), name_(std::move(name)), changesNoted_(db.changesNoted()) {
    db_.execute(QStringLiteral("SAVEPOINT \"%1\"").arg(name_));
}

Savepoint::~Savepoint() {
    if (released_)
        return;
    db_.noteUndone();
    db_.dropChangesAfter(changesNoted_);
    try {
        // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then closes it.
        db_.execute(QStringLiteral("ROLLBACK TO \"%1\"").arg(name_));
        db_.execute(QStringLiteral("RELEASE \"%1\"").arg(name_));
    } catch (...) {
        // The failure that brought us here is the one reported.
    }
}

void Savepoint::release() {
    db_.execute(QStringLiteral("RELEASE \"%1\"").arg(name_));
    released_ = true;
}
