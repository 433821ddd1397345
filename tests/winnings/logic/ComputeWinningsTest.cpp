/*
 * Checks how a draw's winnings are computed, from counting matches to the rows written. Before
 * each case a new folder gets two draws and a Database is opened on it; the case then adds
 * options, lines and older winnings through the folder, runs the computation and reads Winnings
 * back as text. A failure to write one row arrives through a callback and is collected in
 * reported, while a failure that ends the computation is thrown and caught in the case. Most cases
 * go through computeFor, two call the computation themselves.
 */
#include "winnings/logic/ComputeWinnings.h"

#include "common/Failures.h"
#include "common/ListRows.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/SeedRows.h"
#include "support/TestRegistry.h"
#include "winnings/logic/AddWinningsRow.h"
#include "winnings/logic/MatchCode.h"

#include <QTest>

namespace {

// The draw of the cases: 03 11 19 27 35 43, bonus 08.
const SixNumbers drawBalls{3, 11, 19, 27, 35, 43};
constexpr qint64 drawBonus = 8;

// Default amounts in ten-thousandths, each class its own, with pence and a fourth decimal so an
// amount that is rounded or taken from the wrong class shows.
const QList<qint64> amounts{11234, 25001, 123456, 1000001, 10000000, 90000000000, 100000009};

// The parameter hides the constant of the same name, so a case can pass a changed copy, such as
// one with a zero in it.
void storeOptions(const DataFolder& folder, const QList<qint64>& amounts) {
    seed::options(folder, 1, amounts, true);
}

void storeDraw(const DataFolder& folder, const QString& isoDate) {
    seed::draw(folder, isoDate, drawBalls, drawBonus);
}

void storeLine(const DataFolder& folder, const SixNumbers& balls, const QString& name) {
    seed::line(folder, name, balls);
}

// A winnings row of another computation, for date, with a hand-corrected amount.
void storeOldWinning(const DataFolder& folder, const QString& isoDate, const QString& name) {
    seed::winning(folder, {isoDate,
                           {3, 11, 19, 27, 35, 43},
                           8,
                           {3, 11, 19, 1, 2, 4},
                           name,
                           QStringLiteral(" 3"),
                           77770000});
}

// Each row comes back as its fields joined by |, in the order of this SELECT, so the expected
// strings must follow it: the draw first, then the line, name, match text and amount. Sorting by
// OrderKey makes the order of writing part of what is compared.
QStringList winnings(const DataFolder& folder) {
    return folder.query(QStringLiteral("SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                                       "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, "
                                       "Line2, Line3, Line4, Line5, Line6, LineName, Matches, "
                                       "Amount FROM Winnings ORDER BY OrderKey"));
}

} // namespace

