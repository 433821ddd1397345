#include "app/AutomaticBackups.h"

#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "store/BackupCopies.h"
#include "store/BackupSettings.h"

namespace {

void makeCopy(AppContext& context, BackupKind kind) {
    if (!context.AppDatabase.isOpen())
        return;
    try {
        makeBackupCopy(context.AppDatabase, kind, context.services.clock.now());
    } catch (const Failure& failure) {
        reportFailure(
            context.services,
            failures::backupFailed(backupFolderFor(context.files.DataPath), failure.description()));
    }
}

} // namespace

void makeDailyBackup(AppContext& context) {
    bool due = false;
    guarded(context.services, [&] {
        due = context.AppDatabase.isOpen() && dailyBackupsOn(context.AppDatabase) &&
              !dailyCopyMadeOn(context.files.DataPath, context.services.clock.today());
    });
    if (due)
        makeCopy(context, BackupKind::Daily);
}

void backUpBeforeCommand(AppContext& context) {
    makeCopy(context, BackupKind::BeforeCommand);
}
