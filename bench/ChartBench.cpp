// The charts of the Analysis page as the user asks for them (the page's own handlers, offscreen)
// against the least SQLite itself must do for the same data: read the source rows once and write
// the 49 count rows in one transaction, or, when nothing is recounted, read the 49 rows of the
// sorted view and of the count table.
#include "BenchRatios.h"
#include "analysis/AnalysisPage.h"
#include "app/HelpWindow.h"
#include "pagebase/AppContext.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "platform/PrintDialog.h"
#include "platform/QtPrinter.h"
#include "platform/RandomSource.h"
#include "store/NewDataFile.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// A program folder whose data file holds the given numbers of draws and lines, their counts
// agreeing with the draws; made once per size.
QString folderWith(int draws, int lines) {
    // Static, so the folders last until the process ends and cases with equal sizes share one
    // file. 5000 draws and no lines give D5000L0, used by four of the cases below, and what one of
    // them writes is there for the next.
    static QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("D%1L%2").arg(draws).arg(lines));
    // An existing folder means the file was made by an earlier call.
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    const QString path = AppFiles::inFolder(folder).DataPath;
    createDataFile(path);
    Database db;
    db.open(path);
    db.beginWork();
    // The fixed seed repeats the same numbers for a size, so runs can be compared.
    std::mt19937 random(49);
    const auto sixNumbers = [&] {
        std::vector<int> balls(49);
        for (int i = 0; i < 49; ++i)
            balls[i] = i + 1;
        // Shuffling 1 to 49 and keeping seven gives seven different numbers without retries. The
        // sort covers the first six and leaves the seventh in place as the bonus.
        std::shuffle(balls.begin(), balls.end(), random);
        balls.resize(7);
        std::sort(balls.begin(), balls.begin() + 6);
        return balls;
    };
    for (int i = 0; i < draws; ++i) {
        const std::vector<int> b = sixNumbers();
        // The day offset i * 3 + i / 2 uses whole-number division and gives 0, 3, 7, 10, 14: gaps
        // of three and four days in turn. From Wednesday 3 January 1990 that makes Wednesdays and
        // Saturdays, with no date repeated.
        db.execute(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6, Bonus) VALUES (date('1990-01-03', ? || ' days'), ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   {i * 3 + i / 2, b[0], b[1], b[2], b[3], b[4], b[5], b[6]});
    }
    for (int i = 0; i < lines; ++i) {
        const std::vector<int> b = sixNumbers();
        db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("Line %1").arg(i), b[0], b[1], b[2], b[3], b[4], b[5]});
    }
    // Counts the six main balls and leaves the bonus out, as the recount in recountInSqlite does.
    // With no draws, each count becomes 0.
    db.execute(QStringLiteral("UPDATE DrawGraph SET Occurences = (SELECT count(*) FROM Draws "
                              "WHERE Number IN (Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))"));
    db.endWork();
    return folder;
}

// The Analysis page on a data file, with the program's own services.
struct ChartPage {
    explicit ChartPage(const QString& folder) {
        // The inner assignment also stores the path in the context's files, so the page and the
        // open database refer to the same file. Both are set before the page is shown.
        context.AppDatabase.open(context.files.DataPath = AppFiles::inFolder(folder).DataPath);
        page.resize(700, 400);
        page.show();
    }
    QtDialogs dialogs;
    QtPrinter printer;
    HelpWindow help;
    SystemClock clock;
    ClockSeededRandom random;
    QtPointer pointer;
    QtFileDialogs files;
    QtPrintDialog printDialog;
    // Members are built in the order they are declared: the services first, then the context made
    // from them, then the page made from the context. Moving one above what it depends on would
    // hand over an object not yet built.
    AppContext context{
        {dialogs, printer, help, clock, random, pointer, files, printDialog}, {}, {}, false};
    AnalysisPage page{context};
};

// Puts the count for number 1 one too high, so the stored counts no longer agree with the draws
// and the next chart has something to recount.
void throwAwayOneCount(Database& db) {
    db.execute(QStringLiteral("UPDATE DrawGraph SET Occurences = Occurences + 1 WHERE Number = 1"));
}

void drawsChartRecounting(benchmark::State& state) {
    ChartPage chart(folderWith(int(state.range(0)), 0));
    for (auto _ : state) {
        state.PauseTiming();
        // Repeated before each click and kept out of the timing; otherwise a later click could
        // find the counts already put right and time the cheaper path.
        throwAwayOneCount(chart.context.AppDatabase);
        state.ResumeTiming();
        chart.page.cmdDrawsGraph->click();
    }
    // Counts draws rather than clicks, so the report gives draws per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawsChartConsistent(benchmark::State& state) {
    ChartPage chart(folderWith(int(state.range(0)), 0));
    // Nothing spoils the counts between clicks, so this times the path without a recount. The file
    // is shared with the recounting cases registered earlier; recountDrawsInSqlite rewrites the
    // counts from the same draws, so they still agree.
    for (auto _ : state)
        chart.page.cmdDrawsGraph->click();
}

