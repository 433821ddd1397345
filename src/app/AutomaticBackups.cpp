/*
 * Makes backup copies, one kind on a thread of its own and the other directly in the caller.
 * makeDailyBackup() checks on the calling thread whether a copy is due, then starts a worker that
 * opens its own connection and tries again while the file is locked. A single thread object holds
 * the worker, and finishDailyBackup() joins it before another copy is begun. Failures of either
 * kind end in reportFailure(), the worker's by way of a queued call to the receiver.
 */
#include "app/AutomaticBackups.h"

#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "store/BackupCopies.h"
#include "store/BackupSettings.h"
#include "store/Database.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

// How long the daily copy waits for another program's lock on the file before it gives up.
constexpr auto lockWait = std::chrono::seconds(5);
constexpr auto lockRetry = std::chrono::milliseconds(50);

// At most one worker exists at a time. It must be joined before a new one is assigned and before
// the process exits, since std::thread ends the program if a running thread is overwritten or
// destroyed.
std::thread& dailyCopy() {
    static std::thread copy;
    return copy;
}

Failure backupFailure(const QString& dataPath, const Failure& failure) {
    return failures::backupFailed(backupFolderFor(dataPath), failure.description());
}

} // namespace

void makeDailyBackup(AppContext& context, QObject* receiver) {
    bool due = false;
    guarded(context.services, [&] {
        // The order matters: the setting is read only from an open database. If a check fails, due
        // stays false and no copy is started.
        due = context.AppDatabase.isOpen() && dailyBackupsOn(context.AppDatabase) &&
              !dailyCopyMadeOn(context.files.DataPath, context.services.clock.today());
    });
    if (!due)
        return;
    finishDailyBackup();
    const QString dataPath = context.files.DataPath;
    const QDateTime now = context.services.clock.now();
    Services& services = context.services;
    QPointer<QObject> told(receiver);
    dailyCopy() = std::thread([dataPath, now, &services, told] {
        const auto until = std::chrono::steady_clock::now() + lockWait;
        for (;;) {
            try {
                // Made anew for each attempt, so a failed one leaves no connection open during the
                // wait.
                Database db;
                db.open(dataPath);
                makeBackupCopy(db, BackupKind::Daily, now);
                return;
            } catch (const Failure& failure) {
                // SQLite keeps the primary code in the low byte of an extended one: 517 & 0xff is
                // 5, SQLITE_BUSY.
                const int code = (failure.number() - failures::EngineBase) & 0xff;
                const bool locked = failure.number() == failures::DataFileInUse ||
                                    (failure.number() >= failures::EngineBase &&
                                     (code == SQLITE_BUSY || code == SQLITE_LOCKED));
                if (locked && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(lockRetry);
                    continue;
                }
                const Failure reported = backupFailure(dataPath, failure);
                if (told)
                    QMetaObject::invokeMethod(
                        told.data(),
                        [&services, reported, told] {
                            // Tested again because the receiver may have gone between the queuing
                            // and the running of this call.
                            if (told)
                                reportFailure(services, reported);
                        },
                        Qt::QueuedConnection);
                return;
            }
        }
    });
}

void finishDailyBackup() {
    // Joining a thread that is not joinable throws, so the test lets this be called repeatedly or
    // with no copy started. The wait can last as long as the lock retries and the copy itself.
    if (dailyCopy().joinable())
        dailyCopy().join();
}

void backUpBeforeCommand(AppContext& context) {
    finishDailyBackup();
    if (!context.AppDatabase.isOpen())
        return;
    try {
        makeBackupCopy(context.AppDatabase, BackupKind::BeforeCommand,
                       context.services.clock.now());
    } catch (const Failure& failure) {
        // The failure is reported and not passed on, so the caller carries on with its command.
        reportFailure(context.services, backupFailure(context.files.DataPath, failure));
    }
}
