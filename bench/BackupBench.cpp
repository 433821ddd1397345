// The daily backup copy: the program's copy (the engine's backup API, a temporary name, flushed
// and renamed, the index kept) against the engine's own backup of the same file into a new one;
// and a start-up that makes the day's copy against one with the daily copy turned off.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "app/MainWindow.h"
#include "store/AppFiles.h"
#include "store/BackupCopies.h"
#include "store/Database.h"
#include "support/RunningApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// In the order draws, lines, winnings rows. Each case passes this same size, so
// generatedDataFolder makes the large file once per process.
constexpr DataSize winningsFile{5000, 1000, 30000};

// A program folder of its own holding a copy of the generated file.
class CopiedFolder {
public:
    // Each case works on a copy because it writes beside or into the file; the generated one stays
    // as made for the other cases.
    CopiedFolder() {
        QFile::copy(AppFiles::inFolder(generatedDataFolder(winningsFile)).DataPath, dataPath());
    }
    QString path() const { return dir_.path(); }
    QString dataPath() const { return AppFiles::inFolder(path()).DataPath; }
    void removeCopies() const { QDir(backupFolderFor(dataPath())).removeRecursively(); }

private:
    QTemporaryDir dir_;
};

void dailyBackupCopy(benchmark::State& state) {
    const CopiedFolder folder;
    Database db;
    db.openDataFile(folder.dataPath());
    // A fixed moment keeps the copy's day the same in each iteration, which is why the earlier
    // copy has to be removed before the next one is timed.
    const QDateTime moment(QDate(2026, 12, 21), QTime(9, 0));
    for (auto _ : state) {
        state.PauseTiming();
        folder.removeCopies();
        state.ResumeTiming();
        makeBackupCopy(db, BackupKind::Daily, moment);
    }
}

void engineBackup(benchmark::State& state) {
    const CopiedFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.dataPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray copy = QDir(folder.path()).filePath(QStringLiteral("copy.DAT")).toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        // Removed outside the timing, so each backup fills a new file rather than overwriting the
        // pages of the last one.
        QFile::remove(QString::fromUtf8(copy));
        state.ResumeTiming();
        sqlite3* to = nullptr;
        sqlite3_open_v2(copy.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", db, "main");
        // A page count of -1 copies all remaining pages in one step.
        sqlite3_backup_step(backup, -1);
        // The backup has to be finished before its target closes, as sqlite3_close refuses a
        // connection with a backup still open.
        sqlite3_backup_finish(backup);
        sqlite3_close(to);
    }
    sqlite3_close(db);
}

// Times a start from building RunningApp until the main window is visible and its posted events
// are handled. Both start-up cases share it, so they differ in the data file's settings and in the
// check for a copy.
void startUp(const CopiedFolder& folder, benchmark::State& state, bool dailyCopy) {
    for (auto _ : state) {
        state.PauseTiming();
        folder.removeCopies();
        state.ResumeTiming();
        RunningApp run(folder.path());
        run.app->start();
        // The window may not exist yet, or may exist unshown, so events are handled until both
        // conditions hold.
        while (!run.main() || !run.main()->isVisible())
            settle();
        settle();
        state.PauseTiming();
        run.exit();
        // The folder was emptied before the start, so a copy found here came from this run.
        // Without the check, a start that made none would still be reported as a valid time.
        if (dailyCopy && backupCopies(folder.dataPath()).isEmpty())
            state.SkipWithError("no daily copy was made");
        // The clock must be running again before the next iteration pauses it.
        state.ResumeTiming();
    }
}

void startUpWithDailyCopy(benchmark::State& state) {
    const CopiedFolder folder;
    startUp(folder, state, true);
}

void startUpWithoutDailyCopy(benchmark::State& state) {
    const CopiedFolder folder;
    {
        // The inner block ends the Database object's life before the program opens the same file.
        Database db;
        db.openDataFile(folder.dataPath());
        db.execute(QStringLiteral("CREATE TABLE BackupSettings (SettingsKey INTEGER PRIMARY KEY, "
                                  "DailyCopies INTEGER NOT NULL)"));
        db.execute(QStringLiteral("INSERT INTO BackupSettings VALUES (1, 0)"));
    }
    startUp(folder, state, false);
}

} // namespace

BENCHMARK(dailyBackupCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(engineBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpWithDailyCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpWithoutDailyCopy)->Unit(benchmark::kMillisecond);
// The cases are registered without an argument, so their names have no "/30000"; that figure
// belongs to the printed path. A copy of 30 ms against 20 ms for the engine prints 1.50, which
// just meets this target.
DRAWKEEP_RATIO(dailyBackup, "daily-backup/30000", "dailyBackupCopy", "engineBackup", 1.5)
DRAWKEEP_RATIO(startupBackup, "start-up-with-daily-backup/30000", "startUpWithDailyCopy",
               "startUpWithoutDailyCopy", 1.2)
