#include "app/RepairAndCompact.h"

#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "platform/Pointer.h"
#include "store/Maintenance.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Opens the data file again after a failed step when it is there. The step's failure is the one
// to report; a file that will not open says so again at the next table operation.
void reopen(AppContext& context) {
    if (context.AppDatabase.isOpen() || !QFileInfo::exists(context.files.DataPath))
        return;
    try {
        context.AppDatabase.open(context.files.DataPath, context.files.Vfs);
    } catch (const Failure&) {
    }
}

} // namespace

void RepairAndCompact(AppContext& context, const RepairStepHook& afterStep) {
    const AppFiles& files = context.files;
    const auto done = [&afterStep](RepairStep step) {
        if (afterStep)
            afterStep(step);
    };
    context.services.pointer.busy();
    // The copy is written beside the data file and then written back into it through the engine,
    // under its lock and journal, so a crash at any point leaves a whole data file under its own
    // name, and other programs that have it open see it change rather than vanish.
    bool copyWritten = false;
    try {
        context.AppDatabase.close();
        done(RepairStep::Closed);
        RepairDatabase(files.DataPath, files.Vfs);
        done(RepairStep::Repaired);
        // Never removed here: a copy left by an earlier run may be the only one.
        if (QFileInfo::exists(files.TempPath))
            throw failures::staleTempFile(files.TempPath);
        // Another program that commits between the copy and its writing back makes the copy
        // stale; it is made again.
        constexpr int attempts = 3;
        for (int attempt = 1;; ++attempt) {
            try {
                const quint32 version = CompactDatabase(files.DataPath, files.TempPath, files.Vfs);
                copyWritten = true;
                done(RepairStep::Compacted);
                replaceDatabase(
                    files.TempPath, files.DataPath, version,
                    [&done] { done(RepairStep::CopyingBack); }, files.Vfs);
                copyWritten = false;
                break;
            } catch (const Failure& failure) {
                if (failure.number() != failures::DataFileInUse || attempt == attempts)
                    throw;
                QFile::remove(files.TempPath);
                copyWritten = false;
            }
        }
        done(RepairStep::Replaced);
        context.AppDatabase.open(files.DataPath, files.Vfs);
        done(RepairStep::Reopened);
    } catch (...) {
        // This run's own copy; the data file it was made from is still in place.
        if (copyWritten)
            QFile::remove(files.TempPath);
        reopen(context);
        throw;
    }
    context.services.pointer.normal();
}
