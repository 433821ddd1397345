#include "app/RepairAndCompact.h"

#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "platform/Clock.h"
#include "platform/Pointer.h"
#include "store/ChangeHistory.h"
#include "store/Database.h"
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
        context.AppDatabase.open(context.files.DataPath);
    } catch (const Failure&) {
    }
}

// The repair's history entry goes into the compacted copy before it is written back, so the data
// file holds the repair and its entry or neither.
void noteRepair(AppContext& context, qint64 bytesBefore) {
    const QString& copyPath = context.files.TempPath;
    Database copy;
    copy.open(copyPath);
    copy.setChangeClock([&clock = context.services.clock] { return clock.now(); });
    copy.noteChange({changeKind::DataFile,
                     QStringLiteral("Data file repaired and compacted"),
                     {{QStringLiteral("bytes"), bytesBefore}},
                     {{QStringLiteral("bytes"), QFileInfo(copyPath).size()}}});
    copy.close();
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
        RepairDatabase(files.DataPath);
        done(RepairStep::Repaired);
        // Never removed here: a copy left by an earlier run may be the only one.
        if (QFileInfo::exists(files.TempPath))
            throw failures::staleTempFile(files.TempPath);
        // Another program that commits between the copy and its writing back makes the copy
        // stale; it is made again.
        constexpr int attempts = 3;
        for (int attempt = 1;; ++attempt) {
            try {
                const qint64 bytesBefore = QFileInfo(files.DataPath).size();
                const quint32 version = CompactDatabase(files.DataPath, files.TempPath);
                copyWritten = true;
                noteRepair(context, bytesBefore);
                done(RepairStep::Compacted);
                replaceDatabase(files.TempPath, files.DataPath, version,
                                [&done] { done(RepairStep::CopyingBack); });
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
        context.AppDatabase.open(files.DataPath);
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
