// Importing 2,000 draws from a CSV text against 100 lines through the import's own code, against
// the least SQLite itself must do for the same Draws, count and Winnings rows in one transaction
// with prepared statements.
#include "BenchRatios.h"
#include "MadeDataFile.h"
#include "RawSqlite.h"
#include "draws/logic/DrawsImport.h"
#include "store/Database.h"

#include <QBuffer>
#include <QDate>
#include <array>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The number of CSV rows and, below, of lines. The 2000 in the ratio's path is plain text and
// doesn't follow a change here.
constexpr int Draws = 2000;
constexpr int Lines = 100;

// Twice-weekly draws from 1980, each of its own numbers, newest first as published.
QByteArray drawsText() {
    QByteArray text("Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\r\n");
    QDate date(1980, 1, 2);
    QList<QByteArray> rows;
    for (int i = 0; i < Draws; ++i) {
        // The remainder runs from 0 to 36, so the balls run from 1 at the lowest to 36 + 13 = 49
        // at the highest. The bonus, n + 2, differs from all six offsets.
        const int n = i % 37;
        // The loop goes forward in time, so each row is put in front to leave the newest first.
        rows.prepend(date.toString(QStringLiteral("dd-MMM-yyyy")).toLatin1() +
                     QStringLiteral(",%1,%2,%3,%4,%5,%6,%7\r\n")
                         .arg(n + 1)
                         .arg(n + 4)
                         .arg(n + 6)
                         .arg(n + 9)
                         .arg(n + 11)
                         .arg(n + 13)
                         .arg(n + 2)
                         .toLatin1());
        // From Wednesday three days lead to Saturday, and from Saturday four lead to the next
        // Wednesday, so the two days alternate.
        date = date.addDays(date.dayOfWeek() == Qt::Wednesday ? 3 : 4);
    }
    for (const QByteArray& row : rows)
        text += row;
    return text;
}

// A data file with the amounts set and 100 lines, made once and copied for each run.
QString dataFile(const QString& name) {
    return madeDataFileCopy(QStringLiteral("import-made.DAT"), name, [](Database& db) {
        db.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                "SELECT 'Syndicate line ' || i, 1 + i % 37, 4 + i % 37, 6 + i % 37, 10 + i % 37, "
                "12 + i % 37, 13 + i % 37 FROM n"),
            {Lines - 1});
    });
}

void importDraws(benchmark::State& state) {
    const QByteArray text = drawsText();
    qint64 winnings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        // A fresh copy for each iteration, made off the clock, so that an import doesn't meet the
        // draws of the one before.
        db.open(dataFile(QStringLiteral("IMPORT.DAT")));
        state.ResumeTiming();
        // Reading moves the buffer's position to the end, so each iteration opens a new one on the
        // same text.
        QBuffer input;
        input.setData(text);
        input.open(QIODevice::ReadOnly);
        db.beginWork();
        // Parsing the CSV and storing its result are both inside the timing, though the plain
        // SQLite case has no parsing to do.
        importDraws(db, readDrawsCsv(input, text.size(), {}), {});
        db.endWork();
        state.PauseTiming();
        // Counted off the clock, to show that the import did its matching work. The figure kept is
        // that of the last iteration.
        sqlite3_stmt* count = db.statement(QStringLiteral("SELECT count(*) FROM Winnings"));
        sqlite3_step(count);
        winnings = sqlite3_column_int64(count, 0);
        // Ends the query before the database is closed.
        sqlite3_reset(count);
        db.close();
        state.ResumeTiming();
    }
    // Both cases set this counter, so the report shows whether they wrote the same number of rows.
    state.counters["winnings"] = double(winnings);
    if (winnings == 0)
        state.SkipWithError("no winnings were written");
}

// The rows of one table as the import left them, to be written again as they are.
struct Rows {
    // The values lie row after row in one list: column c of row r is at r * columns + c.
    int columns = 0;
    std::vector<QByteArray> values;
};

Rows rowsOf(sqlite3* db, const char* select) {
    Rows rows;
    sqlite3_stmt* s = prepare(db, select);
    rows.columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        // SQLite's text pointer lasts only until the next step, so the bytes are copied into a
        // QByteArray.
        for (int c = 0; c < rows.columns; ++c)
            rows.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
    }
    sqlite3_finalize(s);
    return rows;
}

