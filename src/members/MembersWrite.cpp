/*
 * Runs a window's write under a savepoint and turns a MembersRefusal into a notice.
 */
#include "members/MembersWrite.h"

#include "members/logic/MembersRefusal.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Dialogs.h"
#include "store/Savepoint.h"

#include <optional>

void membersWrite(AppContext& context, const std::function<void()>& body) {
    guardedWrite(context, [&] {
        std::optional<QString> refused;
        try {
            Savepoint whole(context.AppDatabase, QStringLiteral("MembersWrite"));
            body();
            whole.release();
        } catch (const MembersRefusal& refusal) {
            refused = refusal.text();
        }
        // The try block has ended the savepoint by now, so no transaction stays open while the
        // notice shows.
        if (refused)
            context.services.dialogs.notice(*refused);
    });
}
