// Repair And Compact from its menu item, against the least the engine does for a compacted copy:
// VACUUM INTO alone.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "app/MainWindow.h"
#include "store/AppFiles.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr DataSize winningsFile{5000, 1000, 30000};

// The application is built once, outside the timed loop, so each pass works on the file as the
// last one left it. The time spent in settle() counts.
void repairAndCompact(benchmark::State& state) {
    BenchApp app(winningsFile);
    for (auto _ : state) {
        app.main()->mnuRepair->trigger();
        settle();
    }
}

void vacuumInto(benchmark::State& state) {
    const QString source = AppFiles::inFolder(generatedDataFolder(winningsFile)).DataPath;
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.dat"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &s, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // VACUUM INTO refuses a target that already has content, so the last pass's copy goes
        // first, with the clock stopped.
        QFile::remove(copy);
        state.ResumeTiming();
        // SQLITE_TRANSIENT has SQLite copy the path, as the temporary from toUtf8() dies with this
        // line.
        sqlite3_bind_text(s, 1, copy.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // Finalized first, because sqlite3_close refuses a connection with live statements.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(repairAndCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(vacuumInto)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(repair, "repair-and-compact/30000", "repairAndCompact", "vacuumInto", 1.2)
