// Listing a table as the pages do (its rows held as values, then every row formatted, as if all
// were shown) against the least SQLite itself must do for the same rows: one scan that reads
// every column.
#include "BenchRatios.h"
#include "store/Database.h"
#include "store/HeldRows.h"
#include "store/ListedRows.h"
#include "store/NewDataFile.h"

#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// A data file with the given number of winnings rows, made once per size.
QString dataFileWith(int rows) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("W%1.DAT").arg(rows));
    if (QFile::exists(path))
        return path;
    createDataFile(path);
    Database db;
    db.open(path);
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                   "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, "
                   "Line5, Line6, LineName, Matches, Amount) SELECT '1999-06-05', 3, 11, 19, 27, "
                   "38, 45, 7, 1, 3, 11, 20, 30, 40, 'Line ' || i, ' 3', 100000 FROM n"),
               {rows});
    return path;
}

void listWinnings(benchmark::State& state) {
    Database db;
    db.open(dataFileWith(int(state.range(0))));
    for (auto _ : state) {
        HeldRows winnings;
        winnings.read(db, QStringLiteral("Winnings"), winningsListFields(), state.range(0));
        QStringList rows;
        for (qsizetype row = 0; row < winnings.size(); ++row)
            rows << winningsRowOf(winnings, row);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void scanWinningsInSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(dataFileWith(int(state.range(0))).toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Winnings ORDER BY OrderKey", -1, &s, nullptr);
    for (auto _ : state) {
        qint64 sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                sum += sqlite3_column_bytes(s, c) + sqlite3_column_int64(s, c);
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(listWinnings)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(scanWinningsInSqlite)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(listing, "list-winnings-recordset/30000", "listWinnings/30000",
               "scanWinningsInSqlite/30000", 1.5)
