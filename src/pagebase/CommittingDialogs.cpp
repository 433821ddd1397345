/*
 * Settles the attached database's pending work, then passes the call to the wrapped dialogs: error
 * rolls back, the other three commit. Until attach is called, the boxes are shown with no database
 * work.
 */
#include "pagebase/CommittingDialogs.h"

#include "store/Database.h"

void CommittingDialogs::notice(const QString& text) {
    if (db_)
        db_->commitPendingWork();
    boxes_.notice(text);
}

bool CommittingDialogs::confirm(const QString& text, DefaultAnswer answer) {
    if (db_)
        db_->commitPendingWork();
    return boxes_.confirm(text, answer);
}

int CommittingDialogs::choose(const QString& text, const QStringList& choices, int escapeChoice) {
    if (db_)
        db_->commitPendingWork();
    return boxes_.choose(text, choices, escapeChoice);
}

void CommittingDialogs::error(const QString& text) {
    if (db_)
        db_->rollbackPendingWork();
    boxes_.error(text);
}
