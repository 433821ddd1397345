/*
 * Checks what checkDrawHistory reports about a stored draw history, and that recountDrawCounts
 * puts the number counts right. Each test builds a HistoryFile, whose storeDraw keeps the counts
 * in step with the draws, and then damages the counts by SQL where it wants a fault. The findings
 * are turned into text by the shown overloads, so that a failed comparison prints them readably.
 */
#include "draws/logic/HistoryChecks.h"

#include "draws/logic/HistoryFile.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Fixed, so the results do not depend on the day the tests run. It is a Tuesday later than every
// draw stored here.
const QDate today(2020, 6, 30);

// The last part is the range's number of draw days, not of calendar days: 17 to 24 June 2020 gives
// 3, for Wednesday 17, Saturday 20 and Wednesday 24.
QStringList shown(const std::vector<DateRange>& ranges) {
    QStringList texts;
    for (const DateRange& range : ranges)
        texts << range.first.toString(Qt::ISODate) + u'/' + range.last.toString(Qt::ISODate) +
                     u'/' + QString::number(range.days);
    return texts;
}

QStringList shown(const std::vector<QDate>& dates) {
    QStringList texts;
    for (const QDate& date : dates)
        texts << date.toString(Qt::ISODate);
    return texts;
}

// The stored count is optional: with no value the table has no row for that number, which is a
// different fault from a stored 0.
QStringList shown(const std::vector<CountDisagreement>& counts) {
    QStringList texts;
    for (const CountDisagreement& c : counts)
        texts << QStringLiteral("%1 %2: %3, counted %4")
                     .arg(c.table)
                     .arg(c.number)
                     .arg(c.stored ? QString::number(*c.stored) : QStringLiteral("no row"))
                     .arg(c.counted);
    return texts;
}

// Draws with a date twice, one on a Tuesday, and a gap of three draw days.
void storeFaultyHistory(HistoryFile& file) {
    // 1 to 5 are in all five draws, so each must count 5, and 49 is a bonus once. The tests rely
    // on these counts.
    file.storeDraw(QStringLiteral("2020-06-06"), {1, 2, 3, 4, 5, 6}, 7);
    file.storeDraw(QStringLiteral("2020-06-13"), {1, 2, 3, 4, 5, 8}, 9);
    file.storeDraw(QStringLiteral("2020-06-13"), {1, 2, 3, 4, 5, 10}, 11);
    file.storeDraw(QStringLiteral("2020-06-16"), {1, 2, 3, 4, 5, 12}, 13);
    file.storeDraw(QStringLiteral("2020-06-27"), {1, 2, 3, 4, 5, 14}, 49);
}

} // namespace

class HistoryChecksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSoundHistoryIsClean() {
        HistoryFile file;
        // A Saturday and the Wednesday after it. No draw is stored for the draw days from 13 June
        // up to today, and the history must still count as clean.
        file.storeDraw(QStringLiteral("2020-06-06"), {1, 2, 3, 4, 5, 6}, 7);
        file.storeDraw(QStringLiteral("2020-06-10"), {1, 2, 3, 4, 5, 8}, 9);
        const HistoryFindings findings = checkDrawHistory(file.db, DrawDays::Both, today);
        QVERIFY(findings.clean());
        QCOMPARE(findings.draws, qsizetype(2));
    }

    // Each kind of fault is found, and only where it is.
    void eachFaultIsFound() {
        HistoryFile file;
        storeFaultyHistory(file);
        // Two different faults: a count of 4 where the draws give 5, and a row that is gone though
        // 49 was drawn as a bonus.
        file.folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 4 WHERE Number = 5"));
        file.folder.sql(QStringLiteral("DELETE FROM BonusGraph WHERE Number = 49"));
        const HistoryFindings findings = checkDrawHistory(file.db, DrawDays::Both, today);
        QCOMPARE(findings.draws, qsizetype(5));
        // Wednesday 10 June is missing between the first two dates. The Tuesday draw of 16 June
        // neither fills nor splits the second gap.
        QCOMPARE(shown(findings.gaps),
                 (QStringList{"2020-06-10/2020-06-10/1", "2020-06-17/2020-06-24/3"}));
        QCOMPARE(shown(findings.duplicates), QStringList{"2020-06-13"});
        QCOMPARE(shown(findings.notDrawDays), QStringList{"2020-06-16"});
        QCOMPARE(shown(findings.counts),
                 (QStringList{"DrawGraph 5: 4, counted 5", "BonusGraph 49: no row, counted 1"}));
        QVERIFY(!findings.clean());
        // Saturdays only: the Wednesday gaps are none, a Wednesday draw would be no draw day.
        const HistoryFindings saturdays = checkDrawHistory(file.db, DrawDays::SaturdayOnly, today);
        // Of the Saturdays from 6 to 27 June only the 20th has no draw.
        QCOMPARE(shown(saturdays.gaps), (QStringList{"2020-06-20/2020-06-20/1"}));
        QCOMPARE(shown(saturdays.notDrawDays), QStringList{"2020-06-16"});
    }

    // The recount makes the counts agree, with the 49 rows of each table, even with no draws.
    void theRecountMendsTheCounts_data() {
        QTest::addColumn<bool>("withDraws");
        QTest::newRow("draws recorded") << true;
        QTest::newRow("no draws") << false;
    }
    void theRecountMendsTheCounts() {
        QFETCH(bool, withDraws);
        HistoryFile file;
        if (withDraws)
            storeFaultyHistory(file);
        file.folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 4 WHERE Number = 5"));
        file.folder.sql(QStringLiteral("DELETE FROM BonusGraph WHERE Number = 49"));
        // Shows that the damage is seen before the recount; otherwise the empty result after it
        // would prove nothing.
        QVERIFY(!checkDrawHistory(file.db, DrawDays::Both, today).counts.empty());
        recountDrawCounts(file.db);
        QVERIFY(checkDrawHistory(file.db, DrawDays::Both, today).counts.empty());
        const QStringList counts = file.counts();
        // counts() joins the two tables on the number, so 49 rows come back only if the deleted
        // bonus row of 49 has been restored.
        QCOMPARE(counts.size(), 49);
        // Number 1 is a main number in all five draws and never a bonus. With no draws both counts
        // must be 0, not what was stored before.
        QCOMPARE(counts.at(0), withDraws ? QStringLiteral("1|5|0") : QStringLiteral("1|0|0"));
        QCOMPARE(counts.at(48), withDraws ? QStringLiteral("49|0|1") : QStringLiteral("49|0|0"));
        // Read in table order, DrawGraph must still run by number after the recount.
        QCOMPARE(
            file.folder.query(QStringLiteral("SELECT Number FROM DrawGraph ORDER BY OrderKey")),
            file.folder.query(QStringLiteral("SELECT Number FROM DrawGraph ORDER BY Number")));
    }
};

DRAWKEEP_TEST(HistoryChecksTest)
#include "HistoryChecksTest.moc"
