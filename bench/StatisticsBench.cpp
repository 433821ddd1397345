// Opening the Statistics window as the user does (the menu item, the figures computed, the window
// shown), against the least SQLite itself must do for the same figures: one prepared pass over
// Draws, over Lines and over Winnings, the figures counted in plain arrays and one map.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "app/MainWindow.h"
#include "statistics/StatisticsWindow.h"
#include "store/AppFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Both benchmarks take this one size, so their times are comparable.
constexpr DataSize largeFile{5000, 1000, 30000};

// Times the menu action and the event handling after it; closing the window again falls outside
// the clock.
void openStatistics(benchmark::State& state) {
    BenchApp app(largeFile);
    for (auto _ : state) {
        app.main()->mnuStatistics->trigger();
        settle();
        state.PauseTiming();
        app.main()->statisticsWindow()->close();
        // A deletion still queued by the close is carried out here, with the clock stopped, so
        // that it does not fall into the next iteration's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// What one line has won. The empty texts matter: any date compares greater than an empty lastWon,
// so the first win fills it.
struct LineFigures {
    std::int64_t wins = 0;
    std::int64_t won = 0;
    int bestRank = 0;
    std::string bestOn;
    std::string lastWon;
};

// Copies the column, because SQLite's own text lasts only until the statement is stepped, reset or
// finalized.
std::string textOf(sqlite3_stmt* s, int column) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
            std::size_t(sqlite3_column_bytes(s, column))};
}

// Ranks a win so that five with the bonus falls between five and six: a text starting " 5" gives
// 10, "5 and Bonus" gives 11 and " 6" gives 12. Text of another form ranks 0.
int rankOfMatches(const unsigned char* text) {
    if (std::strcmp(reinterpret_cast<const char*>(text), "5 and Bonus") == 0)
        return 11;
    return text[0] == ' ' ? (text[1] - '0') * 2 : 0;
}

void leastStatisticsInSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(
        AppFiles::inFolder(generatedDataFolder(largeFile)).DataPath.toUtf8().constData(), &db,
        SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* draws = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM Draws "
        "ORDER BY OrderKey",
        -1, &draws, nullptr);
    sqlite3_stmt* lines = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 FROM Lines ORDER BY "
                       "OrderKey",
                       -1, &lines, nullptr);
    sqlite3_stmt* winnings = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT DrawDate, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
                       "Matches, Amount FROM Winnings ORDER BY OrderKey",
                       -1, &winnings, nullptr);
    // The statements are prepared once, outside the loop; each iteration only steps and resets
    // them.
    for (auto _ : state) {
        std::vector<std::string> dates;
        std::vector<std::array<int, 7>> drawn;
        while (sqlite3_step(draws) == SQLITE_ROW) {
            dates.push_back(textOf(draws, 0));
            std::array<int, 7> balls{};
            // Columns 1 to 7 land in slots 0 to 6, so slot 6 is the bonus ball.
            for (int i = 0; i < 7; ++i)
                balls[i] = sqlite3_column_int(draws, i + 1);
            drawn.push_back(balls);
        }
        // Without the reset the next iteration would not start cleanly from the first row.
        sqlite3_reset(draws);
        const int count = int(drawn.size());
        // Indexed by the ball's own number, so the balls must lie within 0 to 49; slot 0 stays
        // unused for balls from 1.
        std::array<std::int64_t, 50> asMain{}, asBonus{}, last{}, recent10{}, recent50{},
            recent100{};
        std::vector<std::int64_t> together(50 * 50), lastTogether(50 * 50);
        for (int d = 0; d < count; ++d) {
            const auto& b = drawn[d];
            for (int i = 0; i < 6; ++i) {
                ++asMain[b[i]];
                last[b[i]] = d;
                // The comparison adds 0 or 1. With 5000 draws, those from index 4990 on count as
                // the last ten; with fewer than ten draws, all of them count.
                recent10[b[i]] += d >= count - 10;
                recent50[b[i]] += d >= count - 50;
                recent100[b[i]] += d >= count - 100;
                for (int j = i + 1; j < 6; ++j) {
                    // Balls 3 and 17 share slot 3 * 50 + 17 = 167. The same pair met as 17 and 3
                    // would go to slot 853, so the order within the row matters.
                    ++together[b[i] * 50 + b[j]];
                    lastTogether[b[i] * 50 + b[j]] = d;
                }
            }
            ++asBonus[b[6]];
            // The last appearance covers the bonus ball as well as the six main ones.
            last[b[6]] = d;
        }

        std::unordered_map<std::string, LineFigures> figures;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // The key is the name followed by one byte for each ball. The pass over Winnings
            // builds its key the same way, which is how a win finds its line.
            std::string key = textOf(lines, 0);
            for (int i = 1; i <= 6; ++i)
                key += char(sqlite3_column_int(lines, i));
            // The lookup alone creates the entry, so a line that never won still has its zero
            // figures.
            figures[key];
        }
        sqlite3_reset(lines);
        while (sqlite3_step(winnings) == SQLITE_ROW) {
            std::string key = textOf(winnings, 7);
            for (int i = 1; i <= 6; ++i)
                key += char(sqlite3_column_int(winnings, i));
            LineFigures& line = figures[key];
            ++line.wins;
            line.won += sqlite3_column_int64(winnings, 9);
            const int rank = rankOfMatches(sqlite3_column_text(winnings, 8));
            std::string date = textOf(winnings, 0);
            // At equal rank the earlier date is kept, compared as text. A win of rank 0 leaves
            // bestOn empty, as no text is less than the empty one.
            if (rank > line.bestRank || (rank == line.bestRank && date < line.bestOn)) {
                line.bestRank = rank;
                line.bestOn = date;
            }
            if (date > line.lastWon)
                line.lastWon = std::move(date);
        }
        sqlite3_reset(winnings);
        // Keeps the compiler from dropping counting whose results are not otherwise used.
        benchmark::DoNotOptimize(figures);
        benchmark::DoNotOptimize(asMain);
        benchmark::DoNotOptimize(asBonus);
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(recent10);
        benchmark::DoNotOptimize(recent50);
        benchmark::DoNotOptimize(recent100);
        benchmark::DoNotOptimize(together);
        benchmark::DoNotOptimize(lastTogether);
    }
    // The statements go before the connection: sqlite3_close refuses to close while one is still
    // open.
    sqlite3_finalize(winnings);
    sqlite3_finalize(lines);
    sqlite3_finalize(draws);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(openStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(leastStatisticsInSqlite)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(statistics, "statistics-window/5000", "openStatistics", "leastStatisticsInSqlite",
               1.5)
