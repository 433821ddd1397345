// Saving a draw and modifying one through the Draws page's own handlers, against the least
// SQLite itself must do for the same rows in one transaction with prepared statements: the
// 1,000 Winnings rows of a syndicate whose every line wins and the count rows, with the new
// Draws row for a save, and for a modification the delete of the draw's old rows and the update
// of its Draws row.
#include "BenchRatios.h"
#include "MadeDataFile.h"
#include "RawSqlite.h"
#include "common/Ball.h"
#include "draws/DrawsPage.h"
#include "pagebase/AppContext.h"
#include "pagebase/CommittingDialogs.h"
#include "platform/Dialogs.h"
#include "store/Database.h"
#include "support/ScriptedServices.h"
#include "widgets/ClickableLabel.h"
#include "widgets/ListBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Lines = 1000;
// The draw saved, and the one modified: every line holds 04, 09 and 17.
const std::vector<int> drawBalls{4, 9, 17, 22, 30, 45};
constexpr int drawBonus = 11;

class Answers : public Dialogs {
public:
    void notice(const QString&) override {}
    bool confirm(const QString&, DefaultAnswer) override { return true; }
    void error(const QString& text) override { qFatal("%s", qPrintable(text)); }
    int choose(const QString& text, const QStringList&, int) override {
        qFatal("%s", qPrintable(text));
    }
};

// A data file of draws draws, the last computed ones with the winnings of 1,000 lines, made once
// per size and copied for each case. The draws run twice a week up to 5 June 1999.
QString dataFile(const QString& name, int draws, int computed) {
    return madeDataFileCopy(
        QStringLiteral("made-%1-%2.DAT").arg(draws).arg(computed), name,
        [draws, computed](Database& db) {
            QDate date(1999, 6, 5);
            QList<QDate> dates;
            for (int i = 0; i < draws; ++i) {
                dates.prepend(date);
                date = date.addDays(date.dayOfWeek() == Qt::Saturday ? -3 : -4);
            }
            for (int i = 0; i < draws; ++i) {
                const bool last = i == draws - 1;
                db.execute(
                    QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                   "Ball5, Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {dates.at(i), last ? 4 : 1 + i % 7, last ? 9 : 10 + i % 7,
                     last ? 17 : 20 + i % 7, 22, 30, 45, 11});
            }
            db.execute(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                    "SELECT 'Syndicate line ' || i, 4, 9, 17, 23 + i % 4, 31 + i % 5, 40 + i % 9 "
                    "FROM n"),
                {Lines});
            db.execute(
                QStringLiteral(
                    "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                    "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, "
                    "Line5, Line6, LineName, Matches, Amount) SELECT d.DrawDate, d.Ball1, "
                    "d.Ball2, d.Ball3, d.Ball4, d.Ball5, d.Ball6, d.Bonus, l.Ball1, l.Ball2, "
                    "l.Ball3, l.Ball4, l.Ball5, l.Ball6, l.Name, ' 3', 100000 FROM (SELECT * "
                    "FROM Draws ORDER BY OrderKey DESC LIMIT ?) d, Lines l ORDER BY d.OrderKey, "
                    "l.OrderKey"),
                {computed});
            db.execute(QStringLiteral(
                "UPDATE DrawGraph SET Occurences = (SELECT count(*) FROM Draws WHERE Number IN "
                "(Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))"));
            db.execute(QStringLiteral(
                "UPDATE BonusGraph SET Occurences = (SELECT count(*) FROM Draws WHERE Number = "
                "Bonus)"));
        });
}

// The Draws page alone on a data file, with boxes that answer OK and Yes and commit first, as
// the program's do. Its requests to enter a page go nowhere: entering is the listing path.
struct PageOnFile {
    explicit PageOnFile(const QString& path)
        : dialogs(answers), services{dialogs, printer, help,  clock,
                                     random,  pointer, files, printDialog},
          context{services, AppFiles::inFolder(QFileInfo(path).absolutePath()), {}, false} {
        dialogs.attach(context.AppDatabase);
        context.AppDatabase.open(path);
        page = std::make_unique<DrawsPage>(context, [] { return DrawDays::Both; });
        page->show();
    }

    Answers answers;
    CommittingDialogs dialogs;
    ScriptedPrinter printer;
    ScriptedHelp help;
    FixedClock clock; // 7 June 1999
    ScriptedRandom random;
    RecordingPointer pointer;
    ScriptedFileDialogs files;
    ScriptedPrintDialog printDialog;
    Services services;
    AppContext context;
    std::unique_ptr<DrawsPage> page;
};

qint64 single(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = prepare(db, sql);
    sqlite3_step(s);
    const qint64 value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

// The rows the draw's winnings are, made before the clock runs: what SQLite is handed.
struct WinningsRow {
    std::vector<int> line;
    QByteArray name;
};

std::vector<WinningsRow> winningsRows(sqlite3* db) {
    std::vector<WinningsRow> rows;
    sqlite3_stmt* s = prepare(
        db, "SELECT Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Name FROM Lines ORDER BY OrderKey");
    while (sqlite3_step(s) == SQLITE_ROW) {
        WinningsRow row;
        for (int c = 0; c < 6; ++c)
            row.line.push_back(sqlite3_column_int(s, c));
        row.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 6));
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    return rows;
}

