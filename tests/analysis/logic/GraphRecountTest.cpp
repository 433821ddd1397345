/*
 * Checks how a count table is rebuilt from its source rows, and how the counts of a sorted view
 * are added up. A kind, given as text, picks the tables; the recount reads the source and writes
 * one row a number. Its result is compared with figures got another way: separate SQL scans,
 * counts worked out by hand, or a copy of the table taken beforehand. The helpers turn table rows
 * into texts such as 5|2, so tables are compared as string lists. Tests that touch data make their
 * own DataFolder, so none depends on rows another left.
 */
#include "analysis/logic/GraphRecount.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Serves both as an SQL field list and as the text that numbers.join must give, so the order and
// the comma with one space matter. The sum check also compares against it to tell a six-number
// source from the bonus.
const QString sixBalls = QStringLiteral("Ball1, Ball2, Ball3, Ball4, Ball5, Ball6");

// Draws and lines of random numbers, each row six different ones and a bonus apart from them,
// written in one transaction.
void storeRandomRows(const DataFolder& folder, int rows, unsigned seed) {
    std::mt19937 random(seed);
    Database db;
    db.open(folder.dataPath());
    db.beginWork();
    for (int r = 0; r < rows; ++r) {
        // Taking the front of a shuffled 1 to 49 rules out repeats within a row without any test
        // for them.
        std::vector<int> balls(49);
        std::iota(balls.begin(), balls.end(), 1);
        std::shuffle(balls.begin(), balls.end(), random);
        std::sort(balls.begin(), balls.begin() + 6);
        db.execute(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6, Bonus) VALUES ('1999-06-05', ?, ?, ?, ?, ?, ?, ?)"),
                   {balls[0], balls[1], balls[2], balls[3], balls[4], balls[5], balls[6]});
        // The line takes the bonus first, then five of the draw's numbers in falling order,
        // leaving out the smallest. Its numbers differ from the draw's and are not ascending, so a
        // recount that read the wrong table or relied on sorted columns would show.
        db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES ('Line', ?, ?, ?, ?, ?, ?)"),
                   {balls[6], balls[5], balls[4], balls[3], balls[2], balls[1]});
    }
    db.endWork();
}

// For each number 1 to 49, the rows of source that hold it among fields: one scan a number.
QStringList countedByScans(const DataFolder& folder, const QString& source, const QString& fields) {
    // The IN test is true once for a row, even if two fields held the number, which is the rule
    // the recount has to follow too.
    QStringList rows;
    for (int n = 1; n <= 49; ++n) {
        rows << QStringLiteral("%1|%2").arg(n).arg(
            folder
                .query(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE ? IN (%2)").arg(source, fields),
                    {n})
                .value(0));
    }
    return rows;
}

// Sorted by OrderKey and not by Number, so a comparison also fails when the right counts were
// written in the wrong order.
QStringList countRows(const DataFolder& folder, const QString& table) {
    return folder.query(
        QStringLiteral("SELECT Number, Occurences FROM %1 ORDER BY OrderKey").arg(table));
}

// Takes every column, OrderKey among them, so a before and after comparison also notices rows that
// were deleted and written again under new keys.
QStringList allRows(const DataFolder& folder, const QString& table) {
    return folder.query(QStringLiteral("SELECT * FROM %1 ORDER BY OrderKey").arg(table));
}

} // namespace

