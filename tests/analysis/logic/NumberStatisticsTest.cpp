#include "analysis/logic/NumberStatistics.h"

#include "analysis/logic/DrawHistory.h"
#include "statistics/StatisticsData.h"
#include "store/Database.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

NumberTable figuresOf(const DataFolder& folder) {
    Database db;
    db.open(folder.dataPath());
    return numberStatistics(readDrawHistory(db));
}

const NumberFigures& of(const NumberTable& table, int number) {
    return table[std::size_t(number - 1)];
}

} // namespace

// The figures of each number, from the draws alone.
class NumberStatisticsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryDrawInTableOrder() {
        DataFolder folder;
        storeDraw(folder, QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7);
        storeDraw(folder, QDate(1999, 6, 9), {1, 2, 3, 4, 5, 6}, 49);
        Database db;
        db.open(folder.dataPath());
        const std::vector<DrawnRow> draws = readDrawHistory(db);
        QCOMPARE(draws.size(), std::size_t(2));
        QCOMPARE(draws[0], (DrawnRow{QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7}));
        QCOMPARE(draws[1], (DrawnRow{QDate(1999, 6, 9), {1, 2, 3, 4, 5, 6}, 49}));
    }

    // Main and bonus are counted apart; the last draw and the draws since count either way.
    void countsMainBonusAndTheLastDraw() {
        DataFolder folder;
        storeDraw(folder, drawDay(0), {3, 11, 19, 27, 38, 45}, 7);
        storeDraw(folder, drawDay(1), {1, 3, 5, 7, 9, 11}, 2);
        storeDraw(folder, drawDay(2), {2, 4, 6, 8, 10, 12}, 45);
        const NumberTable table = figuresOf(folder);

        QCOMPARE(of(table, 3).asMain, 2);
        QCOMPARE(of(table, 3).asBonus, 0);
        QCOMPARE(of(table, 3).lastDrawn, drawDay(1));
        QCOMPARE(of(table, 3).drawsSince, 1);
        // Main once, bonus once: the bonus of the latest draw is its last.
        QCOMPARE(of(table, 45).asMain, 1);
        QCOMPARE(of(table, 45).asBonus, 1);
        QCOMPARE(of(table, 45).lastDrawn, drawDay(2));
        QCOMPARE(of(table, 45).drawsSince, 0);
        // Drawn as the bonus first and as a main number after.
        QCOMPARE(of(table, 7).asMain, 1);
        QCOMPARE(of(table, 7).asBonus, 1);
        QCOMPARE(of(table, 7).lastDrawn, drawDay(1));
        QCOMPARE(of(table, 2).lastDrawn, drawDay(2));
        QCOMPARE(of(table, 27).drawsSince, 2);
    }

    // A number never drawn has no date and has waited through every draw.
    void aNumberNeverDrawn() {
        DataFolder folder;
        storeDraw(folder, drawDay(0), {3, 11, 19, 27, 38, 45}, 7);
        storeDraw(folder, drawDay(1), {1, 3, 5, 7, 9, 11}, 2);
        const NumberTable table = figuresOf(folder);
        const NumberFigures& never = of(table, 49);
        QCOMPARE(never.asMain, 0);
        QCOMPARE(never.asBonus, 0);
        QVERIFY(!never.lastDrawn.isValid());
        QCOMPARE(never.drawsSince, 2);
        QCOMPARE(never.inRecent, (std::array<qint64, 3>{0, 0, 0}));
        const NumberTable none = numberStatistics({});
        QCOMPARE(of(none, 1).drawsSince, 0);
    }

    // A new draw adds one to the wait of every number it does not hold and ends the wait of
    // those it does, the bonus among them.
    void theOverdueCountAfterANewDraw() {
        DataFolder folder;
        storeDraw(folder, drawDay(0), {3, 11, 19, 27, 38, 45}, 7);
        storeDraw(folder, drawDay(1), {1, 3, 5, 7, 9, 11}, 2);
        const NumberTable before = figuresOf(folder);
        storeDraw(folder, drawDay(2), {5, 19, 20, 30, 40, 48}, 27);
        const NumberTable after = figuresOf(folder);
        for (int number = 1; number <= 49; ++number) {
            const bool drawn = QList<int>{5, 19, 20, 30, 40, 48, 27}.contains(number);
            QCOMPARE(of(after, number).drawsSince, drawn ? 0 : of(before, number).drawsSince + 1);
        }
        QCOMPARE(of(after, 27).lastDrawn, drawDay(2));
        QCOMPARE(of(after, 49).drawsSince, 3);
    }

    // Hot and cold: times as a main number among the latest 10, 50 and 100 draws.
    void countsTheLatestDraws_data() {
        QTest::addColumn<int>("draws");
        QTest::addColumn<QList<qint64>>("recent");
        // Number 1 is in every third draw, from the first; number 2 only as the bonus.
        QTest::newRow("fewer than ten") << 5 << QList<qint64>{2, 2, 2};
        QTest::newRow("ten") << 10 << QList<qint64>{4, 4, 4};
        QTest::newRow("eleven") << 11 << QList<qint64>{3, 4, 4};
        QTest::newRow("a hundred and one") << 101 << QList<qint64>{3, 17, 33};
        QTest::newRow("a hundred and three") << 103 << QList<qint64>{4, 17, 34};
    }
    void countsTheLatestDraws() {
        QFETCH(int, draws);
        QFETCH(QList<qint64>, recent);
        std::vector<DrawnRow> rows;
        for (int i = 0; i < draws; ++i) {
            DrawnRow row{drawDay(i), {10, 11, 12, 13, 14, 15}, 2};
            if (i % 3 == 0)
                row.balls[0] = 1;
            rows.push_back(row);
        }
        const NumberTable table = numberStatistics(rows);
        const auto& counted = of(table, 1).inRecent;
        QCOMPARE((QList<qint64>{counted[0], counted[1], counted[2]}), recent);
        QCOMPARE(of(table, 2).inRecent, (std::array<qint64, 3>{0, 0, 0}));
        QCOMPARE(of(table, 2).asBonus, draws);
    }

    // Only a damaged file holds these: a number twice counts once, one outside 1 to 49 not at
    // all.
    void damagedRowsCountWhatTheyHold() {
        const NumberTable table = numberStatistics({{drawDay(0), {5, 5, 0, 50, -3, 49}, 99}});
        QCOMPARE(of(table, 5).asMain, 1);
        QCOMPARE(of(table, 49).asMain, 1);
        qint64 all = 0;
        for (const NumberFigures& figures : table)
            all += figures.asMain + figures.asBonus;
        QCOMPARE(all, 2);
    }
};

DRAWKEEP_TEST(NumberStatisticsTest)
#include "NumberStatisticsTest.moc"
