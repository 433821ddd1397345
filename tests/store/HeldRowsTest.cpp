/*
 * Checks the rows that HeldRows keeps in memory against what was stored and against a Recordset
 * over the same table. The helpers put rows into Winnings with one field set to a chosen form, and
 * turn each read into either a value or a failure, so that the two readers can be compared field
 * by field. Further tests cover values of many widths, a row refused during the reading, the row
 * limit and a second read into the same object.
 */
#include "store/HeldRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <optional>

namespace {

// A winnings row with field holding stored, every other field as the computation writes it.
void addWinning(const DataFolder& folder, const QString& field, const QVariant& stored) {
    // Starts with a full, readable row, so that the one field replaced below is the only thing
    // that can make it unreadable.
    folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                              "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, "
                              "Line3, Line4, Line5, Line6, LineName, Matches, Amount) VALUES "
                              "('1999-06-05', 3, 11, 19, 27, 38, 45, 7, 1, 3, 11, 20, 30, 40, "
                              "'Family', ' 3', 100000)"));
    // The folder's SQL binds whole numbers and text: a real is made by the engine.
    const bool real = stored.metaType() == QMetaType::fromType<double>();
    // The field name is put into the text, as SQL cannot bind names; the value is bound. The
    // highest OrderKey picks the row just added. A real travels as text, 1e30 as "1e+30", and is
    // cast back; QString::number keeps six significant digits, so a longer test value would arrive
    // rounded.
    folder.sql(QStringLiteral("UPDATE Winnings SET \"%1\" = %2 WHERE OrderKey = "
                              "(SELECT max(OrderKey) FROM Winnings)")
                   .arg(field, real ? QStringLiteral("CAST(? AS REAL)") : QStringLiteral("?")),
               {real ? QVariant(QString::number(stored.toDouble())) : stored});
}

// A field of the current row read as its kind, as the lists read it, or the failure it throws.
struct Read {
    // Holds either a value or a failure: when failure is set, the value is left invalid.
    QVariant value;
    std::optional<Failure> failure;
};

// Only a Failure is turned into a result; an exception of another type still ends the test.
template <class ReadValue> Read readOrFail(ReadValue read) {
    try {
        return {read(), std::nullopt};
    } catch (const Failure& failure) {
        return {{}, failure};
    }
}

Read recordsetRead(const Recordset& records, const QString& field, FieldKind kind) {
    return readOrFail([&]() -> QVariant {
        // Integer and YesNo leave the switch and are read as whole numbers below. There is no
        // default, so a compiler that warns about unhandled enumerators can point to a new kind.
        switch (kind) {
        case FieldKind::Currency:
            return QVariant::fromValue(records.money(field));
        case FieldKind::Date:
            return records.date(field);
        case FieldKind::Text:
            return records.text(field);
        case FieldKind::Integer:
        case FieldKind::YesNo:
            break;
        }
        return records.integer(field);
    });
}

QVariant heldValue(const HeldRows& rows, qsizetype row, int field) {
    // Must pair kinds with readers just as recordsetRead does, or the comparison would set two
    // different conversions against each other. The kind comes from the held rows, by field
    // position.
    switch (rows.kind(field)) {
    case FieldKind::Currency:
        return QVariant::fromValue(rows.money(row, field));
    case FieldKind::Date:
        return rows.date(row, field);
    case FieldKind::Text:
        return rows.text(row, field);
    case FieldKind::Integer:
    case FieldKind::YesNo:
        break;
    }
    return rows.integer(row, field);
}

} // namespace