// The recount of a count table and the check that decides on it, without any window.
class GraphRecountTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tablesOfEachKind() {
        const GraphTables draws = graphTablesOf(QStringLiteral("Draws"));
        QCOMPARE(draws.counts, QStringLiteral("DrawGraph"));
        QCOMPARE(draws.sortedView, QStringLiteral("SortedDrawsGraph"));
        QCOMPARE(draws.source, QStringLiteral("Draws"));
        QCOMPARE(draws.numbers.join(QStringLiteral(", ")), sixBalls);
        QCOMPARE(draws.numbersPerRow, 6);
        const GraphTables lines = graphTablesOf(QStringLiteral("Syndicate"));
        QCOMPARE(lines.counts, QStringLiteral("SyndicateGraph"));
        QCOMPARE(lines.sortedView, QStringLiteral("SortedSyndicateGraph"));
        QCOMPARE(lines.source, QStringLiteral("Lines"));
        QCOMPARE(lines.numbers.join(QStringLiteral(", ")), sixBalls);
        // Kinds other than the two exact names fall to the bonus tables: lower-case "draws" shows
        // that case matters, and an empty kind raises no failure.
        for (const QString& kind : {QStringLiteral("Bonus"), QStringLiteral("draws"), QString()}) {
            const GraphTables bonus = graphTablesOf(kind);
            QCOMPARE(bonus.counts, QStringLiteral("BonusGraph"));
            QCOMPARE(bonus.sortedView, QStringLiteral("SortedBonusGraph"));
            QCOMPARE(bonus.source, QStringLiteral("Draws"));
            QCOMPARE(bonus.numbers, QStringList{QStringLiteral("Bonus")});
            QCOMPARE(bonus.numbersPerRow, 1);
        }
    }

    // One pass gives what a scan per number gives: 49 rows in ascending Number order, whatever
    // the table held before (rows missing, out of order, or too many).
    void recountEqualsAScanPerNumber_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("before");
        // In a table of 49 rows the delete takes the 24 even numbers and leaves 25. The insert
        // then puts 48 ahead of 2 and adds 50, which is no ball number, so the recount starts from
        // 28 rows, none of which may survive as they are.
        const QString shuffled =
            QStringLiteral("DELETE FROM %1 WHERE Number % 2 = 0; "
                           "INSERT INTO %1 (Number, Occurences) VALUES (48, 3), (2, 7), (50, 1)");
        // The tuples must share one type to form the list: three C strings and a QString.
        // Streaming a C string into a test row stores it as a QString, which matches the columns.
        for (const auto& [kind, table, source, fields] :
             {std::tuple{"Draws", "DrawGraph", "Draws", sixBalls},
              std::tuple{"Bonus", "BonusGraph", "Draws", QStringLiteral("Bonus")},
              std::tuple{"Syndicate", "SyndicateGraph", "Lines", sixBalls}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, table as made").arg(kind)))
                << kind << table << source << fields << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1, table spoilt").arg(kind)))
                << kind << table << source << fields << shuffled;
        }
    }
    void recountEqualsAScanPerNumber() {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, source);
        QFETCH(QString, fields);
        QFETCH(QString, before);
        DataFolder folder;
        storeRandomRows(folder, 300, 7);
        // One arg call fills in both places of %1. For the table as made the text is empty, and
        // skipping empty parts then leaves no statement to run.
        for (const QString& statement : before.arg(table).split(u';', Qt::SkipEmptyParts))
            folder.sql(statement);
        Database db;
        db.open(folder.dataPath());
        // True means the source had rows to count; an empty source gives false.
        QVERIFY(recountGraphTable(db, kind));
        db.close();
        const QStringList counted = countRows(folder, table);
        QCOMPARE(counted, countedByScans(folder, source, fields));
        qint64 sum = 0;
        for (const QString& row : counted)
            sum += row.section(u'|', 1).toLongLong();
        // A check that does not lean on the scans: 300 rows of six different numbers give 1800,
        // and 300 bonuses give 300.
        QCOMPARE(sum, fields == sixBalls ? 1800 : 300);
    }

    // A row counts once for a number however often it holds it, and a value that is no ball
    // number counts for none: 100 is not 10, -5 is not 5.
    void aRowCountsOncePerNumber() {
        DataFolder folder;
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES ('A', 5, 5, 5, 5, 5, 5), ('B', 0, 50, 100, -5, "
                                  "49, 1), ('C', 1, 2, 3, 4, 5, 49)"));
        Database db;
        db.open(folder.dataPath());
        QVERIFY(recountGraphTable(db, QStringLiteral("Syndicate")));
        db.close();
        QStringList expected;
        for (int n = 1; n <= 49; ++n) {
            // Row A gives 5 one count despite six fives. Row B adds 49 and 1 and drops 0, 50, 100
            // and -5. Row C adds 1 to 5 and 49. So 1, 5 and 49 end at 2, and 2, 3 and 4 at 1.
            const int count = n == 5 || n == 1 || n == 49 ? 2 : n <= 4 ? 1 : 0;
            expected << QStringLiteral("%1|%2").arg(n).arg(count);
        }
        QCOMPARE(countRows(folder, QStringLiteral("SyndicateGraph")), expected);
    }

    // Counts are held in 32 bits: a number held by more rows than 16 bits count is counted
    // whole.
    void aCountBeyondSixteenBitsIsCounted() {
        DataFolder folder;
        // The recursive query makes 40000 lines in one statement. 1 to 5 stand in all of them,
        // past the signed 16-bit limit of 32767, while 6 + i % 2 gives 6 for even i and 7 for odd
        // i, 20000 each.
        folder.sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
            "SELECT 'Many', 1, 2, 3, 4, 5, 6 + i % 2 FROM n"));
        Database db;
        db.open(folder.dataPath());
        QVERIFY(recountGraphTable(db, QStringLiteral("Syndicate")));
        db.close();
        QStringList expected;
        for (int n = 1; n <= 49; ++n)
            expected << QStringLiteral("%1|%2").arg(n).arg(n <= 5 ? 40000 : n <= 7 ? 20000 : 0);
        QCOMPARE(countRows(folder, QStringLiteral("SyndicateGraph")), expected);
    }

    // An empty source leaves the count table empty, and says so.
    void emptySourceEmptiesTheTable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("Draws") << "Draws"
                               << "DrawGraph";
        QTest::newRow("Bonus") << "Bonus"
                               << "BonusGraph";
        QTest::newRow("Syndicate") << "Syndicate"
                                   << "SyndicateGraph";
    }
    void emptySourceEmptiesTheTable() {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        DataFolder folder;
        // Gives the Syndicate case something to lose. The other two tables are not filled here and
        // must hold rows in a new folder.
        folder.sql(QStringLiteral(
            "INSERT INTO SyndicateGraph (Number, Occurences) VALUES (1, 4), (2, 0)"));
        // Without this check the test would prove nothing for a table that was empty from the
        // start.
        QVERIFY(!allRows(folder, table).isEmpty());
        Database db;
        db.open(folder.dataPath());
        QVERIFY(!recountGraphTable(db, kind));
        db.close();
        QVERIFY(allRows(folder, table).isEmpty());
    }

    // A recount that fails leaves the count table as it was, all of it, and the work done
    // before it in the same transaction stays.
    void aFailedRecountLeavesTheTableAsItWas_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failure");
        QTest::newRow("empty ball")
            << "Draws"
            << "DrawGraph"
            << "UPDATE Draws SET Ball4 = NULL WHERE OrderKey = 150" << failures::InvalidNull;
        QTest::newRow("empty bonus")
            << "Bonus"
            << "BonusGraph"
            << "UPDATE Draws SET Bonus = NULL WHERE OrderKey = 300" << failures::InvalidNull;
        // The trigger lets the recount begin writing and refuses it at number 30. As rows go in by
        // ascending number, 29 new ones are already there and have to be undone.
        QTest::newRow("engine refuses the 30th row")
            << "Draws"
            << "DrawGraph"
            << "CREATE TRIGGER refuse BEFORE INSERT ON DrawGraph WHEN NEW.Number = 30 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << failures::EngineBase + 1811;
    }
    void aFailedRecountLeavesTheTableAsItWas() {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, fault);
        QFETCH(int, failure);
        DataFolder folder;
        storeRandomRows(folder, 300, 11);
        folder.sql(QStringLiteral("INSERT INTO SyndicateGraph (Number, Occurences) VALUES (3, 9)"));
        // Counts of 1 to 49 here and 49 down to 1 in BonusGraph form patterns that a recount of
        // the random rows would not give, so a partly replaced table cannot pass for the old one.
        folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Number"));
        folder.sql(QStringLiteral("UPDATE BonusGraph SET Occurences = 50 - Number"));
        folder.sql(fault);
        const QStringList before = allRows(folder, table);
        Database db;
        db.open(folder.dataPath());
        // The transaction belongs to the test, so the recount has to take back its own writes
        // without ending it.
        db.beginWork();
        db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES ('Kept', 1, 2, 3, 4, 5, 6)"));
        try {
            recountGraphTable(db, kind);
            QFAIL("the recount did not fail");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failure);
        }
        // Committing after the failure makes what is left permanent: the old counts and the line
        // named Kept. Had the recount rolled back the whole transaction, that line would be gone.
        db.endWork();
        db.close();
        QCOMPARE(allRows(folder, table), before);
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Lines WHERE Name = 'Kept'")),
                 QStringList{QStringLiteral("1")});
    }

    // The check adds the counts of the first 49 rows of the sorted view, in 32 bits.
    void consistencySum_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("failure");
        // 1 + 2 + ... + 49 = 1225.
        QTest::newRow("49 rows") << "UPDATE DrawGraph SET Occurences = Number" << 1225 << 0;
        QTest::newRow("counts below 0")
            << "UPDATE DrawGraph SET Occurences = -1 WHERE Number < 3" << -2 << 0;
        // The view puts the largest counts first: -4 sorts to the 50th place and is left out, so
        // the sum stays 0. In the next case 7 sorts first, pushes out a row of 0 and is added.
        QTest::newRow("a 50th row, smallest") << "INSERT INTO DrawGraph (Number, Occurences) "
                                                 "VALUES (50, -4)"
                                              << 0 << 0;
        QTest::newRow("a 50th row, largest") << "INSERT INTO DrawGraph (Number, Occurences) "
                                                "VALUES (50, 7)"
                                             << 7 << 0;
        // The sum needs 49 rows; with 48 it moves past the last one and fails instead of returning
        // a partial sum.
        QTest::newRow("48 rows") << "DELETE FROM DrawGraph WHERE Number = 20" << 0
                                 << failures::NoCurrentRow;
        QTest::newRow("no rows") << "DELETE FROM DrawGraph" << 0 << failures::NoCurrentRow;
        // Number 9 gets 32768 and number 10 gets 32767, together 65535, so one count and the sum
        // both exceed signed 16 bits.
        QTest::newRow("32768") << "UPDATE DrawGraph SET Occurences = 32767 + (Number = 9) "
                                  "WHERE Number IN (9, 10)"
                               << 65535 << 0;
        QTest::newRow("-32770") << "UPDATE DrawGraph SET Occurences = -16385 WHERE Number < 3"
                                << -32770 << 0;
        // 1073741824 + 1073741823 is the largest signed 32-bit value and still passes; one more,
        // in the next case, is an overflow.
        QTest::newRow("2147483647")
            << "UPDATE DrawGraph SET Occurences = 1073741823 + (Number = 9) WHERE Number IN (9, 10)"
            << 2147483647 << 0;
        QTest::newRow("2147483648")
            << "UPDATE DrawGraph SET Occurences = 1073741824 WHERE Number IN (9, 10)" << 0
            << failures::Overflow;
        QTest::newRow("-2147483649")
            << "UPDATE DrawGraph SET Occurences = -1073741825 WHERE Number < 3" << 0
            << failures::Overflow;
    }
    void consistencySum() {
        QFETCH(QString, change);
        QFETCH(int, sum);
        QFETCH(int, failure);
        DataFolder folder;
        folder.sql(change);
        Database db;
        db.open(folder.dataPath());
        try {
            // The leading :: is needed because this slot has the same name and would hide the
            // function under test.
            QCOMPARE(int(::consistencySum(db, QStringLiteral("SortedDrawsGraph"))), sum);
            // Reached when nothing was thrown. Rows that expect a failure have a sum of 0, so a
            // call that wrongly returned 0 would get past the line above and be caught here.
            QCOMPARE(failure, 0);
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failure);
        }
    }
};

DRAWKEEP_TEST(GraphRecountTest)
#include "GraphRecountTest.moc"