void syndicateChart(benchmark::State& state) {
    // No draws, just lines: the syndicate chart is measured on the lines table alone, in the same
    // file recountLinesInSqlite uses.
    ChartPage chart(folderWith(0, int(state.range(0))));
    for (auto _ : state)
        chart.page.cmdSyndicateGraph->click();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The caller owns the connection and closes it.
sqlite3* openPlain(const QString& folder) {
    sqlite3* db = nullptr;
    sqlite3_open(AppFiles::inFolder(folder).DataPath.toUtf8().constData(), &db);
    return db;
}

// Reads every row of the source once and writes the 49 count rows in one transaction.
void recountInSqlite(benchmark::State& state, const char* select, const char* counts, int draws,
                     int lines) {
    sqlite3* db = openPlain(folderWith(draws, lines));
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, select, -1, &read, nullptr);
    // A table name can't be a bound parameter, so it is joined into the text. The bytes stay in a
    // variable because the statement is run again in each iteration.
    const QByteArray empty = QByteArray("DELETE FROM ") + counts;
    const QByteArray insert =
        QByteArray("INSERT INTO ") + counts + " (Number, Occurences) VALUES (?, ?)";
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), -1, &write, nullptr);
    for (auto _ : state) {
        // Number n is counted at index n - 1, so 1 goes to index 0 and 49 to index 48. The array
        // starts from zero in each iteration.
        std::array<int, 49> count{};
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c) {
                const int n = sqlite3_column_int(read, c);
                // Keeps a value outside 1 to 49 from indexing beyond the array.
                if (n >= 1 && n <= 49)
                    ++count[n - 1];
            }
        }
        // Rewinds the query, so the next iteration reads from the first row again.
        sqlite3_reset(read);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, empty.constData(), nullptr, nullptr, nullptr);
        // Writes a row for each number, with 0 for one that did not occur, so the table holds 49
        // rows after the delete.
        for (int i = 0; i < 49; ++i) {
            sqlite3_bind_int(write, 1, i + 1);
            sqlite3_bind_int(write, 2, count[i]);
            sqlite3_step(write);
            // A statement must be reset before new values can be bound to it.
            sqlite3_reset(write);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements are finalized first, as sqlite3_close refuses a connection that still has any.
    sqlite3_finalize(write);
    sqlite3_finalize(read);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void recountDrawsInSqlite(benchmark::State& state) {
    recountInSqlite(state,
                    "SELECT Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Draws ORDER BY OrderKey",
                    "DrawGraph", int(state.range(0)), 0);
}

void recountLinesInSqlite(benchmark::State& state) {
    recountInSqlite(state,
                    "SELECT Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Lines ORDER BY OrderKey",
                    "SyndicateGraph", 0, int(state.range(0)));
}

// Reads the 49 rows of the sorted view and of the count table.
void readCountsInSqlite(benchmark::State& state) {
    sqlite3* db = openPlain(folderWith(int(state.range(0)), 0));
    sqlite3_stmt* view = nullptr;
    sqlite3_prepare_v2(db, "SELECT Number, Occurences FROM SortedDrawsGraph", -1, &view, nullptr);
    sqlite3_stmt* table = nullptr;
    sqlite3_prepare_v2(db, "SELECT Number, Occurences FROM DrawGraph ORDER BY OrderKey", -1, &table,
                       nullptr);
    for (auto _ : state) {
        qint64 sum = 0;
        // Both statements were prepared before the loop, so the timing covers stepping through the
        // rows and not compiling the SQL.
        for (sqlite3_stmt* s : {view, table}) {
            while (sqlite3_step(s) == SQLITE_ROW)
                sum += sqlite3_column_int64(s, 1);
            sqlite3_reset(s);
        }
        // Keeps the compiler from dropping the sum, whose value is not used otherwise.
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(table);
    sqlite3_finalize(view);
    sqlite3_close(db);
}

} // namespace

// Arg(5000) is read as state.range(0) and adds "/5000" to the printed name. The ratios below look
// cases up by that full name, so a changed size must be changed there too.
BENCHMARK(drawsChartRecounting)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(recountDrawsInSqlite)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(drawsChartConsistent)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCountsInSqlite)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(syndicateChart)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(recountLinesInSqlite)->Arg(1000)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(drawsChart, "draws-chart-recount/5000", "drawsChartRecounting/5000",
               "recountDrawsInSqlite/5000", 2.0)
DRAWKEEP_RATIO(syndicateChart, "syndicate-chart/1000", "syndicateChart/1000",
               "recountLinesInSqlite/1000", 2.0)