// Fields are given by their position in winningsListFields: 1 is DrawDate, 2 DrawnBall1, 14 Line6
// and 15 LineName. A change in the order of that list moves these numbers.
class HeldRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever another program stored, the held row reads as a record set reads it, and a row
    // that a record set cannot read fails with the same failure, the rows before it still held.
    void everyStoredFormReadsAsARecordSetReadsIt_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        // No row states an expected result: the Recordset's own reading is the measure, whether it
        // is a value or a failure.
        QTest::newRow("number") << "DrawnBall1" << QVariant(7);
        QTest::newRow("number as text") << "DrawnBall1" << QVariant(QStringLiteral(" 12 "));
        QTest::newRow("number grouped") << "DrawnBall1" << QVariant(QStringLiteral("1,234"));
        QTest::newRow("number, real") << "DrawnBall1" << QVariant(7.5);
        // Far beyond the 64-bit range, which ends near 9.2e18, so no whole number can hold it.
        QTest::newRow("number beyond range") << "DrawnBall1" << QVariant(1e30);
        QTest::newRow("number, no number") << "DrawnBall1" << QVariant(QStringLiteral("abc"));
        // An invalid QVariant stands for a field without a value, as in the other rows named
        // empty.
        QTest::newRow("number, empty") << "DrawnBall1" << QVariant();
        QTest::newRow("three digits") << "Line6" << QVariant(140);
        QTest::newRow("amount") << "Amount" << QVariant(-25000);
        QTest::newRow("amount as text") << "Amount" << QVariant(QStringLiteral("£1,250.50"));
        QTest::newRow("amount, real") << "Amount" << QVariant(2.5);
        QTest::newRow("amount, no amount") << "Amount" << QVariant(QStringLiteral("ten pounds"));
        QTest::newRow("amount, empty") << "Amount" << QVariant();
        QTest::newRow("date") << "DrawDate" << QVariant(QStringLiteral("2001-12-31"));
        QTest::newRow("date, no such day") << "DrawDate" << QVariant(QStringLiteral("1999-02-30"));
        QTest::newRow("date, short") << "DrawDate" << QVariant(QStringLiteral("1999-6-5"));
        QTest::newRow("date, number") << "DrawDate" << QVariant(19990605);
        QTest::newRow("date, empty") << "DrawDate" << QVariant();
        QTest::newRow("name") << "LineName" << QVariant(QString::fromUtf8("Fête"));
        QTest::newRow("name, blank") << "LineName" << QVariant(QString());
        QTest::newRow("name, number") << "LineName" << QVariant(42);
        QTest::newRow("name, real") << "LineName" << QVariant(1.5);
        QTest::newRow("name, empty") << "LineName" << QVariant();
    }
    void everyStoredFormReadsAsARecordSetReadsIt() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        DataFolder folder;
        // The chosen form goes in the middle row, between two readable ones: the first shows what
        // is kept after a failure, the last that reading goes on after a success.
        addWinning(folder, QStringLiteral("LineName"), QStringLiteral("Before"));
        addWinning(folder, field, stored);
        addWinning(folder, QStringLiteral("LineName"), QStringLiteral("After"));
        Database db;
        db.open(folder.dataPath());
        Recordset records = db.openRecordset(QStringLiteral("Winnings"));
        // Moves from the first row to the second, the one under test.
        records.moveNext();
        const QStringList fields = winningsListFields();

        HeldRows held;
        std::optional<Failure> heldFailure;
        try {
            held.read(db, QStringLiteral("Winnings"), fields, 3);
        } catch (const Failure& failure) {
            heldFailure = failure;
        }
        std::optional<Failure> recordsetFailure;
        // Goes through the fields in list order and stops at the first that fails, so that the
        // failure compared below is that of the earliest unreadable field.
        for (int f = 0; f < fields.size() && !recordsetFailure; ++f) {
            const Read read = recordsetRead(records, fields.at(f), held.kind(f));
            recordsetFailure = read.failure;
            // Row 1 is compared only if it was held. After a failed read just the first row is
            // there, and asking for row 1 would be out of range.
            if (!read.failure && held.size() > 1)
                QCOMPARE(heldValue(held, 1, f), read.value);
        }
        QCOMPARE(heldFailure.has_value(), recordsetFailure.has_value());
        if (heldFailure) {
            QCOMPARE(heldFailure->number(), recordsetFailure->number());
            QCOMPARE(heldFailure->description(), recordsetFailure->description());
            // Of three rows only "Before" remains: the failing row is not held, and the one after
            // it is never reached.
            QCOMPARE(held.size(), 1);
        } else {
            QCOMPARE(held.size(), 3);
            QCOMPARE(held.text(2, 15), QStringLiteral("After"));
        }
        QCOMPARE(held.text(0, 15), QStringLiteral("Before"));
    }

    // Every value reads back as stored however wide the values after it are, and a text held by
    // many rows reads back whole in each of them.
    void valuesOfEveryWidthReadBackAsStored() {
        // The values step over the limits of signed 8, 16 and 32 bits: 127 and 128, -128 and -129,
        // 40000, 2147483648 and -2147483649. Small ones come between and after wide ones, so both
        // early and late rows must survive a change of width.
        const QList<qint64> numbers{5,    128,       40000,        -128, 127,
                                    -129, -40000,    2147483648LL, 7,    -2147483649LL,
                                    0,    1LL << 62, -(1LL << 62), -1};
        // Seven names over fourteen rows, so each is used twice or more: "A" falls on rows 0, 2,
        // 6, 7, 9 and 13. One is empty and one goes beyond ASCII.
        const QStringList names{"A", "Bee", "A", "", "Fête", "Bee", "A"};
        DataFolder folder;
        for (int i = 0; i < numbers.size(); ++i) {
            addWinning(folder, QStringLiteral("Amount"), numbers.at(i));
            // Line6 takes the numbers in reverse: row 0 gets -1 and row 13 gets 5. Its widest
            // value comes at row 1 but that of Amount at row 11, so the two columns widen at
            // different times.
            folder.sql(QStringLiteral("UPDATE Winnings SET Line6 = ?, LineName = ? WHERE "
                                      "OrderKey = (SELECT max(OrderKey) FROM Winnings)"),
                       {numbers.at(numbers.size() - 1 - i), names.at(i % names.size())});
        }
        Database db;
        db.open(folder.dataPath());
        HeldRows held;
        // The limit of 100 is above the fourteen rows, so the table's end stops the reading.
        held.read(db, QStringLiteral("Winnings"), winningsListFields(), 100);
        QCOMPARE(held.size(), numbers.size());
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(held.money(i, winningsAmountField).units(), numbers.at(i));
            QCOMPARE(held.integer(i, 14), numbers.at(numbers.size() - 1 - i));
            // This column and the date are the same in every row, and must stay so while their
            // neighbours grow wider.
            QCOMPARE(held.integer(i, 2), 3);
            QCOMPARE(held.date(i, 1), QDate(1999, 6, 5));
            QCOMPARE(held.text(i, 15), names.at(i % names.size()));
        }
    }

    // A row the reader refuses is not held, and leaves the rows before it whole; the limit stops
    // the reading however many rows there are.
    void aRefusedRowAndTheLimitEndTheRowsHeld() {
        DataFolder folder;
        for (const char* name : {"One", "Two", "Three", "Four"})
            addWinning(folder, QStringLiteral("LineName"), QString::fromLatin1(name));
        Database db;
        db.open(folder.dataPath());
        HeldRows held;
        QStringList seen;
        try {
            // The reader is called once its row can be read through held, counting from 0.
            // Throwing at row 2 refuses the third row, "Three".
            held.read(db, QStringLiteral("Winnings"), winningsListFields(), 4, [&](qsizetype row) {
                if (row == 2)
                    throw failures::overflow();
                seen << held.text(row, 15);
            });
            QFAIL("the refusal was not passed on");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), failures::Overflow);
        }
        QCOMPARE(seen, (QStringList{"One", "Two"}));
        // Row 2 had already been readable inside the reader, so it has to be taken back when the
        // reader throws.
        QCOMPARE(held.size(), 2);
        QCOMPARE(held.text(1, 15), QStringLiteral("Two"));

        // Reading again replaces what was held: three rows and not five. The limit of 3 leaves out
        // "Four".
        held.read(db, QStringLiteral("Winnings"), winningsListFields(), 3);
        QCOMPARE(held.size(), 3);
        QCOMPARE(held.text(2, 15), QStringLiteral("Three"));
        QCOMPARE(held.text(0, 15), QStringLiteral("One"));
    }
};

DRAWKEEP_TEST(HeldRowsTest)
#include "HeldRowsTest.moc"
