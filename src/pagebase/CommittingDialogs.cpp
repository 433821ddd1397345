#include "pagebase/CommittingDialogs.h"

#include "common/Failure.h"
#include "store/Database.h"

void CommittingDialogs::notice(const QString& text) {
    commit();
    boxes_.notice(text);
}

bool CommittingDialogs::confirm(const QString& text) {
    commit();
    return boxes_.confirm(text);
}

bool CommittingDialogs::confirmNoByDefault(const QString& text) {
    commit();
    return boxes_.confirmNoByDefault(text);
}

void CommittingDialogs::error(const QString& text) {
    try {
        commit();
    } catch (const Failure&) {
        // The report being shown is the one the user needs; the steps it interrupted are gone.
    }
    boxes_.error(text);
}

void CommittingDialogs::commit() {
    if (db_)
        db_->commitPendingWork();
}
