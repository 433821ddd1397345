/*
 * Fills Draws from a list of dates, lets putRowsInOrderOf sort the table and reads it back by
 * OrderKey. rowsInOrderOf is asked on both sides of that call: before it, the answer must agree
 * with whether any row is expected to move, and after it, it must be true. Snapshots of key, date
 * and Ball1 taken before and after show how many rows kept their key.
 */
#include "store/Database.h"
#include "store/TableOrder.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

// Rows of Draws given as their dates in table order, put in date order: the rows come out in
// order, equal dates as they were, and only the rows out of their place get new keys.
class RowsInOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsComeInOrder_data() {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("moved");
        QTest::newRow("in order") << QStringList{"2020-01-01", "2020-01-04", "2020-01-08"} << 0;
        QTest::newRow("earlier rows added last")
            << QStringList{"2020-02-01", "2020-02-05", "2020-02-08", "2020-01-01", "2020-01-04"}
            << 2;
        QTest::newRow("one row added before the last")
            << QStringList{"2020-01-01", "2020-01-04", "2020-01-11", "2020-01-15", "2020-01-08"}
            << 2;
        QTest::newRow("the first row moved to the end")
            << QStringList{"2020-03-01", "2020-01-01", "2020-01-04", "2020-01-08"} << 1;
        QTest::newRow("reversed") << QStringList{"2020-01-11", "2020-01-08", "2020-01-04"} << 2;
        QTest::newRow("equal dates keep their order")
            << QStringList{"2020-01-08", "2020-01-04", "2020-01-04", "2020-01-01"} << 3;
    }
    void rowsComeInOrder() {
        QFETCH(QStringList, dates);
        QFETCH(int, moved);
        DataFolder folder;
        for (int i = 0; i < dates.size(); ++i)
            folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                      "Ball5, Ball6, Bonus) VALUES (?, ?, 2, 3, 4, 5, 6, 7)"),
                       {dates.at(i), i + 1});
        const QStringList before =
            folder.query(QStringLiteral("SELECT OrderKey, DrawDate, Ball1 FROM Draws"));
        Database db;
        db.openDataFile(folder.dataPath());
        QCOMPARE(rowsInOrderOf(db, QStringLiteral("Draws"), QStringLiteral("DrawDate")),
                 moved == 0);
        putRowsInOrderOf(db, QStringLiteral("Draws"), QStringLiteral("DrawDate"));
        QVERIFY(rowsInOrderOf(db, QStringLiteral("Draws"), QStringLiteral("DrawDate")));
        db.close();
        // Ball1 tells the rows apart: the order they were added in.
        QStringList expected;
        for (int i = 0; i < dates.size(); ++i)
            expected << dates.at(i) + QStringLiteral("|%1").arg(i + 1);
        // The sort has to be stable to model equal dates keeping their order. For the last data
        // row it turns balls 1, 2, 3, 4 into 4, 2, 3, 1.
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            // The first ten characters are the date, and dates written year first sort correctly
            // as text. Comparing whole strings would let Ball1 decide between equal dates.
            return a.left(10) < b.left(10);
        });
        QCOMPARE(
            folder.query(QStringLiteral("SELECT DrawDate, Ball1 FROM Draws ORDER BY OrderKey")),
            expected);
        const QStringList after =
            folder.query(QStringLiteral("SELECT OrderKey, DrawDate, Ball1 FROM Draws"));
        // A row counts as kept if key, date and ball are all unchanged. Of five rows with two
        // expected to move, three must be found again.
        int kept = 0;
        for (const QString& row : after)
            kept += before.contains(row) ? 1 : 0;
        QCOMPARE(int(dates.size()) - kept, moved);
    }
};

DRAWKEEP_TEST(RowsInOrderTest)
#include "RowsInOrderTest.moc"
