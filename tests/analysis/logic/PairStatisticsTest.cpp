/*
 * Checks how pairs of main numbers are counted, dated and ranked. Each test builds a
 * PairStatistics from a few draws written out by hand, asks it for a ranked list, and compares the
 * result with figures worked out from those draws. The list is mostly turned into text by shown,
 * so one string comparison covers the order within a pair, its count, its latest date and its
 * rank. The draws are chosen so that ties, cuts and bonus numbers would each change an expected
 * value.
 */
#include "analysis/logic/PairStatistics.h"

#include "statistics/StatisticsData.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Each pair as "first-second:together@dd-mm-yy".
QStringList shown(const std::vector<PairFigures>& pairs) {
    QStringList texts;
    for (const PairFigures& p : pairs)
        texts << QStringLiteral("%1-%2:%3@%4")
                     .arg(p.first)
                     .arg(p.second)
                     .arg(p.together)
                     .arg(p.lastTogether.toString(QStringLiteral("dd-MM-yy")));
    return texts;
}

} // namespace

// Which main numbers come together, from the draws alone.
class PairStatisticsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A pair drawn twice is counted twice, dated by the later draw, and comes first; the bonus
    // makes no pair.
    void aPairDrawnTwice() {
        const PairStatistics pairs({{QDate(2024, 1, 6), {3, 11, 19, 27, 38, 45}, 12},
                                    {QDate(2024, 1, 10), {1, 2, 3, 4, 5, 11}, 19},
                                    {QDate(2024, 1, 13), {6, 7, 8, 9, 10, 12}, 3}});
        const std::vector<PairFigures> top = pairs.mostFrequent(50);
        // Each draw of six gives 15 pairs, so three draws give 45, and 3-11 falls in two of them.
        // Asking for 50 still gives 44, as no pair with a count of zero fills the list up.
        QCOMPARE(top.size(), std::size_t(44)); // 45 pairs, one of them drawn twice
        QCOMPARE(shown({top.front()}), QStringList{QStringLiteral("3-11:2@10-01-24")});
        // These tie at one with the 41 pairs after them, so only the ascending order of the
        // numbers puts them here.
        QCOMPARE(shown({top[1], top[2]}),
                 (QStringList{QStringLiteral("1-2:1@10-01-24"), QStringLiteral("1-3:1@10-01-24")}));
        // 3 and 12 meet only through a bonus: 12 is the bonus of the first draw and 3 that of the
        // third. Counting the bonus would bring this pair in.
        for (const PairFigures& pair : top)
            QVERIFY(!(pair.first == 3 && pair.second == 12));
    }

    // Equal counts in ascending order of the numbers, cut at the count asked for; pairs never
    // together are not shown.
    void tiesAndTheCut() {
        std::vector<DrawnRow> draws;
        // Three equal draws give 15 pairs with a count of three, which fill places 0 to 14.
        for (int i = 0; i < 3; ++i)
            draws.push_back({drawDay(i), {40, 41, 42, 43, 44, 45}, 1});
        draws.push_back({drawDay(3), {1, 2, 20, 21, 22, 23}, 40});
        draws.push_back({drawDay(4), {1, 2, 30, 31, 32, 33}, 40});
        const PairStatistics pairs(draws);
        // 17 is the 15 pairs from 40 to 45, then 1-2, then just one of the many pairs drawn once,
        // so the cut falls inside a tie.
        const QStringList top = shown(pairs.mostFrequent(17));
        QCOMPARE(top.size(), 17);
        QCOMPARE(top.first(), QStringLiteral("40-41:3@%1").arg(drawDay(2).toString("dd-MM-yy")));
        QCOMPARE(top.at(14), QStringLiteral("44-45:3@%1").arg(drawDay(2).toString("dd-MM-yy")));
        QCOMPARE(top.at(15), QStringLiteral("1-2:2@%1").arg(drawDay(4).toString("dd-MM-yy")));
        QCOMPARE(top.at(16), QStringLiteral("1-20:1@%1").arg(drawDay(3).toString("dd-MM-yy")));
        QCOMPARE(pairs.mostFrequent(0).size(), std::size_t(0));
        QCOMPARE(PairStatistics({}).mostFrequent(50).size(), std::size_t(0));
    }

    // The partners of a number, the most frequent first and at most as many as asked for.
    void theMostFrequentPartners() {
        std::vector<DrawnRow> draws;
        draws.push_back({drawDay(0), {7, 20, 21, 22, 23, 24}, 1});
        draws.push_back({drawDay(1), {7, 20, 21, 30, 31, 32}, 1});
        draws.push_back({drawDay(2), {5, 7, 21, 40, 41, 42}, 1});
        const PairStatistics pairs(draws);
        // 7 has twelve partners here, so the limit of ten drops 41 and 42, the last of those seen
        // once. The number asked about is written first even when its partner is smaller, as in
        // 7-5.
        const QStringList partners = shown(pairs.partnersOf(7, 10));
        const QString third = drawDay(2).toString(QStringLiteral("dd-MM-yy"));
        const QString second = drawDay(1).toString(QStringLiteral("dd-MM-yy"));
        const QString first = drawDay(0).toString(QStringLiteral("dd-MM-yy"));
        QCOMPARE(
            partners,
            (QStringList{QStringLiteral("7-21:3@") + third, QStringLiteral("7-20:2@") + second,
                         QStringLiteral("7-5:1@") + third, QStringLiteral("7-22:1@") + first,
                         QStringLiteral("7-23:1@") + first, QStringLiteral("7-24:1@") + first,
                         QStringLiteral("7-30:1@") + second, QStringLiteral("7-31:1@") + second,
                         QStringLiteral("7-32:1@") + second, QStringLiteral("7-40:1@") + third}));
        QCOMPARE(shown(pairs.partnersOf(42, 2)), (QStringList{QStringLiteral("42-5:1@") + third,
                                                              QStringLiteral("42-7:1@") + third}));
        // 1 is the bonus of all three draws but never a main number, so it has no partners.
        QCOMPARE(pairs.partnersOf(1, 10).size(), std::size_t(0));
        // 0 and 50 are in no draw, and asking for them must give an empty list just as 1 does.
        QCOMPARE(pairs.partnersOf(0, 10).size(), std::size_t(0));
        QCOMPARE(pairs.partnersOf(50, 10).size(), std::size_t(0));
    }
};

DRAWKEEP_TEST(PairStatisticsTest)
#include "PairStatisticsTest.moc"
