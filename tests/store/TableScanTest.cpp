/*
 * Checks a forward scan over chosen fields of one table: rows are added through the data folder, a
 * database is opened on the same file, and the scan is stepped with next() until it returns false.
 * Values are asked for by their position in the field list, not by name. The tests also fix when a
 * failure shows: an unknown table or field when the scan is made, a bad whole number when its row
 * is stepped to, and a bad text or date only when it is asked for.
 */
#include "store/TableScan.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Takes a variant so that a test can store a null or a text where a number belongs. The key is
// left to SQLite, so rows added later come later in table order.
void addLine(const DataFolder& folder, const QVariant& ball1) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES ('x', ?, 2, 3, 4, 5, 6)"),
               {ball1});
}

} // namespace

// Each test has a data folder of its own, so no rows pass from one to another and the expected
// counts and orders can be exact.
class TableScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheNamedFieldsInTableOrder() {
        DataFolder folder;
        for (int ball : {9, 1, 5})
            addLine(folder, ball);
        // Takes out the middle row, so the row added next must come last instead of filling the
        // gap: 9, 1, 5 becomes 9, 5, 7, each followed by the 6 that addLine stores in Ball6.
        folder.sql(QStringLiteral("DELETE FROM Lines WHERE Ball1 = 1"));
        addLine(folder, 7);
        Database db;
        db.open(folder.dataPath());
        TableScan scan(db, QStringLiteral("Lines"),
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
        TableScan scan(db, QStringLiteral("Lines"), {QStringLiteral("Ball1")});
        // The good first row must be read without trouble, which ties the failure to the row that
        // holds the bad value and not to the scan as a whole.
        QVERIFY(scan.next());
        try {
            // No value is asked for here: stepping to the row must itself fail.
            scan.next();
            QFAIL("the second row was read as a number");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failure);
            QVERIFY2(f.description().contains(QStringLiteral("Ball1")),
                     qPrintable(f.description()));
        }
    }

    // Text, dates and amounts are read as their fields' kinds, each row's own, also when rows
    // alternate between two dates.
    void readsTextDatesAndAmounts() {
        DataFolder folder;
        // The third row changes the date and the fourth goes back to the first one, so a date
        // wrongly carried over from an earlier row would show.
        const QStringList dates = {QStringLiteral("1999-06-05"), QStringLiteral("1999-06-05"),
                                   QStringLiteral("2001-12-31"), QStringLiteral("1999-06-05")};
        for (int i = 0; i < dates.size(); ++i)
            folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Amount) VALUES "
                                      "(?, ?, ?)"),
                       {dates.at(i), QString::fromUtf8("Fête %1").arg(i), -2500 * (i + 1)});
        Database db;
        db.open(folder.dataPath());
        TableScan scan(
            db, QStringLiteral("Winnings"),
            {QStringLiteral("DrawDate"), QStringLiteral("LineName"), QStringLiteral("Amount")});
        QStringList seen;
        while (scan.next()) {
            // The accented letter takes two bytes in UTF-8, so the two ways of reading the name
            // are compared on more than plain ASCII.
            QCOMPARE(scan.utf8(1), scan.text(1).toUtf8());
            seen << QStringLiteral("%1|%2|%3")
                        .arg(scan.date(0).toString(Qt::ISODate), scan.text(1))
                        .arg(scan.money(2).units());
        }
        QCOMPARE(seen, (QStringList{QString::fromUtf8("1999-06-05|Fête 0|-2500"),
                                    QString::fromUtf8("1999-06-05|Fête 1|-5000"),
                                    QString::fromUtf8("2001-12-31|Fête 2|-7500"),
                                    QString::fromUtf8("1999-06-05|Fête 3|-10000")}));
    }

    // A text or date field is read when asked for, and fails then as a whole number does.
    void aTextOrDateThatCannotBeReadFails_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("failure");
        QTest::newRow("empty name")
            << QStringLiteral("LineName") << QVariant() << failures::InvalidNull;
        QTest::newRow("empty date")
            << QStringLiteral("DrawDate") << QVariant() << failures::InvalidNull;
        QTest::newRow("no date") << QStringLiteral("DrawDate") << QVariant(QStringLiteral("soon"))
                                 << failures::TypeMismatch;
        // Has the form of a date but names no real day; it must fail and not roll over into March.
        QTest::newRow("no such day")
            << QStringLiteral("DrawDate") << QVariant(QStringLiteral("1999-02-30"))
            << failures::TypeMismatch;
    }
    void aTextOrDateThatCannotBeReadFails() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(int, failure);
        DataFolder folder;
        // A column name cannot be bound as a parameter, so it is put into the statement's text;
        // only the value is bound.
        folder.sql(QStringLiteral("INSERT INTO Winnings (%1) VALUES (?)").arg(field), {stored});
        Database db;
        db.open(folder.dataPath());
        TableScan scan(db, QStringLiteral("Winnings"), {field});
        // Stepping to the row succeeds although its field is bad, unlike with a whole number.
        QVERIFY(scan.next());
        try {
            // The casts to void give both arms one type, which the conditional operator needs as a
            // date and a text have none in common.
            field == QLatin1String("DrawDate") ? void(scan.date(0)) : void(scan.text(0));
            QFAIL("the field was read");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failure);
            QVERIFY2(f.description().contains(field), qPrintable(f.description()));
        }
    }

    void anUnknownTableOrFieldFails() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        // Each pair has one thing wrong: the second names a real table, so only its field can be
        // at fault.
        for (const auto& [table, field, failure] :
             {std::tuple{"Nowhere", "Ball1", failures::UnknownTable},
              std::tuple{"Lines", "Ball7", failures::UnknownField}}) {
            try {
                // The constructor itself must throw; next() is never called, so a scan that put
                // off its checks until the first row would fail this test.
                TableScan scan(db, QString::fromLatin1(table), {QString::fromLatin1(field)});
                QFAIL("the scan was made");
            } catch (const Failure& f) {
                QCOMPARE(f.number(), failure);
            }
        }
    }
};

DRAWKEEP_TEST(TableScanTest)
#include "TableScanTest.moc"
