// Merging 3,000 earlier draws from a CSV text into a data file of 3,000 later draws and 100 lines
// through the import's own code (reading, the survey against the recorded draws, the saves and
// Draws put back in date order), against the least SQLite itself must do for the same rows: the
// new Draws rows written straight into their places before the recorded ones, their counts and
// their Winnings rows, in one transaction with prepared statements.
#include "BenchRatios.h"
#include "MadeDataFile.h"
#include "RawSqlite.h"
#include "analysis/logic/DrawHistory.h"
#include "draws/logic/DrawsImport.h"
#include "draws/logic/ImportSurvey.h"
#include "draws/logic/SaveDraw.h"
#include "store/Database.h"

#include <QBuffer>
#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Draws = 3000;
constexpr int Lines = 100;
const QDate firstDraw(1960, 1, 2);

// The i-th twice-weekly draw from firstDraw, with numbers of its own.
QDate drawDate(int i) {
    return firstDraw.addDays(7 * (i / 2) + (i % 2) * 4);
}
QStringList drawFields(int i) {
    const int n = i % 37;
    QStringList fields{drawDate(i).toString(Qt::ISODate)};
    for (const int ball : {n + 1, n + 4, n + 6, n + 9, n + 11, n + 13, n + 2})
        fields << QString::number(ball);
    return fields;
}

// The earlier half of the history, as a published file lists it.
QByteArray earlierDrawsText() {
    QByteArray text("Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\r\n");
    for (int i = Draws - 1; i >= 0; --i)
        text += drawFields(i).join(u',').toLatin1() + "\r\n";
    return text;
}

// A data file with the amounts set, 100 lines and the later half of the history saved as the
// program saves draws, made once and copied for each run.
QString dataFile(const QString& name) {
    return madeDataFileCopy(QStringLiteral("merge-made.DAT"), name, [](Database& db) {
        db.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                "SELECT 'Syndicate line ' || i, 1 + i % 37, 4 + i % 37, 6 + i % 37, 10 + i % 37, "
                "12 + i % 37, 13 + i % 37 FROM n"),
            {Lines - 1});
        SaveRoad road(db);
        for (int i = Draws; i < 2 * Draws; ++i) {
            const QStringList f = drawFields(i);
            saveDraw(road, QDate::fromString(f.at(0), Qt::ISODate),
                     {f.at(1).toLongLong(), f.at(2).toLongLong(), f.at(3).toLongLong(),
                      f.at(4).toLongLong(), f.at(5).toLongLong(), f.at(6).toLongLong()},
                     f.at(7).toLongLong(), false);
        }
    });
}

void mergeDraws(Database& db, const QByteArray& text) {
    QBuffer input;
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    db.beginWork();
    const ImportSurvey survey =
        surveyImport(readDrawsCsv(input, text.size(), {}), readDrawHistory(db), QDate(2030, 1, 1),
                     DrawDays::Both);
    if (survey.earlier.size() != size_t(Draws))
        qFatal("the survey found %d earlier draws", int(survey.earlier.size()));
    importDraws(db, survey.taken(), {});
    db.endWork();
}

qint64 single(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = prepare(db, sql);
    sqlite3_step(s);
    const qint64 value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

void mergeEarlierDraws(benchmark::State& state) {
    const QByteArray text = earlierDrawsText();
    qint64 winnings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        db.open(dataFile(QStringLiteral("MERGE.DAT")));
        state.ResumeTiming();
        mergeDraws(db, text);
        state.PauseTiming();
        winnings = single(db.handle(), "SELECT count(*) FROM Winnings");
        if (single(db.handle(),
                   "SELECT DrawDate = '1960-01-02' FROM Draws ORDER BY OrderKey LIMIT 1") != 1)
            state.SkipWithError("Draws is not in date order");
        db.close();
        state.ResumeTiming();
    }
    state.counters["winnings"] = double(winnings);
}

// The rows of one table as the merge left them, to be written again as they are.
struct Rows {
    int columns = 0;
    std::vector<QByteArray> values;
};

Rows rowsOf(sqlite3* db, const char* select) {
    Rows rows;
    sqlite3_stmt* s = prepare(db, select);
    rows.columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < rows.columns; ++c)
            rows.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
    }
    sqlite3_finalize(s);
    return rows;
}

void insert(sqlite3_stmt* s, const Rows& rows, int firstKey = 0) {
    int key = firstKey;
    for (size_t r = 0; r < rows.values.size(); r += size_t(rows.columns)) {
        int c = 0;
        if (firstKey != 0)
            sqlite3_bind_int(s, ++c, key++);
        for (int f = 0; f < rows.columns; ++f) {
            const QByteArray& v = rows.values[r + size_t(f)];
            sqlite3_bind_text(s, ++c, v.constData(), int(v.size()), SQLITE_STATIC);
        }
        run(s);
    }
}

void mergeRowsInSqlite(benchmark::State& state) {
    // The rows the merge adds, made before the clock runs: what SQLite is handed.
    Rows draws;
    Rows winnings;
    {
        Database db;
        db.open(dataFile(QStringLiteral("MERGE-ROWS.DAT")));
        const qint64 recordedWinnings = single(db.handle(), "SELECT max(OrderKey) FROM Winnings");
        mergeDraws(db, earlierDrawsText());
        draws = rowsOf(db.handle(), "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, "
                                    "Bonus FROM Draws ORDER BY OrderKey LIMIT 3000");
        const QByteArray added =
            "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, DrawnBall5, "
            "DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
            "Matches, Amount FROM Winnings WHERE OrderKey > " +
            QByteArray::number(recordedWinnings) + " ORDER BY OrderKey";
        winnings = rowsOf(db.handle(), added.constData());
        db.close();
        if (draws.values.size() != size_t(8 * Draws))
            qFatal("the merge left %d earlier draws", int(draws.values.size() / 8));
    }
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open(dataFile(QStringLiteral("MERGE-SQLITE.DAT")).toUtf8().constData(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Keys below the recorded draws' put the earlier draws first without moving a row.
        sqlite3_stmt* addDraw = prepare(db, "INSERT INTO Draws (OrderKey, DrawDate, Ball1, Ball2, "
                                            "Ball3, Ball4, Ball5, Ball6, Bonus) VALUES (?, ?, ?, "
                                            "?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* addWinning =
            prepare(db, "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                        "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, "
                        "Line4, Line5, Line6, LineName, Matches, Amount) VALUES (?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* drawCount =
            prepare(db, "UPDATE DrawGraph SET Occurences = Occurences + 1 WHERE OrderKey = ?");
        sqlite3_stmt* bonusCount =
            prepare(db, "UPDATE BonusGraph SET Occurences = Occurences + 1 WHERE OrderKey = ?");
        insert(addDraw, draws, -Draws);
        for (size_t r = 0; r < draws.values.size(); r += 8) {
            for (int c = 1; c <= 6; ++c) {
                sqlite3_bind_int(drawCount, 1, draws.values[r + size_t(c)].toInt());
                run(drawCount);
            }
            sqlite3_bind_int(bonusCount, 1, draws.values[r + 7].toInt());
            run(bonusCount);
        }
        insert(addWinning, winnings);
        for (sqlite3_stmt* s : {addDraw, addWinning, drawCount, bonusCount})
            sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["winnings"] = double(winnings.values.size() / size_t(winnings.columns));
}

} // namespace

BENCHMARK(mergeEarlierDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(mergeRowsInSqlite)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(mergeEarlierDraws, "merge-earlier-draws/3000", "mergeEarlierDraws",
               "mergeRowsInSqlite", 1.5)
