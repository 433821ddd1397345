/*
 * Checks a forward scan that reads chosen fields of a table as whole numbers. Each test fills a
 * data folder through plain SQL, opens its file as a Database and builds the scan from a table
 * name and a list of fields. The scan is driven by next(), and value(i) gives the field at place i
 * of that list. Unknown names fail when the scan is built, bad values when next() reaches their
 * row.
 */
#include "store/IntegerScan.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Ball2 to Ball6 get 2 to 6, so a test reading Ball6 expects 6 whatever ball1 is. A default
// QVariant as ball1 stores NULL.
void addLine(const DataFolder& folder, const QVariant& ball1) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES ('x', ?, 2, 3, 4, 5, 6)"),
               {ball1});
}

} // namespace

class IntegerScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheNamedFieldsInTableOrder() {
        DataFolder folder;
        for (int ball : {9, 1, 5})
            addLine(folder, ball);
        // Takes out the middle row, so the scan must cross the gap from 9 to 5 and still give the
        // later 7 last.
        folder.sql(QStringLiteral("DELETE FROM Lines WHERE Ball1 = 1"));
        addLine(folder, 7);
        Database db;
        db.open(folder.dataPath());
        IntegerScan scan(db, QStringLiteral("Lines"),
                         {QStringLiteral("Ball1"), QStringLiteral("Ball6")});
        QList<qint64> seen;
        while (scan.next())
            seen << scan.value(0) << scan.value(1);
        QCOMPARE(seen, (QList<qint64>{9, 6, 5, 6, 7, 6}));
        QCOMPARE(countRows(db, QStringLiteral("Lines")), 3);
    }

    // A stored value the field cannot hold is a failure naming the field, never a number.
    void aValueThatIsNoWholeNumberFails_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("failure");
        QTest::newRow("empty") << QVariant() << failures::InvalidNull;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << failures::TypeMismatch;
    }
    void aValueThatIsNoWholeNumberFails() {
        QFETCH(QVariant, stored);
        QFETCH(int, failure);
        DataFolder folder;
        addLine(folder, 3);
        addLine(folder, stored);
        Database db;
        db.open(folder.dataPath());
        IntegerScan scan(db, QStringLiteral("Lines"), {QStringLiteral("Ball1")});
        // The first row holds 3 and reads well, so the failure caught below belongs to the second
        // row and comes from next() itself, before value() is called.
        QVERIFY(scan.next());
        try {
            scan.next();
            QFAIL("the second row was read as a number");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failure);
            QVERIFY2(f.description().contains(QStringLiteral("Ball1")),
                     qPrintable(f.description()));
        }
    }

    void anUnknownTableOrFieldFails() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        for (const auto& [table, field, failure] :
             {std::tuple{"Nowhere", "Ball1", failures::UnknownTable},
              std::tuple{"Lines", "Ball7", failures::UnknownField}}) {
            try {
                IntegerScan scan(db, QString::fromLatin1(table), {QString::fromLatin1(field)});
                QFAIL("the scan was made");
            } catch (const Failure& f) {
                QCOMPARE(f.number(), failure);
            }
        }
    }
};

DRAWKEEP_TEST(IntegerScanTest)
#include "IntegerScanTest.moc"