void insert(sqlite3_stmt* s, const Rows& rows) {
    // r is the position of a row's first value, so it moves on by a whole row each time.
    for (size_t r = 0; r < rows.values.size(); r += size_t(rows.columns)) {
        for (int c = 0; c < rows.columns; ++c) {
            const QByteArray& v = rows.values[r + size_t(c)];
            // SQLITE_STATIC makes SQLite use these bytes without copying them, so rows must
            // outlive the run of the statement. Parameters are numbered from 1, columns here from
            // 0.
            sqlite3_bind_text(s, c + 1, v.constData(), int(v.size()), SQLITE_STATIC);
        }
        run(s);
    }
}

void importRowsInSqlite(benchmark::State& state) {
    // The rows the import writes, made before the clock runs: what SQLite is handed.
    Rows draws;
    Rows winnings;
    {
        const QByteArray text = drawsText();
        Database db;
        db.open(dataFile(QStringLiteral("IMPORT-ROWS.DAT")));
        QBuffer input;
        input.setData(text);
        input.open(QIODevice::ReadOnly);
        db.beginWork();
        // The program's own import makes the rows, so the plain case writes the same result
        // without working out any matches.
        importDraws(db, readDrawsCsv(input, text.size(), {}), {});
        db.endWork();
        // The column order must match the INSERT below and the counting loop, which expects the
        // date at 0, the balls at 1 to 6 and the bonus at 7.
        draws = rowsOf(db.handle(), "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, "
                                    "Bonus FROM Draws ORDER BY OrderKey");
        winnings = rowsOf(
            db.handle(), "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
                         "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, "
                         "Line5, Line6, LineName, Matches, Amount FROM Winnings ORDER BY OrderKey");
        db.close();
    }
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        // Opens a fresh copy off the clock, with the lines in place and none of the rows of an
        // earlier iteration.
        sqlite3_open(dataFile(QStringLiteral("IMPORT-SQLITE.DAT")).toUtf8().constData(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Preparing the four statements is part of the timed work, once per iteration, and each is
        // then reused for its rows.
        sqlite3_stmt* addDraw = prepare(db, "INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, "
                                            "Ball4, Ball5, Ball6, Bonus) VALUES (?, ?, ?, ?, ?, "
                                            "?, ?, ?)");
        sqlite3_stmt* addWinning =
            prepare(db, "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                        "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, "
                        "Line4, Line5, Line6, LineName, Matches, Amount) VALUES (?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The number is bound as the OrderKey, which relies on the count rows being keyed 1 to 49
        // in number order.
        sqlite3_stmt* drawCount =
            prepare(db, "UPDATE DrawGraph SET Occurences = Occurences + ? WHERE OrderKey = ?");
        sqlite3_stmt* bonusCount =
            prepare(db, "UPDATE BonusGraph SET Occurences = Occurences + ? WHERE OrderKey = ?");
        insert(addDraw, draws);
        // Each number's count written once.
        std::array<int, 50> mainCounts{};
        std::array<int, 50> bonusCounts{};
        // Steps by the eight columns of a draw. Adding up in memory first means 98 updates in all,
        // two for each number, instead of seven for each of the 2000 draws.
        for (size_t r = 0; r < draws.values.size(); r += 8) {
            for (int c = 1; c <= 6; ++c)
                ++mainCounts[std::size_t(draws.values[r + size_t(c)].toInt())];
            ++bonusCounts[std::size_t(draws.values[r + 7].toInt())];
        }
        for (int number = 1; number <= 49; ++number) {
            // Pairs each statement with a pointer to its counts, so the arrays are not copied on
            // each pass.
            for (const auto& [s, counts] :
                 {std::pair{drawCount, &mainCounts}, std::pair{bonusCount, &bonusCounts}}) {
                sqlite3_bind_int(s, 1, (*counts)[std::size_t(number)]);
                sqlite3_bind_int(s, 2, number);
                run(s);
            }
        }
        insert(addWinning, winnings);
        // Finalized before the connection closes, as sqlite3_close would otherwise refuse.
        for (sqlite3_stmt* s : {addDraw, addWinning, drawCount, bonusCount})
            sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Closing is left out of the timing here and in importDraws, so the two cases cover the
        // same span.
        sqlite3_close(db);
        state.ResumeTiming();
    }
    // The flat list's length divided by the 17 selected columns gives the number of rows.
    state.counters["winnings"] = double(winnings.values.size() / size_t(winnings.columns));
}

} // namespace

BENCHMARK(importDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(importRowsInSqlite)->Unit(benchmark::kMillisecond);
// Both cases run without an argument, so the names stand bare. A value of 1.20 means that the
// import took a fifth longer than the plain writes.
DRAWKEEP_RATIO(importDraws, "import-draws/2000", "importDraws", "importRowsInSqlite", 1.2)