// Qt Test runs each case once for every row of the _data slot that bears its name, and calls init
// and cleanup around each run, so no run sees the rows of another.
class ComputeWinningsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        // 2 June is stored first, which makes it position 0 for computeFor and 5 June position 1.
        // Most cases compute position 1, so a computation that simply took the first draw would
        // fail them.
        storeDraw(*folder, QStringLiteral("1999-06-02"));
        storeDraw(*folder, QStringLiteral("1999-06-05"));
        db = std::make_unique<Database>();
        db->open(folder->dataPath());
        // One test object serves all runs, so failures collected by an earlier one must be dropped
        // here.
        reported.clear();
    }
    void cleanup() {
        // The database goes before the folder that holds its data, so it is not left open on a
        // folder already destroyed.
        db.reset();
        folder.reset();
    }

    void matchCodes_data() {
        QTest::addColumn<SixNumbers>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("none") << SixNumbers{1, 2, 4, 5, 6, 7} << 0;
        // The bonus counts for nothing by itself: 8 is on the line, yet the code stays 0. It
        // changes the code only beside five drawn numbers.
        QTest::newRow("the bonus alone") << SixNumbers{1, 2, 4, 5, 6, 8} << 0;
        QTest::newRow("one") << SixNumbers{1, 2, 3, 5, 6, 7} << 1;
        QTest::newRow("one and the bonus") << SixNumbers{1, 2, 3, 5, 6, 8} << 1;
        QTest::newRow("three") << SixNumbers{3, 11, 19, 40, 41, 42} << 3;
        // 3, 11, 19 and 27 are drawn and 8 is the bonus, but with four numbers the code is plain
        // 4.
        QTest::newRow("four and the bonus") << SixNumbers{3, 8, 11, 19, 27, 40} << 4;
        QTest::newRow("five") << SixNumbers{3, 11, 19, 27, 35, 40} << 5;
        // 3, 11, 19, 27 and 35 make five and 8 is the bonus, which gives the separate code 15
        // instead of 5.
        QTest::newRow("five and the bonus") << SixNumbers{3, 8, 11, 19, 27, 35} << 15;
        QTest::newRow("six") << SixNumbers{3, 11, 19, 27, 35, 43} << 6;
        QTest::newRow("six in another order") << SixNumbers{43, 35, 27, 19, 11, 3} << 6;
    }
    void matchCodes() {
        QFETCH(SixNumbers, line);
        QFETCH(int, code);
        QCOMPARE(matchCode(drawBalls, drawBonus, line), qint16(code));
        // The count on bits must agree with the plain count above. Both optionals hold a value
        // here because the numbers lie within 0 to 63 and the draw has none twice; a new row
        // outside that range would dereference an empty one.
        QCOMPARE(matchCode(*drawBits(drawBalls), drawBonus, *lineBits(line)), qint16(code));
    }

    // Numbers the bits cannot hold, and a draw with a number twice, are left to the plain count.
    void bitsOnlyForNumbersTheyHold_data() {
        QTest::addColumn<SixNumbers>("numbers");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("draw");
        QTest::newRow("1 to 49") << SixNumbers{1, 2, 3, 47, 48, 49} << true << true;
        // The two ends of what the bits hold; the next two rows step just past them, to 64 and -1.
        QTest::newRow("0 and 63") << SixNumbers{0, 2, 3, 4, 5, 63} << true << true;
        QTest::newRow("64") << SixNumbers{1, 2, 3, 4, 5, 64} << false << false;
        QTest::newRow("below 0") << SixNumbers{-1, 2, 3, 4, 5, 6} << false << false;
        // Lines and draws differ here: a repeated number still gives bits for a line, but none for
        // a draw.
        QTest::newRow("a number twice") << SixNumbers{3, 3, 4, 5, 6, 7} << true << false;
    }
    void bitsOnlyForNumbersTheyHold() {
        QFETCH(SixNumbers, numbers);
        QFETCH(bool, line);
        QFETCH(bool, draw);
        QCOMPARE(lineBits(numbers).has_value(), line);
        QCOMPARE(drawBits(numbers).has_value(), draw);
    }

    // One line against the draw of 5 June: the row it gets, if any, checked field by field.
    void eachLineGetsTheRowOfItsClass_data() {
        QTest::addColumn<SixNumbers>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<qint64>>("options");
        QTest::addColumn<QString>("row"); // Line1..6|LineName|Matches|Amount, empty for none
        QTest::newRow("code 0") << SixNumbers{1, 2, 4, 5, 6, 7} << "Nil" << amounts << "";
        // The name spells out all six drawn numbers while the line has none of them, so a match
        // could only come from reading the name.
        QTest::newRow("digits of a name never match")
            << SixNumbers{1, 2, 4, 5, 6, 7} << "03 11 19 27 35 43" << amounts << "";
        // Codes 1 to 6 take the amounts at index 0 to 5, and five with the bonus takes index 6.
        // Here only 3 is drawn, so the code is 1 and the amount 11234.
        QTest::newRow("one number")
            << SixNumbers{1, 2, 3, 5, 6, 7} << "One" << amounts << "1|2|3|5|6|7|One| 1|11234";
        QTest::newRow("two numbers")
            << SixNumbers{1, 2, 3, 11, 6, 7} << "Two" << amounts << "1|2|3|11|6|7|Two| 2|25001";
        QTest::newRow("three numbers") << SixNumbers{3, 11, 19, 40, 41, 42} << "Three" << amounts
                                       << "3|11|19|40|41|42|Three| 3|123456";
        QTest::newRow("four numbers, the bonus ignored")
            << SixNumbers{3, 8, 11, 19, 27, 40} << "Four" << amounts
            << "3|8|11|19|27|40|Four| 4|1000001";
        QTest::newRow("five numbers") << SixNumbers{3, 11, 19, 27, 35, 40} << "Five" << amounts
                                      << "3|11|19|27|35|40|Five| 5|10000000";
        // This class has a match text of its own; the others are a space and one digit. Its amount
        // is the last in the list, 100000009, not the 10000000 of plain five.
        QTest::newRow("five numbers and the bonus")
            << SixNumbers{3, 8, 11, 19, 27, 35} << "Bonus" << amounts
            << "3|8|11|19|27|35|Bonus|5 and Bonus|100000009";
        // This amount does not fit in 32 bits, so a narrower type on the way to the table would
        // show.
        QTest::newRow("six numbers") << SixNumbers{3, 11, 19, 27, 35, 43} << "Jackpot" << amounts
                                     << "3|11|19|27|35|43|Jackpot| 6|90000000000";
        // The numbers are written in the order of the line, not sorted, and the long name must
        // come back whole.
        QTest::newRow("the line's own order and a name of 30 characters")
            << SixNumbers{43, 3, 35, 11, 27, 19} << QString(30, u'N') << amounts
            << "43|3|35|11|27|19|" + QString(30, u'N') + "| 6|90000000000";
        QList<qint64> twoIsZero = amounts;
        // Index 1 is the amount for two numbers. A zero there means that the class wins nothing,
        // so no row is written at all, rather than one of zero.
        twoIsZero[1] = 0;
        QTest::newRow("two numbers, their amount zero")
            << SixNumbers{1, 2, 3, 11, 6, 7} << "Two" << twoIsZero << "";
        QTest::newRow("three numbers beside a zero amount for two")
            << SixNumbers{3, 11, 19, 40, 41, 42} << "Three" << twoIsZero
            << "3|11|19|40|41|42|Three| 3|123456";
        QList<qint64> bonusIsZero = amounts;
        // With the bonus class at zero, a line of five and the bonus gets no row; it does not fall
        // back to the amount for five.
        bonusIsZero[6] = 0;
        QTest::newRow("five and the bonus, its amount zero")
            << SixNumbers{3, 8, 11, 19, 27, 35} << "Bonus" << bonusIsZero << "";
        QTest::newRow("five without the bonus beside it")
            << SixNumbers{3, 11, 19, 27, 35, 40} << "Five" << bonusIsZero
            << "3|11|19|27|35|40|Five| 5|10000000";
        QList<qint64> negative = amounts;
        // Only zero stands for no win. A test for amounts above zero would lose this row of -5000.
        negative[0] = -5000;
        QTest::newRow("a negative amount is an amount")
            << SixNumbers{1, 2, 3, 5, 6, 7} << "One" << negative << "1|2|3|5|6|7|One| 1|-5000";
    }
    void eachLineGetsTheRowOfItsClass() {
        QFETCH(SixNumbers, line);
        QFETCH(QString, name);
        QFETCH(QList<qint64>, options);
        QFETCH(QString, row);
        storeOptions(*folder, options);
        storeLine(*folder, line, name);
        computeFor(1);
        // Nothing reported means that a missing row was never tried, not refused by the engine.
        QVERIFY(reported.isEmpty());
        const QString draw = QStringLiteral("1999-06-05|3|11|19|27|35|43|8|");
        // Compares the whole table, so a row too many fails as surely as a wrong field.
        QCOMPARE(winnings(*folder), row.isEmpty() ? QStringList{} : QStringList{draw + row});
    }

    void anAmountNotSetWinsNothing() {
        storeOptions(*folder, amounts);
        // NULL must act like a zero amount: the line with three numbers gets no row and raises no
        // failure, and the line with four is still written. The column name is quoted because it
        // starts with a digit.
        folder->sql(QStringLiteral("UPDATE Options SET \"3Nos\" = NULL"));
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("Three"));
        storeLine(*folder, {3, 11, 19, 27, 41, 42}, QStringLiteral("Four"));
        computeFor(1);
        QCOMPARE(winnings(*folder).size(), 1);
        QVERIFY(winnings(*folder).first().endsWith(QStringLiteral("|Four| 4|1000001")));
    }

    // The draw's old rows go, hand corrections with them; other draws' rows stay where they
    // were; the new rows follow in the order of the lines.
    void theDrawsOldRowsAreReplaced() {
        storeOptions(*folder, amounts);
        storeOldWinning(*folder, QStringLiteral("1999-06-05"), QStringLiteral("Old 1"));
        // The other draw's row lies between the two to be deleted, so a deletion by place instead
        // of by date would show.
        storeOldWinning(*folder, QStringLiteral("1999-06-02"), QStringLiteral("Other draw"));
        storeOldWinning(*folder, QStringLiteral("1999-06-05"), QStringLiteral("Old 2"));
        storeLine(*folder, {3, 11, 19, 27, 35, 40}, QStringLiteral("Zed"));
        storeLine(*folder, {1, 2, 4, 5, 6, 7}, QStringLiteral("Nothing"));
        // Abel comes after Zed in the table, so an order by name would differ from the expected
        // one. The line between them matches nothing and leaves no gap.
        storeLine(*folder, {1, 2, 3, 11, 6, 7}, QStringLiteral("Abel"));
        computeFor(1);
        QCOMPARE(folder->query(QStringLiteral("SELECT DrawDate, LineName, Amount FROM Winnings "
                                              "ORDER BY OrderKey")),
                 (QStringList{"1999-06-02|Other draw|77770000", "1999-06-05|Zed|10000000",
                              "1999-06-05|Abel|25001"}));
        // Computing it again gives the same rows again, not twice as many.
        computeFor(1);
        QCOMPARE(folder->query(QStringLiteral("SELECT LineName FROM Winnings ORDER BY OrderKey")),
                 (QStringList{"Other draw", "Zed", "Abel"}));
    }

    void withoutLinesNothingIsTouched() {
        storeOptions(*folder, amounts);
        // The old row belongs to the draw being computed, so it survives only if the lines are
        // looked for before anything is deleted.
        storeOldWinning(*folder, QStringLiteral("1999-06-05"), QStringLiteral("Kept"));
        const QStringList before = winnings(*folder);
        computeFor(1);
        QCOMPARE(winnings(*folder), before);
        QVERIFY(reported.isEmpty());
    }

    // A line whose row the engine refuses is reported, and the lines after it are written.
    void aRowThatCannotBeWrittenIsReportedAndTheNextFollows() {
        storeOptions(*folder, amounts);
        // ABORT undoes just the refused INSERT, so First stays written. The three lines have equal
        // numbers and differ only in name, which leaves the trigger as the sole reason for a
        // missing row.
        folder->sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Winnings "
                                   "WHEN NEW.LineName = 'Refused' "
                                   "BEGIN SELECT RAISE(ABORT, 'this line is refused'); END"));
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("First"));
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("Refused"));
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("Last"));
        computeFor(1);
        QCOMPARE(folder->query(QStringLiteral("SELECT LineName FROM Winnings ORDER BY OrderKey")),
                 (QStringList{"First", "Last"}));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(QStringLiteral("this line is refused")),
                 qPrintable(reported.first()));
    }

    // Without its Options row the computation ends at the first line that wins: what was
    // deleted stays deleted.
    void noOptionsRowEndsTheComputation() {
        storeOldWinning(*folder, QStringLiteral("1999-06-05"), QStringLiteral("Old"));
        // A line without a match needs no amount, so it can pass without the Options row; the line
        // after it has three numbers and does need one.
        storeLine(*folder, {1, 2, 4, 5, 6, 7}, QStringLiteral("Nothing"));
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("Three"));
        int number = 0;
        try {
            computeFor(1);
        } catch (const Failure& failure) {
            number = failure.number();
        }
        QCOMPARE(number, failures::NoCurrentRow);
        QVERIFY(winnings(*folder).isEmpty());
    }

    // A line that cannot be read ends the computation there: the lines before it have their rows,
    // the lines after it get none; the draw's old rows are gone all the same.
    void aLineThatCannotBeReadEndsTheComputation_data() {
        QTest::addColumn<QStringList>("names"); // in table order; "Broken" cannot be read
        QTest::addColumn<QStringList>("written");
        QTest::newRow("in the middle")
            << QStringList{"Before", "Broken", "After"} << QStringList{"Before"};
        // With no line before the broken one the table ends up empty, which shows that the old row
        // was deleted before the failure.
        QTest::newRow("the first") << QStringList{"Broken", "After"} << QStringList{};
    }
    void aLineThatCannotBeReadEndsTheComputation() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, written);
        storeOptions(*folder, amounts);
        storeOldWinning(*folder, QStringLiteral("1999-06-05"), QStringLiteral("Old"));
        for (const QString& name : names)
            storeLine(*folder, {3, 11, 19, 40, 41, 42}, name);
        // Stored whole first and damaged afterwards, so the line keeps its place among the others.
        folder->sql(QStringLiteral("UPDATE Lines SET Ball4 = NULL WHERE Name = 'Broken'"));
        int number = 0;
        try {
            computeFor(1);
        } catch (const Failure& failure) {
            number = failure.number();
        }
        QCOMPARE(number, failures::InvalidNull);
        QCOMPARE(folder->query(QStringLiteral("SELECT LineName FROM Winnings")), written);
        // The failure was thrown, not handed to the callback, which is for rows that cannot be
        // written.
        QVERIFY(reported.isEmpty());
    }

    // The draws of one run are computed against the lines read for the first, each draw's rows
    // carrying that draw; the lines are read again once a transaction has ended.
    void linesKeptForARunAreReadAgainAfterACommit() {
        storeOptions(*folder, amounts);
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("First"));
        WinningsComputation computation(*db);
        const DrawnNumbers june2{QDate(1999, 6, 2), drawBalls, drawBonus};
        // The third ball is 20 where the stored draw has 19, so the rows show that compute works
        // from the numbers it is given. First then matches 3 and 11 on this draw, but 3, 11 and 19
        // on 2 June.
        const DrawnNumbers june5{QDate(1999, 6, 5), {3, 11, 20, 27, 35, 43}, drawBonus};
        const auto ignore = [](const Failure&) {
        };
        db->beginWork();
        computation.compute(june5, ignore);
        computation.compute(june2, ignore);
        db->endWork();
        // Added between the two transactions, so it gets a row only if the same computation object
        // reads the lines again. It matches 3, 11, 27 and 35 of the changed draw, hence 4.
        storeLine(*folder, {3, 11, 19, 27, 35, 42}, QStringLiteral("Second"));
        db->beginWork();
        computation.compute(june5, ignore);
        db->endWork();
        // The row of 2 June comes first although it was computed second: the last compute deleted
        // the row of 5 June and wrote its two new ones at the end.
        QCOMPARE(folder->query(QStringLiteral("SELECT DrawDate, DrawnBall3, LineName, Matches "
                                              "FROM Winnings ORDER BY OrderKey")),
                 (QStringList{"1999-06-02|19|First| 3", "1999-06-05|20|First| 2",
                              "1999-06-05|20|Second| 4"}));
    }

    void theDrawRecordSetIsNotMoved() {
        storeOptions(*folder, amounts);
        storeLine(*folder, {3, 11, 19, 40, 41, 42}, QStringLiteral("Three"));
        Recordset draws = db->openRecordset(QStringLiteral("Draws"));
        draws.moveFirst();
        // The draw is taken from the record the set stands on, here the first. The caller's set
        // must still be open and on 2 June afterwards, so a caller can go on stepping through it.
        ComputeWinnings(*db, draws, [](const Failure&) {});
        QCOMPARE(draws.date(QStringLiteral("DrawDate")), QDate(1999, 6, 2));
        QVERIFY(draws.isOpen());
        QCOMPARE(folder->query(QStringLiteral("SELECT DrawDate FROM Winnings")),
                 QStringList{"1999-06-02"});
    }

private:
    // ComputeWinnings for the Draws row at position, failures of rows collected.
    void computeFor(int position) {
        // Positions count from 0 and follow the order in which the set gives the draws.
        Recordset draws = db->openRecordset(QStringLiteral("Draws"));
        draws.moveFirst();
        for (int i = 0; i < position; ++i)
            draws.moveNext();
        ComputeWinnings(*db, draws,
                        [this](const Failure& failure) { reported << failure.description(); });
    }

    // Declared before db because members are destroyed in reverse order: the database then still
    // goes first when cleanup has not run.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Database> db;
    QStringList reported;
};

// The class is defined in a .cpp file, so the .moc file with its Q_OBJECT code has to be included
// after it, as below.
DRAWKEEP_TEST(ComputeWinningsTest)
#include "ComputeWinningsTest.moc"
