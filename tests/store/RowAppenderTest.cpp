/*
 * Stores rows through RowAppender and reads them back with plain SQL, so the checks see what
 * reached the file and not what the appender believes. An appender is made for one table and a
 * list of fields; the setters then address a field by its position in that list, and store()
 * writes a row from the values held. The tests cover conversion, values carried from one row to
 * the next, failed setters, transactions and a database closed underneath. The rows removed by
 * deleteRows are checked both in the file and through a record set that is already open.
 */
#include "store/RowAppender.h"

#include "common/Failures.h"
#include "common/Money.h"
#include "store/Database.h"
#include "store/DeleteRows.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The position in this list is the number the setters take: 0 is Name, and 1 to 6 are Ball1 to
// Ball6. Changing the order would send the values in the tests below to other fields.
const QStringList lineFields = {QStringLiteral("Name"),  QStringLiteral("Ball1"),
                                QStringLiteral("Ball2"), QStringLiteral("Ball3"),
                                QStringLiteral("Ball4"), QStringLiteral("Ball5"),
                                QStringLiteral("Ball6")};

// Sets every field from values, in order, and stores the row.
void append(RowAppender& appender, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        appender.set(i, values.at(i));
    // Reached only when every set succeeded. A value that does not convert throws out of the loop,
    // so no row is stored for that list.
    appender.store();
}

} // namespace

