// Entering the three list pages as the user does (the tab-entry routine lists the table, the page
// is painted), against the least work for the same list: one prepared scan, the row texts, a
// list widget shown and filled at once, then painted.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "app/MainWindow.h"
#include "common/ListRows.h"
#include "pagebase/Tab.h"
#include "store/AppFiles.h"
#include "widgets/ListBox.h"
#include "winnings/WinningsPage.h"

#include <QFile>
#include <QListWidget>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr DataSize largeFile{5000, 1000, 30000};

void enterPage(benchmark::State& state, const BenchApp& app, Tab tab) {
    for (auto _ : state) {
        // Leaving the page, with the Main tab's own entry and painting, is not entering it.
        state.PauseTiming();
        app.showTab(indexOf(Tab::Main));
        state.ResumeTiming();
        app.showTab(indexOf(tab));
    }
}

void enterPage(benchmark::State& state, Tab tab) {
    const BenchApp app(largeFile);
    enterPage(state, app, tab);
}

// The process's peak resident size since the peak was last reset, in KiB.
double peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return 0;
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

// The least work: the rows read once with a prepared statement, each made into its list text, and
// the texts put into a list widget in one go.
void leastListing(benchmark::State& state, const char* query,
                  const std::function<QString(sqlite3_stmt*)>& rowText) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(
        AppFiles::inFolder(generatedDataFolder(largeFile)).DataPath.toUtf8().constData(), &db,
        SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query, -1, &s, nullptr);
    QListWidget list;
    list.setUniformItemSizes(true);
    list.show();
    settle();
    for (auto _ : state) {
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

// Also how far entering the tab raises the process's peak, against the size of the rows' text.
void enterWinningsTab(benchmark::State& state) {
    const BenchApp app(largeFile);
    // The peak starts again from the present size, so making the data file does not hide it.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = peakResidentKiB();
    enterPage(state, app, Tab::Winnings);
    // Read before the texts are made below, which the page itself never makes all at once.
    state.counters["peakGrowthKiB"] = peakResidentKiB() - before;
    const ListBox* list = app.main()->winningsPage->lstWinnings;
    double textBytes = 0;
    for (int i = 0; i < list->count(); ++i)
        textBytes += double(list->rowText(i).size()) * sizeof(QChar);
    state.counters["rowTextKiB"] = textBytes / 1024;
}

void leastWinningsTab(benchmark::State& state) {
    Money total;
    leastListing(state,
                 "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, DrawnBall5, "
                 "DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, Amount, "
                 "LineName FROM Winnings ORDER BY OrderKey",
                 [&total](sqlite3_stmt* s) {
                     const Money amount = Money::fromUnits(sqlite3_column_int64(s, 14));
                     total += amount;
                     return winningsRow(dateColumn(s, 0), sixColumns(s, 1),
                                        sqlite3_column_int64(s, 7), sixColumns(s, 8), amount,
                                        textColumn(s, 15));
                 });
    benchmark::DoNotOptimize(formatCurrency(total));
}

void enterDrawsTab(benchmark::State& state) {
    enterPage(state, Tab::Draws);
}

void leastDrawsTab(benchmark::State& state) {
    leastListing(state,
                 "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM Draws "
                 "ORDER BY OrderKey",
                 [](sqlite3_stmt* s) {
                     return drawRow(dateColumn(s, 0), sixColumns(s, 1), sqlite3_column_int64(s, 7));
                 });
}

void enterSyndicateTab(benchmark::State& state) {
    enterPage(state, Tab::Syndicate);
}

void leastSyndicateTab(benchmark::State& state) {
    leastListing(
        state, "SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Lines ORDER BY OrderKey",
        [](sqlite3_stmt* s) { return lineRow(sixColumns(s, 1), textColumn(s, 0)); });
}

} // namespace

BENCHMARK(enterWinningsTab)->Unit(benchmark::kMillisecond);
BENCHMARK(leastWinningsTab)->Unit(benchmark::kMillisecond);
BENCHMARK(enterDrawsTab)->Unit(benchmark::kMillisecond);
BENCHMARK(leastDrawsTab)->Unit(benchmark::kMillisecond);
BENCHMARK(enterSyndicateTab)->Unit(benchmark::kMillisecond);
BENCHMARK(leastSyndicateTab)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(winnings, "enter-winnings-tab/30000", "enterWinningsTab", "leastWinningsTab", 1.5)
DRAWKEEP_RATIO(draws, "enter-draws-tab/5000", "enterDrawsTab", "leastDrawsTab", 1.5)
DRAWKEEP_RATIO(syndicate, "enter-syndicate-tab/1000", "enterSyndicateTab", "leastSyndicateTab", 1.5)
