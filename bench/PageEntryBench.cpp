// Entering the three list pages as the user does (the tab-entry routine lists the table, the page
// is painted), against the least work for the same list: one prepared scan, the row texts, a
// list widget shown and filled at once, then painted. Entering the Winnings tab again with
// nothing changed, against showing a made list again. The heap's peak over the four tabs at the
// largest size, against the least memory for the same values.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "PeakHeap.h"
#include "app/MainWindow.h"
#include "common/ListRows.h"
#include "pagebase/Tab.h"
#include "store/AppFiles.h"
#include "widgets/ListBox.h"
#include "winnings/WinningsPage.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QTabWidget>
#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

namespace {

// The three sizes: winnings rows 3,000 to 300,000 and draws 500 to 50,000.
constexpr DataSize smallFile{500, 1000, 3000};
constexpr DataSize largeFile{5000, 1000, 30000};
constexpr DataSize largestFile{50000, 1000, 300000};

DataSize withWinnings(qint64 winnings) {
    for (const DataSize size : {smallFile, largeFile, largestFile}) {
        if (size.winnings == winnings)
            return size;
    }
    qFatal("no data file of %lld winnings", winnings);
}

DataSize withDraws(qint64 draws) {
    for (const DataSize size : {smallFile, largeFile, largestFile}) {
        if (size.draws == draws)
            return size;
    }
    qFatal("no data file of %lld draws", draws);
}

// A commit by another program, which changes no row a page lists: the page must read its table
// again, from a page cache the commit has emptied.
void touchFromAnotherProgram(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    // A value written as it was is no write to the engine: this one goes and comes back.
    if (sqlite3_exec(db,
                     "BEGIN; UPDATE Options SET Draws = Draws + 1; UPDATE Options SET Draws = "
                     "Draws - 1; COMMIT",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("another program's commit failed: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

// Entering the page from the Main tab; each time the first since the file changed, or, again,
// with nothing changed since the last entry.
void enterPage(benchmark::State& state, const BenchApp& app, Tab tab, bool changed) {
    for (auto _ : state) {
        // Leaving the page, with the Main tab's own entry and painting, is not entering it.
        state.PauseTiming();
        app.showTab(indexOf(Tab::Main));
        if (changed)
            touchFromAnotherProgram(app.dataPath());
        state.ResumeTiming();
        app.showTab(indexOf(tab));
    }
}

SixNumbers sixColumns(sqlite3_stmt* s, int first) {
    SixNumbers six{};
    for (int i = 0; i < 6; ++i)
        six[i] = sqlite3_column_int64(s, first + i);
    return six;
}

QString textColumn(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

QDate dateColumn(sqlite3_stmt* s, int column) {
    return QDate::fromString(textColumn(s, column), Qt::ISODate);
}

// The least work: the rows read once with a prepared statement after the same commit by another
// program, each made into its list text, and the texts put into a list widget in one go.
void leastListing(benchmark::State& state, DataSize size, const char* query,
                  const std::function<QString(sqlite3_stmt*)>& rowText) {
    const QString path = AppFiles::inFolder(generatedDataCopy(size)).DataPath;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query, -1, &s, nullptr);
    QListWidget list;
    list.setUniformItemSizes(true);
    list.show();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        touchFromAnotherProgram(path);
        state.ResumeTiming();
        QStringList rows;
        while (sqlite3_step(s) == SQLITE_ROW)
            rows << rowText(s);
        sqlite3_reset(s);
        list.clear();
        list.addItems(rows);
        settle();
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

const char* const winningsQuery =
    "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, "
    "DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, Amount, LineName FROM Winnings ORDER "
    "BY OrderKey";

QString winningsRowOf(sqlite3_stmt* s, Money& total) {
    const Money amount = Money::fromUnits(sqlite3_column_int64(s, 14));
    total += amount;
    return winningsRow(dateColumn(s, 0), sixColumns(s, 1), sqlite3_column_int64(s, 7),
                       sixColumns(s, 8), amount, textColumn(s, 15));
}

void enterWinningsTab(benchmark::State& state) {
    const BenchApp app(withWinnings(state.range(0)));
    enterPage(state, app, Tab::Winnings, true);
}

void leastWinningsTab(benchmark::State& state) {
    Money total;
    leastListing(state, withWinnings(state.range(0)), winningsQuery,
                 [&total](sqlite3_stmt* s) { return winningsRowOf(s, total); });
    benchmark::DoNotOptimize(formatCurrency(total));
}

// Back to the Winnings tab with nothing changed since it was last shown.
void enterWinningsTabAgain(benchmark::State& state) {
    const BenchApp app(withWinnings(state.range(0)));
    app.showTab(indexOf(Tab::Winnings));
    enterPage(state, app, Tab::Winnings, false);
}

// The least work for showing a list again that nothing has changed: its page shown again, the
// rows already made, and painted.
void leastWinningsTabAgain(benchmark::State& state) {
    const QString path =
        AppFiles::inFolder(generatedDataCopy(withWinnings(state.range(0)))).DataPath;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, winningsQuery, -1, &s, nullptr);
    Money total;
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows << winningsRowOf(s, total);
    sqlite3_finalize(s);
    sqlite3_close(db);
    QTabWidget tabs;
    auto* other = new QWidget;
    auto* list = new QListWidget;
    list->setUniformItemSizes(true);
    list->addItems(rows);
    tabs.addTab(other, QStringLiteral("Main"));
    tabs.addTab(list, QStringLiteral("Winnings"));
    tabs.show();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        tabs.setCurrentIndex(0);
        settle();
        state.ResumeTiming();
        list->clearSelection();
        tabs.setCurrentIndex(1);
        settle();
    }
    benchmark::DoNotOptimize(formatCurrency(total));
}

void enterDrawsTab(benchmark::State& state) {
    const BenchApp app(withDraws(state.range(0)));
    enterPage(state, app, Tab::Draws, true);
}

void leastDrawsTab(benchmark::State& state) {
    leastListing(state, withDraws(state.range(0)),
                 "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM Draws "
                 "ORDER BY OrderKey",
                 [](sqlite3_stmt* s) {
                     return drawRow(dateColumn(s, 0), sixColumns(s, 1), sqlite3_column_int64(s, 7));
                 });
}

void enterSyndicateTab(benchmark::State& state) {
    const BenchApp app(largeFile);
    enterPage(state, app, Tab::Syndicate, true);
}

void leastSyndicateTab(benchmark::State& state) {
    leastListing(
        state, largeFile,
        "SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Lines ORDER BY OrderKey",
        [](sqlite3_stmt* s) { return lineRow(sixColumns(s, 1), textColumn(s, 0)); });
}

// How far a run over the four tabs raises the heap's peak above what the program held with its
// Main tab shown.
void fourTabsPeakHeap(benchmark::State& state) {
    const BenchApp app(withWinnings(state.range(0)));
    app.showTab(indexOf(Tab::Main));
    for (auto _ : state) {
        const long long before = peakheap::inUse();
        peakheap::restart();
        for (const Tab tab : {Tab::Draws, Tab::Syndicate, Tab::Winnings, Tab::Analysis})
            app.showTab(indexOf(tab));
        state.counters["peakHeapKiB"] = double(peakheap::peak() - before) / 1024;
    }
}

// The least memory for the same values and screens: each row in a packed record (ball numbers
// as bytes, dates as day numbers, each distinct name once in one block), three list views that
// make a row's text only to paint it, the engine's page cache of its own connection.
struct Names {
    QByteArray block;
    std::vector<quint32> starts{0};
    QHash<QByteArray, quint32> known;
    quint32 add(const char* text) {
        const QByteArray name(text);
        const auto it = known.constFind(name);
        if (it != known.cend())
            return *it;
        block += name;
        starts.push_back(quint32(block.size()));
        return known[name] = quint32(starts.size() - 2);
    }
    QString at(quint32 i) const {
        return QString::fromUtf8(block.constData() + starts[i], starts[i + 1] - starts[i]);
    }
};

struct LeastDraw {
    qint32 day;
    quint8 balls[7];
};
struct LeastLine {
    quint32 name;
    quint8 balls[6];
};
struct LeastWinning {
    qint64 amount;
    qint32 day;
    quint32 name;
    quint8 balls[13];
};

SixNumbers sixOf(const quint8* balls) {
    SixNumbers six{};
    for (int i = 0; i < 6; ++i)
        six[i] = balls[i];
    return six;
}

class LeastRows : public QAbstractListModel {
public:
    LeastRows(qsizetype rows, std::function<QString(int)> text)
        : rows_(rows), text_(std::move(text)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(text_(index.row())) : QVariant();
    }

private:
    qsizetype rows_;
    std::function<QString(int)> text_;
};

void leastFourTabsPeakHeap(benchmark::State& state) {
    const QString path =
        AppFiles::inFolder(generatedDataCopy(withWinnings(state.range(0)))).DataPath;
    for (auto _ : state) {
        // The window with its Main tab shown, as the program's is before the run.
        QTabWidget tabs;
        tabs.resize(640, 480);
        tabs.addTab(new QWidget, QStringLiteral("Main"));
        std::array<QListView*, 3> lists{};
        for (int i = 0; i < 3; ++i) {
            lists[std::size_t(i)] = new QListView;
            lists[std::size_t(i)]->setUniformItemSizes(true);
            tabs.addTab(lists[std::size_t(i)], QString::number(i));
        }
        tabs.addTab(new QWidget, QStringLiteral("Analysis"));
        tabs.show();
        settle();

        const long long before = peakheap::inUse();
        peakheap::restart();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const auto count = [db](const char* sql) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
            sqlite3_step(s);
            const qint64 rows = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            return rows;
        };
        const auto day = [](sqlite3_stmt* s, int column) {
            return qint32(QDate::fromString(textColumn(s, column), Qt::ISODate).toJulianDay());
        };
        const auto show = [&](int tab, LeastRows* rows) {
            QListView* list = lists[std::size_t(tab - 1)];
            rows->setParent(list);
            list->setModel(rows);
            tabs.setCurrentIndex(tab);
            settle();
        };

        std::vector<LeastDraw> draws;
        draws.reserve(std::size_t(count("SELECT count(*) FROM Draws")));
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus "
                           "FROM Draws ORDER BY OrderKey",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            LeastDraw draw{day(s, 0), {}};
            for (int i = 0; i < 7; ++i)
                draw.balls[i] = quint8(sqlite3_column_int(s, 1 + i));
            draws.push_back(draw);
        }
        sqlite3_finalize(s);
        show(1, new LeastRows(qsizetype(draws.size()), [&](int r) {
                 const LeastDraw& d = draws[std::size_t(r)];
                 return drawRow(QDate::fromJulianDay(d.day), sixOf(d.balls), d.balls[6]);
             }));

        Names lineNames;
        std::vector<LeastLine> lines;
        lines.reserve(std::size_t(count("SELECT count(*) FROM Lines")));
        sqlite3_prepare_v2(db,
                           "SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Lines "
                           "ORDER BY OrderKey",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            LeastLine line{lineNames.add(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                           {}};
            for (int i = 0; i < 6; ++i)
                line.balls[i] = quint8(sqlite3_column_int(s, 1 + i));
            lines.push_back(line);
        }
        sqlite3_finalize(s);
        show(2, new LeastRows(qsizetype(lines.size()), [&](int r) {
                 const LeastLine& l = lines[std::size_t(r)];
                 return lineRow(sixOf(l.balls), lineNames.at(l.name));
             }));

        Names winningNames;
        std::vector<LeastWinning> winnings;
        winnings.reserve(std::size_t(count("SELECT count(*) FROM Winnings")));
        Money total;
        sqlite3_prepare_v2(db, winningsQuery, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            LeastWinning row{
                sqlite3_column_int64(s, 14),
                day(s, 0),
                winningNames.add(reinterpret_cast<const char*>(sqlite3_column_text(s, 15))),
                {}};
            for (int i = 0; i < 13; ++i)
                row.balls[i] = quint8(sqlite3_column_int(s, 1 + i));
            total += Money::fromUnits(row.amount);
            winnings.push_back(row);
        }
        sqlite3_finalize(s);
        show(3, new LeastRows(qsizetype(winnings.size()), [&](int r) {
                 const LeastWinning& w = winnings[std::size_t(r)];
                 return winningsRow(QDate::fromJulianDay(w.day), sixOf(w.balls), w.balls[6],
                                    sixOf(w.balls + 7), Money::fromUnits(w.amount),
                                    winningNames.at(w.name));
             }));
        benchmark::DoNotOptimize(formatCurrency(total));
        tabs.setCurrentIndex(4);
        settle();
        state.counters["peakHeapKiB"] = double(peakheap::peak() - before) / 1024;
        sqlite3_close(db);
    }
}

} // namespace

BENCHMARK(enterWinningsTab)->Arg(3000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(leastWinningsTab)->Arg(3000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(enterWinningsTabAgain)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(leastWinningsTabAgain)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(enterDrawsTab)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(leastDrawsTab)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(enterSyndicateTab)->Unit(benchmark::kMillisecond);
BENCHMARK(leastSyndicateTab)->Unit(benchmark::kMillisecond);
BENCHMARK(fourTabsPeakHeap)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(leastFourTabsPeakHeap)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(winnings3k, "enter-winnings-tab/3000", "enterWinningsTab/3000",
               "leastWinningsTab/3000", 1.2)
DRAWKEEP_RATIO(winnings30k, "enter-winnings-tab/30000", "enterWinningsTab/30000",
               "leastWinningsTab/30000", 1.2)
DRAWKEEP_RATIO(winnings300k, "enter-winnings-tab/300000", "enterWinningsTab/300000",
               "leastWinningsTab/300000", 1.2)
DRAWKEEP_RATIO(winningsAgain, "enter-winnings-tab-again/30000", "enterWinningsTabAgain/30000",
               "leastWinningsTabAgain/30000", 1.2)
DRAWKEEP_RATIO(draws500, "enter-draws-tab/500", "enterDrawsTab/500", "leastDrawsTab/500", 1.2)
DRAWKEEP_RATIO(draws5k, "enter-draws-tab/5000", "enterDrawsTab/5000", "leastDrawsTab/5000", 1.2)
DRAWKEEP_RATIO(draws50k, "enter-draws-tab/50000", "enterDrawsTab/50000", "leastDrawsTab/50000", 1.2)
DRAWKEEP_RATIO(syndicate, "enter-syndicate-tab/1000", "enterSyndicateTab", "leastSyndicateTab", 1.2)
DRAWKEEP_COUNTER_RATIO(fourTabsHeap, "four-tabs-peak-heap/300000",
                       "fourTabsPeakHeap/300000/iterations:1",
                       "leastFourTabsPeakHeap/300000/iterations:1", "peakHeapKiB", 1.2)