// The least SQLite work for a draw's winnings and counts.
class SqliteDraw {
public:
    explicit SqliteDraw(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        rows_ = winningsRows(db_);
        insert_ = prepare(db_, "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, "
                               "DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, "
                               "Line1, Line2, Line3, Line4, Line5, Line6, LineName, Matches, "
                               "Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?)");
        drawCount_ = prepare(db_, "UPDATE DrawGraph SET Occurences = Occurences + ? "
                                  "WHERE OrderKey = ?");
        bonusCount_ = prepare(db_, "UPDATE BonusGraph SET Occurences = Occurences + ? "
                                   "WHERE OrderKey = ?");
        deleteOld_ = prepare(db_, "DELETE FROM Winnings WHERE DrawDate = ?");
        updateDraw_ = prepare(db_, "UPDATE Draws SET Ball1 = ?, Ball2 = ?, Ball3 = ?, "
                                   "Ball4 = ?, Ball5 = ?, Ball6 = ?, Bonus = ? WHERE OrderKey = ?");
        addDraw_ = prepare(db_, "INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                "Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    }
    ~SqliteDraw() {
        for (sqlite3_stmt* s :
             {insert_, drawCount_, bonusCount_, deleteOld_, updateDraw_, addDraw_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    sqlite3* db() const { return db_; }

    void begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
    void commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
    void deleteRowsOf(const char* isoDate) {
        sqlite3_bind_text(deleteOld_, 1, isoDate, -1, SQLITE_STATIC);
        run(deleteOld_);
    }
    void insertRows(const char* isoDate) {
        for (const WinningsRow& row : rows_) {
            sqlite3_bind_text(insert_, 1, isoDate, -1, SQLITE_STATIC);
            for (int c = 0; c < 6; ++c)
                sqlite3_bind_int(insert_, 2 + c, drawBalls[c]);
            sqlite3_bind_int(insert_, 8, drawBonus);
            for (int c = 0; c < 6; ++c)
                sqlite3_bind_int(insert_, 9 + c, row.line[c]);
            sqlite3_bind_text(insert_, 15, row.name.constData(), int(row.name.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert_, 16, " 3", 2, SQLITE_STATIC);
            sqlite3_bind_int64(insert_, 17, 100000);
            run(insert_);
        }
    }
    // The count rows lie in Number order, so Number n is the n-th row.
    void count(int change) {
        for (int ball : drawBalls) {
            sqlite3_bind_int(drawCount_, 1, change);
            sqlite3_bind_int(drawCount_, 2, ball);
            run(drawCount_);
        }
        sqlite3_bind_int(bonusCount_, 1, change);
        sqlite3_bind_int(bonusCount_, 2, drawBonus);
        run(bonusCount_);
    }
    void addDraw(const char* isoDate) {
        sqlite3_bind_text(addDraw_, 1, isoDate, -1, SQLITE_STATIC);
        for (int c = 0; c < 6; ++c)
            sqlite3_bind_int(addDraw_, 2 + c, drawBalls[c]);
        sqlite3_bind_int(addDraw_, 8, drawBonus);
        run(addDraw_);
    }
    void updateDraw(qint64 orderKey) {
        for (int c = 0; c < 6; ++c)
            sqlite3_bind_int(updateDraw_, 1 + c, drawBalls[c]);
        sqlite3_bind_int(updateDraw_, 7, drawBonus);
        sqlite3_bind_int64(updateDraw_, 8, orderKey);
        run(updateDraw_);
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<WinningsRow> rows_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* drawCount_ = nullptr;
    sqlite3_stmt* bonusCount_ = nullptr;
    sqlite3_stmt* deleteOld_ = nullptr;
    sqlite3_stmt* updateDraw_ = nullptr;
    sqlite3_stmt* addDraw_ = nullptr;
};

// Takes the saved draw off the file again, with its winnings and counts, so each save starts
// from the same file.
void unsave(sqlite3* db, qint64 lastDraw, qint64 lastWinning) {
    const QByteArray sql =
        QStringLiteral("BEGIN; DELETE FROM Draws WHERE OrderKey > %1; DELETE FROM "
                       "Winnings WHERE OrderKey > %2; UPDATE DrawGraph SET Occurences = "
                       "Occurences - 1 WHERE Number IN (4, 9, 17, 22, 30, 45); UPDATE "
                       "BonusGraph SET Occurences = Occurences - 1 WHERE Number = 11; "
                       "COMMIT")
            .arg(lastDraw)
            .arg(lastWinning)
            .toUtf8();
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

void saveDraw(benchmark::State& state) {
    const int computed = int(state.range(0));
    PageOnFile on(dataFile(QStringLiteral("SAVE.DAT"), std::max(30, computed), computed));
    DrawsPage& page = *on.page;
    SqliteDraw check(on.context.AppDatabase.path());
    const qint64 lastDraw = single(check.db(), "SELECT max(OrderKey) FROM Draws");
    const qint64 lastWinning = single(check.db(), "SELECT max(OrderKey) FROM Winnings");
    for (auto _ : state) {
        state.PauseTiming();
        // Through the program's own connection, as the least-work case undoes through its own:
        // a write from another connection would empty the program's page cache, which no save
        // of a user's meets.
        unsave(on.context.AppDatabase.handle(), lastDraw, lastWinning);
        page.enter();
        page.cmdAddDraw->click();
        page.cboDate->setCurrentIndex(0);
        for (int ball : {30, 4, 17, 45, 9, 22, 11})
            Q_EMIT page.lblDrawnBall[ball - 1]->clicked();
        state.ResumeTiming();
        page.cmdSaveDraw->click();
    }
    if (single(check.db(), "SELECT count(*) FROM Winnings") != (computed + 1) * Lines)
        state.SkipWithError("the draw's winnings were not all written");
}

void saveDrawRowsInSqlite(benchmark::State& state) {
    const int computed = int(state.range(0));
    SqliteDraw sqlite(
        dataFile(QStringLiteral("SAVE-SQLITE.DAT"), std::max(30, computed), computed));
    const qint64 lastDraw = single(sqlite.db(), "SELECT max(OrderKey) FROM Draws");
    const qint64 lastWinning = single(sqlite.db(), "SELECT max(OrderKey) FROM Winnings");
    for (auto _ : state) {
        state.PauseTiming();
        unsave(sqlite.db(), lastDraw, lastWinning);
        state.ResumeTiming();
        sqlite.begin();
        sqlite.addDraw("1999-06-09");
        sqlite.insertRows("1999-06-09");
        sqlite.count(1);
        sqlite.commit();
    }
}

// The last of 5,000 draws loaded from the list and stored again unchanged: its counts down and
// up, its Draws row rewritten, its 1,000 winnings rows replaced.
void modifyDraw(benchmark::State& state) {
    PageOnFile on(dataFile(QStringLiteral("MODIFY.DAT"), int(state.range(0)), int(state.range(1))));
    DrawsPage& page = *on.page;
    ListBox* list = page.lstDraws;
    for (auto _ : state) {
        state.PauseTiming();
        page.enter();
        list->setCurrentRow(list->count() - 1);
        Q_EMIT list->rowChosen();
        state.ResumeTiming();
        page.cmdModifyDraw->click();
    }
    SqliteDraw check(on.context.AppDatabase.path());
    if (single(check.db(), "SELECT count(*) FROM Winnings WHERE DrawDate = '1999-06-05'") != Lines)
        state.SkipWithError("the draw's winnings were not all written");
}

void modifyDrawRowsInSqlite(benchmark::State& state) {
    SqliteDraw sqlite(
        dataFile(QStringLiteral("MODIFY-SQLITE.DAT"), int(state.range(0)), int(state.range(1))));
    const qint64 lastDraw = single(sqlite.db(), "SELECT max(OrderKey) FROM Draws");
    for (auto _ : state) {
        sqlite.begin();
        sqlite.count(-1);
        sqlite.updateDraw(lastDraw);
        sqlite.count(1);
        sqlite.deleteRowsOf("1999-06-05");
        sqlite.insertRows("1999-06-05");
        sqlite.commit();
    }
}

} // namespace

// Saving after 0, 30 or 300 draws whose winnings were computed (none, 30,000 and 300,000
// earlier winnings rows): the draw's old rows are looked for among all the winnings the file
// holds.
BENCHMARK(saveDraw)
    ->ArgName("computedDraws")
    ->Arg(0)
    ->Arg(30)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(saveDrawRowsInSqlite)
    ->ArgName("computedDraws")
    ->Arg(0)
    ->Arg(30)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(modifyDraw)
    ->ArgNames({"draws", "computedDraws"})
    ->Args({5000, 30})
    ->Args({5000, 300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(modifyDrawRowsInSqlite)
    ->ArgNames({"draws", "computedDraws"})
    ->Args({5000, 30})
    ->Args({5000, 300})
    ->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(save30k, "save-draw/1000/30000", "saveDraw/computedDraws:30",
               "saveDrawRowsInSqlite/computedDraws:30", 1.2)
DRAWKEEP_RATIO(save300k, "save-draw/1000/300000", "saveDraw/computedDraws:300",
               "saveDrawRowsInSqlite/computedDraws:300", 1.2)
DRAWKEEP_RATIO(modify30k, "modify-draw/1000/5000/30000", "modifyDraw/draws:5000/computedDraws:30",
               "modifyDrawRowsInSqlite/draws:5000/computedDraws:30", 1.2)
DRAWKEEP_RATIO(modify300k, "modify-draw/1000/5000/300000",
               "modifyDraw/draws:5000/computedDraws:300",
               "modifyDrawRowsInSqlite/draws:5000/computedDraws:300", 1.2)