// init() and cleanup() run around every test, so each starts with a new folder and a newly opened
// database. Appenders and record sets are locals of the tests and are gone before cleanup() resets
// the database they were made from.
class RowAppenderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The folder comes first because the database opens a file inside it.
    void init() {
        folder = std::make_unique<DataFolder>();
        db = std::make_unique<Database>();
        db->open(folder->dataPath());
    }
    // The opposite order to init(): the database goes while the folder object that provides its
    // file still exists.
    void cleanup() {
        db.reset();
        folder.reset();
    }

    void rowsGoAtTheEndInTheFieldsKinds() {
        // The first row goes in by way of a record set, so the test shows that appended rows
        // follow rows stored by other means.
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        lines.addNew();
        lines.setValue(QStringLiteral("Name"), QStringLiteral("First"));
        lines.update();

        RowAppender appender(*db, QStringLiteral("Lines"), lineFields);
        // The numbers come as text, int, qint64 and double on purpose. All of them must end up as
        // plain whole numbers, with "07" stored as 7 and 10.0 as 10.
        append(appender, {QStringLiteral("Second"), QStringLiteral("07"), 8, qint64(9), 10.0,
                          QStringLiteral("11"), 12});
        RowAppender winnings(
            *db, QStringLiteral("Winnings"),
            {QStringLiteral("Amount"), QStringLiteral("DrawDate"), QStringLiteral("Matches")});
        append(winnings, {QVariant::fromValue(Money::fromUnits(123457)), QDate(1999, 6, 5),
                          QStringLiteral("5 and Bonus")});
        // Amounts are kept in ten-thousandths of a pound, so £1,000.25 must be read back as
        // 10002500. The blank variant stands for null.
        append(winnings, {QStringLiteral("£1,000.25"), QStringLiteral("12 Jun 99"), {}});

        QCOMPARE(folder->query(QStringLiteral("SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                              "Ball6 FROM Lines ORDER BY OrderKey")),
                 (QStringList{"First||||||", "Second|7|8|9|10|11|12"}));
        // A null and an empty text look the same in the joined output, so typeof is asked as well
        // to show that the missing value was stored as null.
        QCOMPARE(folder->query(QStringLiteral("SELECT Amount, DrawDate, Matches, typeof(Matches) "
                                              "FROM Winnings ORDER BY OrderKey")),
                 (QStringList{"123457|1999-06-05|5 and Bonus|text", "10002500|1999-06-12||null"}));
        // A record set opened afterwards meets them in that order.
        Recordset reread = db->openRecordset(QStringLiteral("Lines"));
        reread.moveLast();
        QCOMPARE(reread.text(QStringLiteral("Name")), QStringLiteral("Second"));
        QCOMPARE(reread.recordCount(), 2);
    }

    void aValueOfTheWrongKindStoresNothing_data() {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("ball");
        QTest::addColumn<int>("number");
        QTest::newRow("name too long")
            << QVariant(QString(31, u'x')) << QVariant(1) << failures::FieldTooSmall;
        QTest::newRow("not a number")
            << QVariant(QStringLiteral("Family")) << QVariant(QStringLiteral("seven"))
            << failures::TypeMismatch;
        QTest::newRow("beyond 32 bits") << QVariant(QStringLiteral("Family"))
                                        << QVariant(qint64(1) << 40) << failures::Overflow;
    }
    void aValueOfTheWrongKindStoresNothing() {
        QFETCH(QVariant, name);
        QFETCH(QVariant, ball);
        QFETCH(int, number);
        RowAppender appender(*db, QStringLiteral("Lines"), lineFields);
        // In the last two data rows Name is accepted and Ball1 fails, so one value is already held
        // when the exception comes. The empty table checked next shows that such a half-filled row
        // is not written.
        QCOMPARE(failureNumber([&] { append(appender, {name, ball, 2, 3, 4, 5, 6}); }), number);
        QVERIFY(folder->query(QStringLiteral("SELECT * FROM Lines")).isEmpty());
        // The appender goes on with the next row.
        append(appender, {QStringLiteral("Next"), 1, 2, 3, 4, 5, 6});
        QCOMPARE(folder->query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"Next"});
    }

    // What all rows share is set once; a value that fails to convert is gone, and no row is
    // stored until the field has a value again.
    void valuesStayUntilSetAgain() {
        RowAppender appender(*db, QStringLiteral("Lines"), lineFields);
        // Sets the balls to 7, 14 and so on up to 42 and leaves Name without a value, which is why
        // the first store() must fail.
        for (int i = 1; i <= 6; ++i)
            appender.setInteger(i, i * 7);
        QCOMPARE(failureNumber([&] { appender.store(); }), failures::InvalidNull);
        appender.setText(0, QStringLiteral("First"));
        appender.store();
        appender.setText(0, QStringLiteral("Second"));
        // Only Name and Ball6 are set for the second row. The other balls come from the first,
        // giving 7, 14, 21, 28, 35, 49.
        appender.setInteger(6, 49);
        appender.store();
        QCOMPARE(failureNumber([&] { appender.setText(0, QString(31, u'x')); }),
                 failures::FieldTooSmall);
        // 2147483648 is one more than the largest 32-bit integer. The failed set also drops the 7
        // that Ball1 held until now.
        QCOMPARE(failureNumber([&] { appender.setInteger(1, qint64(1) << 31); }),
                 failures::Overflow);
        QCOMPARE(failureNumber([&] { appender.store(); }), failures::InvalidNull);
        appender.setText(0, QStringLiteral("Third"));
        // Name has a value again but Ball1 still has none, so one field that was lost is enough to
        // refuse the row.
        QCOMPARE(failureNumber([&] { appender.store(); }), failures::InvalidNull);
        // The lowest 32-bit integer, -2147483648, is still in range and must be stored unchanged.
        appender.setInteger(1, -(qint64(1) << 31));
        appender.store();
        QCOMPARE(folder->query(QStringLiteral("SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                              "Ball6 FROM Lines ORDER BY OrderKey")),
                 (QStringList{"First|7|14|21|28|35|42", "Second|7|14|21|28|35|49",
                              "Third|-2147483648|14|21|28|35|49"}));
    }

    // A text is bound once while it stays the same; a value of any other road in between is not
    // taken for it, nor is a failed set.
    void aTextSetAgainIsStoredAgain() {
        RowAppender appender(*db, QStringLiteral("Winnings"),
                             {QStringLiteral("LineName"), QStringLiteral("Amount")});
        appender.setMoney(1, Money::fromUnits(10000));
        appender.setText(0, QStringLiteral("Family"));
        appender.store();
        // Nothing is set between the two calls, so the same values must make a second, equal row.
        appender.store();
        appender.set(0, QStringLiteral("Friends"));
        appender.store();
        // The last text given to setText was also Family, but set() has put Friends in the field
        // since. An appender that compared only with its last setText would skip this one and
        // store Friends again.
        appender.setText(0, QStringLiteral("Family"));
        appender.store();
        QCOMPARE(failureNumber([&] { appender.setText(0, QString(31, u'x')); }),
                 failures::FieldTooSmall);
        QCOMPARE(failureNumber([&] { appender.store(); }), failures::InvalidNull);
        // The same text once more, this time after a failed set has emptied the field. It has to
        // be bound anew, or the store below would fail for want of a value.
        appender.setText(0, QStringLiteral("Family"));
        appender.setMoney(1, Money::fromUnits(-25001));
        appender.store();
        QCOMPARE(folder->query(QStringLiteral("SELECT LineName, Amount FROM Winnings ORDER BY "
                                              "OrderKey")),
                 (QStringList{"Family|10000", "Family|10000", "Friends|10000", "Family|10000",
                              "Family|-25001"}));
    }

    // A handler that commits what it has done so far (before a message box) goes on in one new
    // transaction: rows stored after that stay out of the file until the handler ends.
    void rowsAfterACommitJoinTheNextTransaction() {
        RowAppender appender(*db, QStringLiteral("Lines"), {QStringLiteral("Name")});
        appender.setText(0, QStringLiteral("Before"));
        db->beginWork();
        appender.store();
        db->commitPendingWork();
        appender.setText(0, QStringLiteral("After"));
        appender.store();
        appender.store();
        const QString names = QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey");
        // Two more rows have been stored by now, but their transaction is still open, so a reader
        // of the file sees only the one committed by commitPendingWork().
        QCOMPARE(folder->query(names), QStringList{"Before"});
        db->endWork();
        QCOMPARE(folder->query(names), (QStringList{"Before", "After", "After"}));
    }

    // A whole number for a text field, or a text for a number field, converts as a record set's
    // setValue converts it.
    void typedValuesForFieldsOfAnotherKind() {
        RowAppender appender(*db, QStringLiteral("Winnings"),
                             {QStringLiteral("LineName"), QStringLiteral("Line1"),
                              QStringLiteral("Amount"), QStringLiteral("DrawDate")});
        appender.setInteger(0, 7);
        appender.setText(1, QStringLiteral("07"));
        appender.setText(2, QStringLiteral("£12.50"));
        appender.setText(3, QStringLiteral("05 Jun 99"));
        appender.store();
        // Comes after store(), so the query below still finds exactly the one row stored before
        // the failure.
        QCOMPARE(failureNumber([&] { appender.setText(1, QStringLiteral("seven")); }),
                 failures::TypeMismatch);
        QCOMPARE(folder->query(QStringLiteral("SELECT LineName, typeof(LineName), Line1, Amount, "
                                              "DrawDate FROM Winnings")),
                 QStringList{"7|text|7|125000|1999-06-05"});
    }

    void namesOutsideTheSchemaFail() {
        QCOMPARE(failureNumber([&] { RowAppender(*db, QStringLiteral("Nowhere"), lineFields); }),
                 failures::UnknownTable);
        QCOMPARE(failureNumber([&] {
                     RowAppender(*db, QStringLiteral("Lines"), {QStringLiteral("Colour")});
                 }),
                 failures::UnknownField);
        QCOMPARE(failureNumber([&] {
                     RowAppender(*db, QStringLiteral("SortedDrawsGraph"),
                                 {QStringLiteral("Number")});
                 }),
                 failures::ReadOnly);
        // The condition 1 holds for every row, so the refusal must come from the kind of object
        // named and not from there being nothing to delete.
        QCOMPARE(failureNumber([&] {
                     deleteRows(*db, QStringLiteral("SortedBonusGraph"), QStringLiteral("1"), {});
                 }),
                 failures::ReadOnly);
        // Made while the database is open, to be used after it is closed. Reopening the same file
        // does not revive it: an appender belongs to the opening it was made in, and new ones are
        // needed afterwards.
        RowAppender before(*db, QStringLiteral("Lines"), lineFields);
        db->close();
        QCOMPARE(failureNumber([&] { RowAppender(*db, QStringLiteral("Lines"), lineFields); }),
                 failures::NotOpen);
        QCOMPARE(failureNumber([&] { before.setInteger(1, 1); }), failures::NotOpen);
        db->open(folder->dataPath());
        QCOMPARE(failureNumber([&] { before.store(); }), failures::NotOpen);
    }

    // The rows that meet the condition go, the others keep their order, and a record set that was
    // open over them meets the gone ones as deleted and reads the others afresh.
    void deleteRowsTakesOnlyTheRowsThatMatch() {
        RowAppender appender(*db, QStringLiteral("Lines"), lineFields);
        const QStringList names = {"Keep 1", "O'Brien", "Keep 2", "O'Brien", "Keep 3"};
        for (const QString& name : names)
            append(appender, {name, 1, 2, 3, 4, 5, 6});
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        lines.moveFirst();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Keep 1"));

        deleteRows(*db, QStringLiteral("Lines"), QStringLiteral("Name = ?"),
                   {QStringLiteral("O'Brien")});
        // Pasted into the statement, this text would end the quoted name and add a condition that
        // is true for every row. Passed as a value it is only a name that no row has, so nothing
        // more is deleted.
        deleteRows(*db, QStringLiteral("Lines"), QStringLiteral("Name = ?"),
                   {QStringLiteral("x' OR '1'='1")});

        QCOMPARE(folder->query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey")),
                 (QStringList{"Keep 1", "Keep 2", "Keep 3"}));
        // The open record set keeps a place for the first deleted row. Moving onto it succeeds and
        // only reading it fails, and the next move reaches Keep 2.
        lines.moveNext();
        QCOMPARE(failureNumber([&] { lines.text(QStringLiteral("Name")); }), failures::RowDeleted);
        lines.moveNext();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Keep 2"));
    }

private:
    // Declared before db, because members are destroyed in reverse order and the database should
    // go before the folder that holds its file.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Database> db;
};

DRAWKEEP_TEST(RowAppenderTest)
#include "RowAppenderTest.moc"
