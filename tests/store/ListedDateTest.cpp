/*
 * Checks moveToListedDate, which moves a record set to the row whose date field matches a
 * day-month-year text with a two-digit year. A table of cases pins the row found or the failure
 * raised, among them NULL and unreadable dates. A second test changes the file while the record
 * set is open, to show that the search keeps to the rows the set began with. Ball1 numbers the
 * rows and tells the tests where the set ended up.
 */
#include "common/Failures.h"
#include "store/Database.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>

// Finding a draw by the date its list row shows gives what a walk from the first row gives:
// the same row, and the same failure where the walk would fail.
class ListedDateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsWhatAWalkFinds_data() {
        QTest::addColumn<QStringList>("dates"); // DrawDate of each row, "NULL" for none
        QTest::addColumn<QString>("listed");
        QTest::addColumn<int>("row");     // found, or -1
        QTest::addColumn<int>("failure"); // 0 when found
        const QStringList plain{"1999-05-29", "1999-06-02", "1999-06-05", "1999-06-09"};
        QTest::newRow("a row in the middle") << plain << "05-06-99" << 2 << 0;
        QTest::newRow("the first row") << plain << "29-05-99" << 0 << 0;
        QTest::newRow("the last row") << plain << "09-06-99" << 3 << 0;
        QTest::newRow("no such date") << plain << "12-06-99" << -1 << failures::NoCurrentRow;
        // 05-06-99 carries no century and fits both 1899-06-05 and 1999-06-05; row 1 wins because
        // it stands before row 2.
        QTest::newRow("a century apart, the first in table order")
            << QStringList{"1999-06-02", "1899-06-05", "1999-06-05"} << "05-06-99" << 1 << 0;
        // A walk has to read the NULL in row 1 before it gets to the match in row 2, so the
        // failure wins. With the NULL behind the match, as in a later case, the walk stops before
        // it.
        QTest::newRow("an empty date before it") << QStringList{"1999-06-02", "NULL", "1999-06-05"}
                                                 << "05-06-99" << -1 << failures::InvalidNull;
        QTest::newRow("a text that is no date before it")
            << QStringList{"yesterday", "1999-06-05"} << "05-06-99" << -1 << failures::TypeMismatch;
        QTest::newRow("an empty date after it")
            << QStringList{"1999-06-05", "NULL"} << "05-06-99" << 0 << 0;
        QTest::newRow("a value is bound, not spliced")
            << plain << "05-06-99' OR '1'='1" << -1 << failures::NoCurrentRow;
        QTest::newRow("an empty table")
            << QStringList{} << "05-06-99" << -1 << failures::NoCurrentRow;
    }
    void findsWhatAWalkFinds() {
        QFETCH(QStringList, dates);
        QFETCH(QString, listed);
        QFETCH(int, row);
        QFETCH(int, failure);
        DataFolder folder;
        // Ball1 is the row index plus one: the row at index 2 holds 3, which the last check
        // compares with row + 1.
        for (int i = 0; i < dates.size(); ++i)
            folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                      "Ball5, Ball6, Bonus) VALUES (?, ?, 2, 3, 4, 5, 6, 7)"),
                       {dates.at(i) == QStringLiteral("NULL") ? QVariant() : dates.at(i), i + 1});
        Database db;
        db.open(folder.dataPath());
        Recordset draws = db.openRecordset(QStringLiteral("Draws"));
        int failed = 0;
        try {
            moveToListedDate(draws, QStringLiteral("DrawDate"), listed);
        } catch (const Failure& f) {
            failed = f.number();
        }
        QCOMPARE(failed, failure);
        if (row >= 0)
            QCOMPARE(draws.integer(QStringLiteral("Ball1")), row + 1);
    }

    // A row added after the record set was opened is none of its rows: the search goes past it
    // to the next row of the date, or to the end.
    void aRowAddedSinceTheOpenIsPassedBy() {
        DataFolder folder;
        const QString insert = QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, "
                                              "Ball4, Ball5, Ball6, Bonus) VALUES (?, ?, 2, 3, 4, "
                                              "5, 6, 7)");
        folder.sql(insert, {QStringLiteral("1999-06-02"), 1});
        folder.sql(insert, {QStringLiteral("1999-06-05"), 2});
        // Key 10 leaves room in front of this row for the one that gets key 5 below.
        folder.sql(QStringLiteral("UPDATE Draws SET OrderKey = 10 WHERE Ball1 = 2"));
        Database db;
        db.open(folder.dataPath());
        Recordset draws = db.openRecordset(QStringLiteral("Draws"));
        folder.sql(insert, {QStringLiteral("1999-06-05"), 3});
        // The late row has the same date and the smaller key, so a search by date and key alone
        // would stop at it instead of at Ball1 = 2.
        folder.sql(QStringLiteral("UPDATE Draws SET OrderKey = 5 WHERE Ball1 = 3"));
        moveToListedDate(draws, QStringLiteral("DrawDate"), QStringLiteral("05-06-99"));
        QCOMPARE(draws.integer(QStringLiteral("Ball1")), 2);
        // This time the late row is the only match in the file, so passing it by leaves nothing to
        // find.
        folder.sql(insert, {QStringLiteral("1999-06-09"), 4});
        QCOMPARE(failureNumber([&] {
                     moveToListedDate(draws, QStringLiteral("DrawDate"),
                                      QStringLiteral("09-06-99"));
                 }),
                 failures::NoCurrentRow);
    }
};

DRAWKEEP_TEST(ListedDateTest)
#include "ListedDateTest.moc"
