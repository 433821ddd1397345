/*
 * Passes a change on when the outermost note is done, and once only; the destructor closes the
 * note either way.
 */
#include "store/ChangeNote.h"

#include "store/Database.h"

ChangeNote::ChangeNote(Database& db, const QString& kind, const QString& command)
    : db_(db), change_{kind, command, {}, {}}, outermost_(db.beginChangeNote()) {}

ChangeNote::~ChangeNote() {
    db_.endChangeNote();
}

void ChangeNote::done() {
    if (outermost_)
        db_.noteChange(std::move(change_));
    outermost_ = false;
}
