/*
 * Checks the record set: moving, reading, adding, editing, deleting and finding rows, and the
 * failure number each misuse gives. Each test starts with a new data folder and an open Database,
 * makes its changes through a Recordset or, to act as another program, through the folder's own
 * SQL, and compares what is read back. Writes follow one order: addNew or edit, then setValue for
 * the fields, then update. Reads depend on a current row, which adding does not move and deleting
 * leaves on the deleted row until the next move.
 */
#include "store/Recordset.h"

#include "common/Failures.h"
#include "common/ListRows.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Adds a line through the record set, as the pages do.
void addLine(Recordset& lines, const QString& name, const SixNumbers& balls) {
    // addNew opens a new row, the setValue calls fill it, and update stores it. The set's current
    // row stays where it was, so callers must move before they read the new line.
    lines.addNew();
    lines.setValue(QStringLiteral("Name"), name);
    for (int i = 0; i < 6; ++i)
        lines.setValue(QStringLiteral("Ball%1").arg(i + 1), balls[i]);
    lines.update();
}

// Opens a record set of its own, so it reports what the file holds now and leaves the position of
// the caller's set alone. An empty table gives an empty list, because the loop tests eof before
// the first read.
QStringList namesInOrder(Database& db) {
    QStringList names;
    Recordset lines = db.openRecordset(QStringLiteral("Lines"));
    while (!lines.eof()) {
        names << lines.text(QStringLiteral("Name"));
        lines.moveNext();
    }
    return names;
}

} // namespace

class RecordsetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row left
    // by one case is seen by the next.
    void init() {
        folder = std::make_unique<DataFolder>();
        db = std::make_unique<Database>();
        db->open(folder->dataPath());
    }
    // The database goes first, while the folder that holds its file still exists.
    void cleanup() {
        db.reset();
        folder.reset();
    }

    void rowsComeBackInTheOrderAdded() {
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        for (const char* name : {"Zoe", "Adam", "Mia"})
            addLine(lines, QString::fromLatin1(name), {1, 2, 3, 4, 5, 6});
        QCOMPARE(namesInOrder(*db), (QStringList{"Zoe", "Adam", "Mia"}));
        // The set was opened on an empty table, so its count of 3 comes from the rows it added
        // itself.
        QCOMPARE(lines.recordCount(), 3);
        // Order survives VACUUM and a delete in the middle.
        lines.moveFirst();
        lines.moveNext();
        // Deletes Adam, the middle row; the following moveNext must step from the deleted row to
        // Mia.
        lines.deleteRow();
        lines.moveNext();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Mia"));
        // VACUUM rebuilds the file, and SQLite may renumber the rowids of a table that has no
        // INTEGER PRIMARY KEY. The order must not change by that, and a row added afterwards must
        // still come last.
        db->execute(QStringLiteral("VACUUM"));
        addLine(lines, QStringLiteral("Ann"), {1, 2, 3, 4, 5, 6});
        QCOMPARE(namesInOrder(*db), (QStringList{"Zoe", "Mia", "Ann"}));
    }

    void addNewLeavesTheCurrentRowWhereItWas() {
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        QVERIFY(lines.eof());
        addLine(lines, QStringLiteral("First"), {1, 2, 3, 4, 5, 6});
        // The set had no current row before the add and has none after it: update does not move to
        // the new row.
        QVERIFY(lines.eof());
        lines.moveFirst();
        // Same check with a current row: the set stays on First, and Second is reached by moving
        // to it.
        addLine(lines, QStringLiteral("Second"), {1, 2, 3, 4, 5, 6});
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("First"));
        lines.moveLast();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Second"));
    }

    // Each case names one operation and the failure number it must give on an empty table. The
    // last cases go beyond a missing row: a write with nothing begun, unknown names and a view.
    void movesAndReadsWithoutACurrentRowFail_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("number");
        QTest::newRow("MoveFirst on empty") << "first" << failures::NoCurrentRow;
        QTest::newRow("MoveLast on empty") << "last" << failures::NoCurrentRow;
        QTest::newRow("MoveNext at EOF") << "next" << failures::NoCurrentRow;
        QTest::newRow("read at EOF") << "read" << failures::NoCurrentRow;
        QTest::newRow("Edit at EOF") << "edit" << failures::NoCurrentRow;
        QTest::newRow("Delete at EOF") << "delete" << failures::NoCurrentRow;
        QTest::newRow("Update without Edit") << "update" << failures::UpdateWithoutEdit;
        QTest::newRow("unknown field") << "field" << failures::UnknownField;
        QTest::newRow("unknown table") << "table" << failures::UnknownTable;
        QTest::newRow("view is read-only") << "view" << failures::ReadOnly;
    }
    void movesAndReadsWithoutACurrentRowFail() {
        QFETCH(QString, operation);
        QFETCH(int, number);
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        QVERIFY(lines.eof());
        // Building the map runs none of the operations; only the one picked by the data row is
        // called. A name in the data table without an entry here makes at() throw
        // std::out_of_range.
        const std::map<QString, std::function<void()>> operations{
            {"first",
             [&] {
                 lines.moveFirst();
             }},
            {"last",
             [&] {
                 lines.moveLast();
             }},
            {"next",
             [&] {
                 lines.moveNext();
             }},
            {"read",
             [&] {
                 lines.text(QStringLiteral("Name"));
             }},
            {"edit",
             [&] {
                 lines.edit();
             }},
            {"delete",
             [&] {
                 lines.deleteRow();
             }},
            {"update",
             [&] {
                 lines.update();
             }},
            {"field",
             [&] {
                 // addNew needs no current row, so it works on the empty set and the failure comes
                 // from the field name.
                 lines.addNew(), lines.setValue(QStringLiteral("Colour"), 1);
             }},
            {"table",
             [&] {
                 db->openRecordset(QStringLiteral("Tickets"));
             }},
            {"view",
             [&] {
                 // Opening the view is allowed; starting a new row in it is what fails.
                 db->openRecordset(QStringLiteral("SortedDrawsGraph")).addNew();
             }},
        };
        QCOMPARE(failureNumber(operations.at(operation)), number);
    }

    void deleteThenMoveNextReachesTheFollowingRow() {
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        // With a, b, c, b, e the walk deletes a row between two kept ones, then two in a row, the
        // second of them the last. From the deleted e, moveNext must reach the end, so that the
        // loop stops with a and c left.
        for (const char* name : {"a", "b", "c", "b", "e"})
            addLine(lines, QString::fromLatin1(name), {1, 2, 3, 4, 5, 6});
        // The walk the winnings computation makes: delete every match, move on.
        lines.moveFirst();
        while (!lines.eof()) {
            if (lines.text(QStringLiteral("Name")) == u"b" ||
                lines.text(QStringLiteral("Name")) == u"e") {
                // Deleting while an edit is open is accepted, and the edit needs no update first.
                lines.edit();
                lines.deleteRow();
                // The deleted row stays current but can't be read. Had the set moved on by itself,
                // this read would succeed and the moveNext below would skip a row.
                QCOMPARE(failureNumber([&] { lines.text(QStringLiteral("Name")); }),
                         failures::RowDeleted);
            }
            // Runs after a delete as well as after a kept row; both need exactly one step to get
            // to the following row.
            lines.moveNext();
        }
        QCOMPARE(namesInOrder(*db), (QStringList{"a", "c"}));
    }

    // Names with characters that mean something in SQL text, in a LIKE pattern or in an escape,
    // and one outside Latin letters. Each must be found as the plain text it is.
    void findFirstBindsEveryValue_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien's");
        QTest::newRow("double quote") << QStringLiteral("The \"Lucky\" Ones");
        QTest::newRow("percent") << QStringLiteral("100% sure");
        QTest::newRow("backslash") << QStringLiteral("back\\slash");
        QTest::newRow("sql") << QStringLiteral("x' OR '1'='1");
        QTest::newRow("greek") << QStringLiteral("Τυχεροί");
    }
    // A row another program deleted after it was read cannot be changed or deleted: the failure
    // says so instead of a write that touched nothing.
    void aRowDeletedBehindTheSetIsNotWritten_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("edit and update") << false;
        QTest::newRow("delete") << true;
    }
    void aRowDeletedBehindTheSetIsNotWritten() {
        QFETCH(bool, deleting);
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        addLine(lines, QStringLiteral("Gone"), {1, 2, 3, 4, 5, 6});
        addLine(lines, QStringLiteral("Kept"), {1, 2, 3, 4, 5, 6});
        lines.moveFirst();
        // Reads the row before it is deleted elsewhere, so the set already has its values and can
        // learn of the loss only when it writes.
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Gone"));
        // Goes through the folder and not through the record set, which is therefore not told of
        // the delete.
        folder->sql(QStringLiteral("DELETE FROM Lines WHERE Name = 'Gone'"));
        QCOMPARE(failureNumber([&] {
                     if (deleting) {
                         lines.deleteRow();
                     } else {
                         // The three calls are checked as one: the test asks that the sequence
                         // fails with RowDeleted, not which of the calls raises it.
                         lines.edit();
                         lines.setValue(QStringLiteral("Name"), QStringLiteral("Changed"));
                         lines.update();
                     }
                 }),
                 failures::RowDeleted);
        // Shows that the failed write neither brought the row back as Changed nor touched its
        // neighbour.
        QCOMPARE(folder->query(QStringLiteral("SELECT Name FROM Lines")),
                 QStringList{QStringLiteral("Kept")});
    }

    void findFirstBindsEveryValue() {
        QFETCH(QString, name);
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        // Has the same six balls as the rows sought but another name, and stands first, so a
        // search that ignored the name would stop here.
        addLine(lines, QStringLiteral("x"), {1, 2, 3, 4, 5, 6});
        addLine(lines, name, {1, 2, 3, 4, 5, 6});
        addLine(lines, name, {1, 2, 3, 4, 5, 6});
        const QString condition = QStringLiteral(
            "Name = ? AND Ball1 = ? AND Ball2 = ? AND Ball3 = ? AND Ball4 = ? AND Ball5 = ? "
            "AND Ball6 = ?");
        // The values fill the question marks from left to right, so their order must follow the
        // condition: the name, then Ball1 to Ball6.
        lines.findFirst(condition, {name, 1, 2, 3, 4, 5, 6});
        QVERIFY(!lines.noMatch());
        lines.edit();
        lines.setValue(QStringLiteral("Name"), QStringLiteral("found"));
        lines.update();
        // Two rows match the condition; the first is the one renamed, and the second keeps its
        // name.
        QCOMPARE(namesInOrder(*db), (QStringList{"x", "found", name}));
        // One row with the plain name is still there. It would match name% as a LIKE pattern, but
        // it is not equal to it, so nothing may be found.
        lines.findFirst(condition, {name + u'%', 1, 2, 3, 4, 5, 6});
        QVERIFY(lines.noMatch());
    }

    // Gives a value in one form and the value expected back in the field's own kind: text 07 is
    // read as the number 7, and £10.00, 10 as text and 10 as a number all become the same Money.
    void fieldsConvertToTheirKind_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("read");
        const QVariant tenPounds = QVariant::fromValue(*Money::fromWhole(10));
        QTest::newRow("two-digit text to number")
            << "Lines"
            << "Ball1" << QVariant("07") << QVariant(qlonglong(7));
        QTest::newRow("number") << "Lines"
                                << "Ball1" << QVariant(49) << QVariant(qlonglong(49));
        QTest::newRow("chooser date")
            << "Draws"
            << "DrawDate" << QVariant("05 Jun 99") << QVariant(QDate(1999, 6, 5));
        // The two-digit year is placed in a century: 26 becomes 2026, while 99 in the case before
        // becomes 1999.
        QTest::newRow("date this century")
            << "Draws"
            << "DrawDate" << QVariant("12 Dec 26") << QVariant(QDate(2026, 12, 12));
        // 2000 was a leap year and 1900 was not, so this day exists only if 00 is taken as 2000.
        QTest::newRow("leap day") << "Draws"
                                  << "DrawDate" << QVariant("29 Feb 00")
                                  << QVariant(QDate(2000, 2, 29));
        QTest::newRow("currency text") << "Options"
                                       << "3Nos" << QVariant("£10.00") << tenPounds;
        QTest::newRow("plain amount") << "Options"
                                      << "3Nos" << QVariant("10") << tenPounds;
        QTest::newRow("whole number as money") << "Options"
                                               << "3Nos" << QVariant(10) << tenPounds;
        QTest::newRow("yes") << "Options"
                             << "ToolTips" << QVariant(true) << QVariant(true);
        QTest::newRow("one as yes") << "Options"
                                    << "ToolTips" << QVariant(1) << QVariant(true);
        QTest::newRow("text no") << "Options"
                                 << "ToolTips" << QVariant("False") << QVariant(false);
    }
    void fieldsConvertToTheirKind() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QFETCH(QVariant, read);
        Recordset records = db->openRecordset(table);
        records.addNew();
        records.setValue(field, given);
        records.update();
        // Adding leaves the current row alone, so the test has to move to the new row, which is
        // the last one.
        records.moveLast();
        QCOMPARE(records.value(field), read);
    }

    // Text reaches a money field by the locale's rules, also where the comma is the decimal sign.
    void moneyTextUnderACommaLocale() {
        // Changes the default locale of the whole process, so it has to be put back before this
        // test can end.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Recordset options = db->openRecordset(QStringLiteral("Options"));
        options.addNew();
        options.setValue(QStringLiteral("1Nos"), QStringLiteral("1.234,56 €"));
        options.setValue(QStringLiteral("2Nos"), QStringLiteral("12,5"));
        options.update();
        options.moveFirst();
        // Both amounts are read into locals while the German locale is in force, and compared
        // after it is restored.
        const Money first = options.money(QStringLiteral("1Nos"));
        const Money second = options.money(QStringLiteral("2Nos"));
        const int mismatch = failureNumber([&] {
            options.edit();
            options.setValue(QStringLiteral("3Nos"), QStringLiteral("1,2,3"));
        });
        // Restored before the comparisons, not after them: a failing QCOMPARE returns from the
        // function at once and would leave the German locale to the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Units are ten-thousandths: 1.234,56 is 1234.56 and gives 12345600, and 12,5 gives
        // 125000. With the point taken as the decimal sign, neither text would come out so.
        QCOMPARE(first.units(), qint64(12345600));
        QCOMPARE(second.units(), qint64(125000));
        QCOMPARE(mismatch, failures::TypeMismatch);
    }

    void impossibleConversionsFail_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<int>("number");
        QTest::newRow("letters as number")
            << "Lines"
            << "Ball1" << QVariant("seven") << failures::TypeMismatch;
        // 1 << 40 is 1099511627776, a proper whole number but too large for the field, so the
        // failure is Overflow and not TypeMismatch.
        QTest::newRow("number too big")
            << "Lines"
            << "Ball1" << QVariant(qlonglong(1) << 40) << failures::Overflow;
        QTest::newRow("no such date")
            << "Draws"
            << "DrawDate" << QVariant("31 Feb 99") << failures::TypeMismatch;
        QTest::newRow("letters as money") << "Options"
                                          << "1Nos" << QVariant("lots") << failures::TypeMismatch;
        // An empty text is refused as an amount; it is not taken for zero or for NULL.
        QTest::newRow("empty as money") << "Options"
                                        << "1Nos" << QVariant("") << failures::TypeMismatch;
        QTest::newRow("name too long")
            << "Lines"
            << "Name" << QVariant(QString(31, u'x')) << failures::FieldTooSmall;
        QTest::newRow("maybe") << "Options"
                               << "ToolTips" << QVariant("maybe") << failures::TypeMismatch;
        // The stored date text has four-digit years: this one would be stored as no text at all.
        QTest::newRow("date beyond year 9999")
            << "Draws"
            << "DrawDate" << QVariant(QDate(12000, 1, 1)) << failures::TypeMismatch;
        QTest::newRow("date before year 1")
            << "Draws"
            << "DrawDate" << QVariant(QDate(-5, 6, 1)) << failures::TypeMismatch;
    }
    void impossibleConversionsFail() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QFETCH(int, number);
        Recordset records = db->openRecordset(table);
        records.addNew();
        // Only setValue is inside the check, so a bad value has to fail when it is given and not
        // as late as update.
        QCOMPARE(failureNumber([&] { records.setValue(field, given); }), number);
    }

    // Another program wrote text where the field holds a number or an amount. Text that reads
    // as the field's kind is read so; any other text fails to read, naming the field, and is
    // never taken for 0.
    void storedTextReadsAsTheFieldsKindOrFails_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("read");
        // An invalid QVariant marks the cases in which reading must fail; the test below tells the
        // two kinds apart by isValid().
        const QVariant fails;
        QTest::newRow("letters as a ball") << "Lines"
                                           << "Ball1"
                                           << "abc" << fails;
        QTest::newRow("words as money") << "Options"
                                        << "3Nos"
                                        << "ten pounds" << fails;
        QTest::newRow("maybe as yes or no") << "Options"
                                            << "ToolTips"
                                            << "maybe" << fails;
        QTest::newRow("words as a date") << "Draws"
                                         << "DrawDate"
                                         << "last Saturday" << fails;
        QTest::newRow("an amount as shown")
            << "Options"
            << "3Nos"
            << "£12.50" << QVariant::fromValue(Money::fromUnits(125000));
        QTest::newRow("yes") << "Options"
                             << "ToolTips"
                             << "Yes" << QVariant(true);
    }
    void storedTextReadsAsTheFieldsKindOrFails() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QVariant, read);
        // The text is bound as it stands, past the conversions of setValue. The field name is
        // quoted because names such as 3Nos start with a digit, which SQL doesn't take as a bare
        // name.
        folder->sql(QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (?)").arg(table, field),
                    {stored});
        Recordset records = db->openRecordset(table);
        records.moveFirst();
        try {
            const QVariant value = records.value(field);
            // Reached only if the read gave a value. A case that should have failed stops here and
            // shows the value it got.
            QVERIFY2(read.isValid(), qPrintable(value.toString()));
            QCOMPARE(value, read);
        } catch (const Failure& failure) {
            // The reverse: a failure is right only for a case without an expected value, and its
            // text must name both the field and the stored text.
            QVERIFY2(!read.isValid(), qPrintable(failure.description()));
            QCOMPARE(failure.number(), failures::TypeMismatch);
            QVERIFY2(failure.description().contains(field), qPrintable(failure.description()));
            QVERIFY2(failure.description().contains(stored), qPrintable(failure.description()));
        }
    }

    // Another program may leave a real where a whole number is kept: it reads rounded, or is
    // refused when it lies beyond the whole numbers.
    void realsWhereWholeNumbersAreKept_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("read");
        // Halves round away from zero: 2.5 reads as 3, and further down -0.5 reads as -1. Number 0
        // stands for a read without failure.
        QTest::newRow("count") << "Draws"
                               << "2.5" << 0 << QVariant(qlonglong(3));
        // This is the largest double below one half. Adding 0.5 to it gives exactly 1.0 in double
        // arithmetic, so rounding by adding a half and cutting off would read 1 instead of 0.
        QTest::newRow("just under a half") << "Draws"
                                           << "0.49999999999999994" << 0 << QVariant(qlonglong(0));
        QTest::newRow("count beyond") << "Draws"
                                      << "1e300" << failures::Overflow << QVariant();
        // A real in a money field counts units, not whole pounds: -0.5 becomes -1 unit.
        QTest::newRow("amount") << "1Nos"
                                << "-0.5" << 0 << QVariant::fromValue(Money::fromUnits(-1));
        QTest::newRow("amount beyond") << "1Nos"
                                       << "-1e300" << failures::Overflow << QVariant();
        // 1e19 lies above 9223372036854775807, the largest 64-bit whole number, so even a
        // yes-or-no field must refuse it instead of reading it as true.
        QTest::newRow("yes or no beyond") << "ToolTips"
                                          << "1e19" << failures::Overflow << QVariant();
    }
    // The field varies while the table is Options throughout; Draws is here the name of a field in
    // it.
    void realsWhereWholeNumbersAreKept() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(QVariant, read);
        // The cast keeps the value a real in the file, as another program may write it.
        folder->sql(
            QStringLiteral("INSERT INTO Options (%1) VALUES (CAST(? AS REAL))").arg(quoted(field)),
            {stored});
        // Makes sure of the test's premise: had SQLite stored a whole number or a text, the read
        // below would not exercise rounding at all.
        QCOMPARE(folder->query(QStringLiteral("SELECT typeof(%1) FROM Options").arg(quoted(field))),
                 QStringList{QStringLiteral("real")});
        Recordset options = db->openRecordset(QStringLiteral("Options"));
        QVariant value;
        // No move is needed first, as a set opened on a table with rows starts on its first row.
        // If the read fails, value stays invalid, which is what those cases expect.
        QCOMPARE(failureNumber([&] { value = options.value(field); }), number);
        QCOMPARE(value, read);
    }

    void recordSetsFailOnceTheFileIsClosed() {
        Recordset lines = db->openRecordset(QStringLiteral("Lines"));
        addLine(lines, QStringLiteral("a"), {1, 2, 3, 4, 5, 6});
        lines.moveFirst();
        db->close();
        // Reading fails although the row was current before the close: the set doesn't go on
        // serving values it had.
        QCOMPARE(failureNumber([&] { lines.text(QStringLiteral("Name")); }), failures::NotOpen);
        db->open(folder->dataPath());
        // Reopening the file does not bring old record sets back.
        QCOMPARE(failureNumber([&] { lines.edit(); }), failures::NotOpen);
        // Closes and opens a set in one step, so the number tells that a closed Database refuses
        // new record sets too.
        QCOMPARE(failureNumber([&] { db->close(), db->openRecordset(QStringLiteral("Lines")); }),
                 failures::NotOpen);
    }

    void viewsListCountsLargestFirst() {
        // The counts become remainders from 0 to 6, so the 49 rows are bound to hold equal counts.
        // That is why the loop compares with <= and not with <.
        folder->sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Number % 7"));
        Recordset sorted = db->openRecordset(QStringLiteral("SortedDrawsGraph"));
        QCOMPARE(sorted.recordCount(), 49);
        // Read from the first row, where the new set starts. The largest remainder, 6, must stand
        // there; the first turn of the loop then compares this row with itself.
        qint64 previous = sorted.integer(QStringLiteral("Occurences"));
        QCOMPARE(previous, qint64(6));
        while (!sorted.eof()) {
            QVERIFY(sorted.integer(QStringLiteral("Occurences")) <= previous);
            previous = sorted.integer(QStringLiteral("Occurences"));
            sorted.moveNext();
        }
    }

private:
    // Declared before db, since members are destroyed in reverse order: the database is gone
    // before the folder here too, as in cleanup().
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Database> db;
};

DRAWKEEP_TEST(RecordsetTest)
#include "RecordsetTest.moc"
