/*
 * Checks the code that moves the stored counts up or down by one when a draw is saved or taken
 * back. Counting up takes the numbers as two-digit texts, counting down reads them from the
 * current row of a Draws recordset. Tests read a table into a map of number to count, run the
 * calls, and compare with the first map adjusted by hand. Both calls walk the count table by its
 * rows, so its order and completeness decide whether a number is found. The database and its
 * folder are made anew for each run.
 */
#include "analysis/logic/OccurrenceTables.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

using Slots = std::array<QString, 6>;

// The counts of a table by number, for the numbers it holds.
QMap<int, int> countsOf(const DataFolder& folder, const QString& table) {
    // A number with no row is absent from the map and does not appear as 0, so a missing row and a
    // zero count stay distinct.
    QMap<int, int> counts;
    for (const QString& row : folder.query(
             QStringLiteral("SELECT Number, Occurences FROM \"%1\" ORDER BY OrderKey").arg(table)))
        counts.insert(row.section(u'|', 0, 0).toInt(), row.section(u'|', 1, 1).toInt());
    return counts;
}

// Works on its own copy, so the caller's map still holds the counts from before. A number listed
// twice moves twice, and one absent from the map starts from 0.
QMap<int, int> raised(QMap<int, int> counts, const QList<int>& numbers, int by = 1) {
    for (int n : numbers)
        counts[n] += by;
    return counts;
}

} // namespace

class OccurrenceTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so counts changed by one run
    // do not reach the next.
    void init() {
        folder = std::make_unique<DataFolder>();
        // Leaves counts of 0 to 4, with 0 at the multiples of 5, which the countdown test uses to
        // go below zero. BonusGraph gets 0 to 2, with 0 at the multiples of 3.
        folder->sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Number % 5"));
        folder->sql(QStringLiteral("UPDATE BonusGraph SET Occurences = Number % 3"));
        db = std::make_unique<Database>();
        db->open(folder->dataPath());
    }
    void cleanup() {
        // The database is open on a file in the folder, so it goes first.
        db.reset();
        folder.reset();
    }

    void savingADrawCountsItsNumbersOnce() {
        const auto draws = countsOf(*folder, QStringLiteral("DrawGraph"));
        const auto bonuses = countsOf(*folder, QStringLiteral("BonusGraph"));
        AddDrawOccurrences(*db, Slots{"03", "11", "24", "25", "38", "45"});
        AddBonusOccurrence(*db, QStringLiteral("07"));
        QCOMPARE(countsOf(*folder, QStringLiteral("DrawGraph")),
                 raised(draws, {3, 11, 24, 25, 38, 45}));
        QCOMPARE(countsOf(*folder, QStringLiteral("BonusGraph")), raised(bonuses, {7}));
    }

    void countingDownReadsTheCurrentDraw() {
        folder->sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                   "Ball5, Ball6, Bonus) VALUES ('1999-06-02', 1, 2, 3, 4, 5, 6, "
                                   "7), ('1999-06-05', 5, 10, 15, 20, 40, 49, 3)"));
        const auto draws = countsOf(*folder, QStringLiteral("DrawGraph"));
        const auto bonuses = countsOf(*folder, QStringLiteral("BonusGraph"));
        Recordset drawRows = db->openRecordset(QStringLiteral("Draws"));
        // Moves to the second draw. Had the calls read the first row instead, 1 to 6 and bonus 7
        // would have been lowered.
        drawRows.moveLast();
        RemoveDrawOccurrences(*db, drawRows);
        RemoveBonusOccurrence(*db, drawRows);
        // 5, 10, 15, 20 and 40 stood at 0: no bound stops them.
        const auto lowered = raised(draws, {5, 10, 15, 20, 40, 49}, -1);
        QCOMPARE(countsOf(*folder, QStringLiteral("DrawGraph")), lowered);
        // Confirms that the expected map itself went below zero: 5 % 5 is 0, less one is -1. Bonus
        // 3 likewise goes from 0 to -1.
        QCOMPARE(lowered.value(5), -1);
        QCOMPARE(countsOf(*folder, QStringLiteral("BonusGraph")), raised(bonuses, {3}, -1));
        // The recordset still stands on the same draw after both calls, so a caller can go on
        // using that row.
        QCOMPARE(drawRows.integer(QStringLiteral("Ball1")), 5);
    }

    void upThenDownLeavesEveryCount() {
        folder->sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                   "Ball5, Ball6, Bonus) VALUES ('1999-06-05', 3, 11, 19, 27, "
                                   "38, 45, 7)"));
        const QStringList before = folder->query(
            QStringLiteral("SELECT * FROM DrawGraph UNION ALL SELECT * FROM BonusGraph"));
        Recordset drawRows = db->openRecordset(QStringLiteral("Draws"));
        // The counts go down first and up after. The recordset is on the one draw stored, and the
        // texts below name the same numbers, so 3 read as an integer and "03" must reach the same
        // row.
        RemoveDrawOccurrences(*db, drawRows);
        RemoveBonusOccurrence(*db, drawRows);
        AddDrawOccurrences(*db, Slots{"03", "11", "19", "27", "38", "45"});
        AddBonusOccurrence(*db, QStringLiteral("07"));
        QCOMPARE(folder->query(
                     QStringLiteral("SELECT * FROM DrawGraph UNION ALL SELECT * FROM BonusGraph")),
                 before);
    }

    // The draws of one run are counted from what was written before them, and the table is read
    // again once a transaction has ended, when another program may have changed it.
    void countsKeptForARunAreReadAgainAfterACommit() {
        auto expected = countsOf(*folder, QStringLiteral("DrawGraph"));
        OccurrenceTables tables(*db);
        db->beginWork();
        tables.AddDrawOccurrences(Slots{"03", "11", "24", "25", "38", "45"});
        // 3, 24 and 38 are in both draws and must rise by two: 3 goes from 3 to 5. Had the second
        // call started from the counts read before the first, it would end at 4.
        tables.AddDrawOccurrences(Slots{"03", "12", "24", "26", "38", "46"});
        db->endWork();
        expected = raised(raised(expected, {3, 11, 24, 25, 38, 45}), {3, 12, 24, 26, 38, 46});
        QCOMPARE(countsOf(*folder, QStringLiteral("DrawGraph")), expected);

        // Changes the table behind the back of the tables object, between two transactions. The
        // next draw must give 101 for number 3; a count kept from the first run would give 6.
        folder->sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 100 WHERE Number = 3"));
        db->beginWork();
        tables.AddDrawOccurrences(Slots{"03", "11", "24", "25", "38", "45"});
        db->endWork();
        expected[3] = 100;
        QCOMPARE(countsOf(*folder, QStringLiteral("DrawGraph")),
                 raised(expected, {3, 11, 24, 25, 38, 45}));
    }

    // The scan only moves forward: a number not met ahead runs off the table's end. The counts
    // changed before it stay changed, the numbers after it are not counted.
    void aNumberNotMetAheadStopsTheCount_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<Slots>("numbers");
        QTest::addColumn<QList<int>>("counted");
        // After 11 the search for 24 passes 25, 38 and 45 on its way to the end, so those numbers
        // stay uncounted although their rows exist.
        QTest::newRow("row of the third number missing")
            << "DELETE FROM DrawGraph WHERE Number = 24"
            << Slots{"03", "11", "24", "25", "38", "45"} << QList<int>{3, 11};
        // The new key puts the row of 11 last. It is still found and counted, but nothing lies
        // after it, so 24 fails.
        QTest::newRow("a row out of order")
            << "UPDATE DrawGraph SET OrderKey = 1000 WHERE Number = 11"
            << Slots{"03", "11", "24", "25", "38", "45"} << QList<int>{3, 11};
        QTest::newRow("numbers not ascending")
            << "" << Slots{"03", "24", "11", "25", "38", "45"} << QList<int>{3, 24};
        QTest::newRow("a slot that is not two digits")
            << "" << Slots{"03", "11", "7", "25", "38", "45"} << QList<int>{3, 11};
        // The first five numbers are counted before the lack of a sixth row is noticed.
        QTest::newRow("row of the last number missing")
            << "DELETE FROM DrawGraph WHERE Number = 49"
            << Slots{"01", "02", "03", "04", "05", "49"} << QList<int>{1, 2, 3, 4, 5};
    }
    void aNumberNotMetAheadStopsTheCount() {
        QFETCH(QString, damage);
        QFETCH(Slots, numbers);
        QFETCH(QList<int>, counted);
        if (!damage.isEmpty())
            folder->sql(damage);
        const auto before = countsOf(*folder, QStringLiteral("DrawGraph"));
        // No transaction is open around the call, so the counts already raised stay in the table
        // after the failure.
        QCOMPARE(failureNumber([&] { AddDrawOccurrences(*db, numbers); }), failures::NoCurrentRow);
        QCOMPARE(countsOf(*folder, QStringLiteral("DrawGraph")), raised(before, counted));
    }

    void anEmptyCountTableChangesNothing() {
        folder->sql(QStringLiteral("DELETE FROM BonusGraph"));
        // The draw gives the countdown a current row to read, so its failure comes from the empty
        // count table and not from Draws.
        folder->sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                   "Ball5, Ball6, Bonus) VALUES ('1999-06-05', 3, 11, 19, 27, "
                                   "38, 45, 7)"));
        Recordset drawRows = db->openRecordset(QStringLiteral("Draws"));
        QCOMPARE(failureNumber([&] { AddBonusOccurrence(*db, QStringLiteral("07")); }),
                 failures::NoCurrentRow);
        QCOMPARE(failureNumber([&] { RemoveBonusOccurrence(*db, drawRows); }),
                 failures::NoCurrentRow);
        // Neither call adds a row for a number it does not find.
        QVERIFY(folder->query(QStringLiteral("SELECT * FROM BonusGraph")).isEmpty());
    }

private:
    // Declared before db, so that db is also destroyed first if cleanup has not released them.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Database> db;
};

DRAWKEEP_TEST(OccurrenceTablesTest)
#include "OccurrenceTablesTest.moc"
