#include "store/Database.h"
#include "store/DeleteRows.h"
#include "store/HeldRows.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "store/StoredRows.h"
#include "store/TableScan.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Winnings rows whose dates fall as they are added, so an index on the date orders them the
// other way round, and rows of one date added apart from each other.
void storeFallingDates(const DataFolder& folder) {
    folder.sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
        "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
        "Matches, Amount) SELECT date('2020-01-01', '-' || (i % 100) || ' days'), i % 49 + 1, 2, "
        "3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 'Row ' || i, ' 3', i FROM n"));
    // Rows of a date taken out from the middle and added again at the end.
    folder.sql(QStringLiteral("DELETE FROM Winnings WHERE LineName IN ('Row 150', 'Row 50')"));
    folder.sql(QStringLiteral(
        "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
        "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
        "Matches, Amount) VALUES (date('2020-01-01', '-50 days'), 9, 2, 3, 4, 5, 6, 7, 1, 2, 3, "
        "4, 5, 6, 'Again', ' 3', 1)"));
}

QStringList namesInTableOrder(const DataFolder& folder, const QString& where = QString()) {
    return folder.query(QStringLiteral("SELECT LineName FROM Winnings %1 ORDER BY OrderKey")
                            .arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where));
}

} // namespace

// Every read in table order gives the rows in the order they were added, whether or not the
// file has its indexes, which order them otherwise.
class TableOrderTest : public QObject {
    Q_OBJECT
private:
    static void addFiles() {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("with the indexes") << true;
        QTest::newRow("an older file without them") << false;
    }
    static void prepare(const DataFolder& folder, bool indexed) {
        if (!indexed)
            folder.sql(QStringLiteral("DROP INDEX WinningsByDrawDate"));
        storeFallingDates(folder);
        folder.sql(QStringLiteral("ANALYZE"));
    }

private Q_SLOTS:
    void everyReadKeepsTableOrder_data() { addFiles(); }
    void everyReadKeepsTableOrder() {
        QFETCH(bool, indexed);
        DataFolder folder;
        prepare(folder, indexed);
        const QStringList expected = namesInTableOrder(folder);
        QCOMPARE(expected.size(), 299);
        Database db;
        db.open(folder.dataPath());

        HeldRows held;
        held.read(db, QStringLiteral("Winnings"), winningsListFields(), 1000);
        QStringList heldNames;
        for (qsizetype row = 0; row < held.size(); ++row)
            heldNames << held.text(row, 15);
        QCOMPARE(heldNames, expected);

        Recordset records = db.openRecordset(QStringLiteral("Winnings"));
        QStringList walked;
        for (records.moveFirst(); !records.eof(); records.moveNext())
            walked << records.text(QStringLiteral("LineName"));
        QCOMPARE(walked, expected);

        const StoredRows stored(db, QStringLiteral("Winnings"), {QStringLiteral("LineName")});
        QStringList storedNames;
        for (qsizetype row = 0; row < stored.size(); ++row)
            storedNames << stored.text(row, 0);
        QCOMPARE(storedNames, expected);

        TableScan scan(db, QStringLiteral("Winnings"),
                       {QStringLiteral("DrawnBall1"), QStringLiteral("LineName")});
        QStringList scanned;
        while (scan.next())
            scanned << scan.text(1);
        QCOMPARE(scanned, expected);

        // The index holds every date: a scan of the dates alone could be answered from it.
        TableScan dates(db, QStringLiteral("Winnings"), {QStringLiteral("DrawDate")});
        QStringList scannedDates;
        while (dates.next())
            scannedDates << dates.date(0).toString(Qt::ISODate);
        QCOMPARE(scannedDates,
                 folder.query(QStringLiteral("SELECT DrawDate FROM Winnings ORDER BY OrderKey")));
    }

    // The first row of a date is the first one added, wherever a search by the date lands.
    void aSearchByDateFindsTheFirstRowAdded_data() { addFiles(); }
    void aSearchByDateFindsTheFirstRowAdded() {
        QFETCH(bool, indexed);
        DataFolder folder;
        prepare(folder, indexed);
        const QStringList ofTheDate =
            namesInTableOrder(folder, QStringLiteral("DrawDate = date('2020-01-01', '-50 days')"));
        QCOMPARE(ofTheDate, (QStringList{"Row 250", "Again"}));
        Database db;
        db.open(folder.dataPath());

        Recordset found = db.openRecordset(QStringLiteral("Winnings"));
        found.findFirst(QStringLiteral("DrawDate = ?"), {QDate(2019, 11, 12)});
        QVERIFY(!found.noMatch());
        QCOMPARE(found.text(QStringLiteral("LineName")), QStringLiteral("Row 250"));
        found.moveNext();
        QCOMPARE(found.text(QStringLiteral("LineName")), QStringLiteral("Row 251"));

        Recordset listed = db.openRecordset(QStringLiteral("Winnings"));
        moveToListedDate(listed, QStringLiteral("DrawDate"), QStringLiteral("12-11-19"));
        QCOMPARE(listed.text(QStringLiteral("LineName")), QStringLiteral("Row 250"));

        // The rows of the date go, and no other.
        deleteRows(db, QStringLiteral("Winnings"), QStringLiteral("DrawDate = ?"),
                   {QDate(2019, 11, 12)});
        db.close();
        QStringList rest = namesInTableOrder(folder);
        QCOMPARE(rest.size(), 297);
        QVERIFY(!rest.contains(QStringLiteral("Row 250")));
        QVERIFY(!rest.contains(QStringLiteral("Again")));
        QCOMPARE(folder.query(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
};

DRAWKEEP_TEST(TableOrderTest)
#include "TableOrderTest.moc"
