/*
 * Feeds CSV text to the draws import and checks what comes out: first the draws or the refusal the
 * reader gives, then what a data file holds after those draws are imported. Reading and storing
 * are two steps, joined by a vector of draws: readDrawsCsv turns bytes into draws or throws
 * ImportRefusal, and importDraws puts the vector into an open Database. The reading tests
 * therefore need no data file, while the storing tests each make a DataFolder, set its rows by SQL
 * before the Database opens it, and afterwards query the folder. Draws and rows are compared as
 * text joined by "|".
 */
#include "draws/logic/DrawsImport.h"

#include "draws/logic/ImportRefusal.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QTest>

namespace {

// Runs the reader over bytes in memory. The size is passed along with the device, and an empty
// progress function means the caller does not follow the reading. ImportRefusal is let through,
// for the tests to catch.
std::vector<ImportedDraw> read(const QByteArray& text, const ImportProgress& progress = {}) {
    QBuffer input;
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    return readDrawsCsv(input, text.size(), progress);
}

// Each draw as "yyyy-mm-dd|main...|bonus".
QStringList shown(const std::vector<ImportedDraw>& draws) {
    QStringList rows;
    for (const ImportedDraw& draw : draws) {
        QStringList fields{draw.date().toString(Qt::ISODate)};
        for (qint64 n : draw.main())
            fields << QString::number(n);
        fields << QString::number(draw.bonus());
        rows << fields.join(u'|');
    }
    return rows;
}

// What every row of acceptedForms must come to, so the texts there differ in form but hold these
// same two draws.
const QStringList twoDraws{"2020-01-04|1|2|3|4|5|6|7", "2020-01-08|10|20|30|40|41|49|11"};

// Ordered by OrderKey and not by DrawDate, so a test that compares the result also checks the
// order in which the draws were stored.
const QString drawsQuery =
    QStringLiteral("SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM Draws "
                   "ORDER BY OrderKey");
// The join gives a row only for a number that both tables hold: with 41 gone from DrawGraph, 41 is
// left out of the result altogether.
const QString countsQuery =
    QStringLiteral("SELECT d.Number, d.Occurences, b.Occurences FROM DrawGraph d JOIN BonusGraph b "
                   "ON b.Number = d.Number ORDER BY d.Number");

} // namespace

// Qt Test runs the private slots, and calls a slot ending in _data first to fill the table for the
// slot it is named after. QFETCH finds a column by its name and type, so both must stay the same
// as in addColumn, and each newRow must give its values in column order.
class DrawsImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Headers by any of their names, dates in each form, rows in either order: draws come out
    // ascending by date with their main numbers ascending.
    void acceptedForms_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("export form, oldest first")
            << QByteArray("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                          "2020-01-04,1,2,3,4,5,6,7\n2020-01-08,10,20,30,40,41,49,11\n");
        QTest::newRow("newest first, dd-Mon-yyyy, balls unsorted, other columns")
            << QByteArray("Draw Date,Day,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,"
                          "Machine\n08-JAN-2020,Wed,49,41,40,30,20,10,11,Arthur\n"
                          "04-Jan-2020,Sat,6,5,4,3,2,1,7,Lancelot\n");
        // The day comes first: 08/01/2020 has to read as 8 January, not 1 August. The blank line
        // at the end must not count as a row with too few fields.
        QTest::newRow("Number Drawn, dd/mm/yyyy, semicolons, blanks and case in headers")
            << QByteArray("  date ;NUMBER DRAWN 1;Number Drawn 2;Number Drawn 3;Number Drawn 4;"
                          "Number Drawn 5;number drawn6;Bonus  Number\r\n"
                          "08/01/2020;10;20;30;40;41;49;11\r\n04/01/2020;1;2;3;4;5;6;7\r\n\r\n");
        // Columns are found by header and not by place, since here the bonus comes first and the
        // date eighth. The first note holds a comma and doubled quotes inside its quotes, so
        // splitting at each comma would break the row; the date 2020-1-4 has no leading zeros.
        QTest::newRow("N1 to N6 in another order, quoted, with a byte-order mark") << QByteArray(
            "\xEF\xBB\xBF\"Bonus\",\"N6\",\"N5\",\"N4\",\"N3\",\"N2\",\"N1\",\"Date\","
            "\"Notes\"\n7,6,5,4,3,2,1,2020-1-4,\"a \"\"quiet\"\", one\"\n"
            "11,49,41,40,30,20,10,2020-01-08,\n");
        QTest::newRow("tab-separated")
            << QByteArray("DrawDate\tBall 1\tBall 2\tBall 3\tBall 4\tBall 5\tBall 6\tBonus Ball\n"
                          "2020-01-04\t1\t2\t3\t4\t5\t6\t7\n"
                          "2020-01-08\t 10\t20\t30\t40\t41\t49\t11 \n");
        // The bytes A3 and 80 are the pound and euro signs in Windows-1252 and are not valid UTF-8
        // where they stand. The literals are split after them because a hex escape takes in every
        // hex digit that follows, so the 1 of "10" would become part of the escape.
        QTest::newRow("Windows-1252, its draw columns plain")
            << QByteArray("Date,N1,N2,N3,N4,N5,N6,Bonus,Prize\n2020-01-04,1,2,3,4,5,6,7,\xA3"
                          "10\n2020-01-08,10,20,30,40,41,49,11,\x80"
                          "5\n");
    }
    void acceptedForms() {
        QFETCH(QByteArray, text);
        // An exception that left the slot would not show the refusal's text, so it is caught and
        // reported as the failure message.
        try {
            QCOMPARE(shown(read(text)), twoDraws);
        } catch (const ImportRefusal& refused) {
            QFAIL(qPrintable(refused.text()));
        }
    }

    // Every fault is found before anything is written, and named with its line.
    void refusals_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a number above 49") << QByteArray("2020-01-08,10,20,30,40,41,50,11\n")
                                           << "Line 3: The number 50 is not between 1 and 49.";
        QTest::newRow("a nought") << QByteArray("2020-01-08,0,20,30,40,41,49,11\n")
                                  << "Line 3: The number 0 is not between 1 and 49.";
        QTest::newRow("a bonus above 49") << QByteArray("2020-01-08,10,20,30,40,41,49,50\n")
                                          << "Line 3: The number 50 is not between 1 and 49.";
        QTest::newRow("no number") << QByteArray("2020-01-08,10,20,30,40,,49,11\n")
                                   << "Line 3: \"\" is not a ball number.";
        QTest::newRow("a fraction") << QByteArray("2020-01-08,10,20,30,40,4.5,49,11\n")
                                    << "Line 3: \"4.5\" is not a ball number.";
        QTest::newRow("a repeated number") << QByteArray("2020-01-08,10,20,30,20,41,49,11\n")
                                           << "Line 3: The number 20 is drawn twice.";
        // 10 stands first and fifth, so the two are not neighbours in the row, and once the
        // numbers are in ascending order they are the very first pair.
        QTest::newRow("the lowest number repeated")
            << QByteArray("2020-01-08,10,20,30,40,10,49,11\n")
            << "Line 3: The number 10 is drawn twice.";
        QTest::newRow("a bonus among the main numbers")
            << QByteArray("2020-01-08,10,20,30,40,41,49,41\n")
            << "Line 3: The bonus 41 is also a main number.";
        QTest::newRow("an unreadable date") << QByteArray("8th Jan 2020,10,20,30,40,41,49,11\n")
                                            << "Line 3: \"8th Jan 2020\" is not a date.";
        QTest::newRow("a day that does not exist")
            << QByteArray("31/02/2020,10,20,30,40,41,49,11\n")
            << "Line 3: \"31/02/2020\" is not a date.";
        QTest::newRow("the same date twice")
            << QByteArray("2020-01-11,10,20,30,40,41,49,11\n2020-01-04,10,20,30,40,41,49,11\n")
            << "Line 4: The date 2020-01-04 is also on line 2.";
        QTest::newRow("too few fields")
            << QByteArray("2020-01-08,10,20,30\n") << "Line 3: The row has 4 fields, 8 are needed.";
        // B9 and B2 are superscript one and two in Windows-1252. They must be decoded for the
        // message, yet not be taken for the number 12.
        QTest::newRow("Windows-1252 where a number belongs")
            << QByteArray("2020-01-08,10,20,30,40,41,\xB9\xB2,11\n")
            << QString::fromUtf8("Line 3: \"¹²\" is not a ball number.");
        QTest::newRow("an unclosed quote, the other rows after it")
            << QByteArray("\"2020-01-08,10,20,30,40,41,49,11\n")
                   .append(QByteArray("2020-01-11,10,20,30,40,41,49,12\n").repeated(98))
            << "Line 3: A quote (\") opens a field here and is never closed, so every line after "
               "it would be read as part of that field.";
        QTest::newRow("a fault past the first read")
            << QByteArray("2020-01-08,10,20,30,40,41,49,11\n")
                   .append(QByteArray("\n").repeated(70000))
                   .append("2020-01-11,10,20,30,40,41,49,49\n")
            << "Line 70004: The bonus 49 is also a main number.";
    }
    void refusals() {
        QFETCH(QByteArray, rows);
        QFETCH(QString, refusal);
        const QByteArray text = "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                                "2020-01-04,1,2,3,4,5,6,7\n" +
                                rows;
        try {
            read(text);
            // Reached only when read() returned normally. Without it a text that is wrongly
            // accepted would pass, as the comparison stands in the handler.
            QFAIL("read without refusal");
        } catch (const ImportRefusal& refused) {
            QCOMPARE(refused.text(), refusal);
        }
    }

    void fileRefusals_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("0 bytes") << QByteArray() << "The file is empty.";
        QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << "The file is empty.";
        QTest::newRow("no bonus column")
            << QByteArray("Date,N1,N2,N3,N4,N5,N6\n2020-01-04,1,2,3,4,5,6\n")
            << "Line 1: There is no Bonus Ball column.";
        // There is no row after the header, so the refusal has to come from the header alone.
        QTest::newRow("no date column") << QByteArray("When,N1,N2,N3,N4,N5,N6,Bonus\n")
                                        << "Line 1: There is no DrawDate column.";
        // The header has eight columns, as many as are needed, but N7 in place of N4. The missing
        // column is named Ball 4 although the file uses the N names.
        QTest::newRow("a main number column missing")
            << QByteArray("Date,N1,N2,N3,N5,N6,N7,Bonus\n") << "Line 1: There is no Ball 4 column.";
        // The length is given because the bytes contain NULs: without it QByteArray would end at
        // the first one and hold 7 bytes instead of 10.
        QTest::newRow("binary bytes") << QByteArray("\x7F"
                                                    "ELF\x02\x01\x01\0\0\0",
                                                    10)
                                      << "Line 1: The file is not a text file of draws.";
    }
    void fileRefusals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        try {
            read(text);
            QFAIL("read without refusal");
        } catch (const ImportRefusal& refused) {
            QCOMPARE(refused.text(), refusal);
        }
    }

    // A draw not later than the last row of Draws is skipped, whatever its place in the file.
    void onlyLaterDrawsAreSaved() {
        DataFolder folder;
        folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6, Bonus) VALUES ('2020-01-04', 1, 2, 3, 4, 5, 6, 7)"));
        Database db;
        db.openDataFile(folder.dataPath());
        // The last stored draw is 2020-01-04. The draws of 11 and 8 January are later and go in;
        // the one of the same date and the one of 1 January are skipped, which makes two and two.
        const ImportOutcome outcome =
            importDraws(db,
                        read("Date,N1,N2,N3,N4,N5,N6,Bonus\n"
                             "2020-01-11,9,8,7,6,5,4,3\n2020-01-04,1,2,3,4,5,6,7\n"
                             "2020-01-01,1,2,3,4,5,6,7\n2020-01-08,10,20,30,40,41,49,11\n"),
                        {});
        QCOMPARE(outcome.imported, qsizetype(2));
        QCOMPARE(outcome.skipped, qsizetype(2));
        // 8 January is stored before 11 January although the file has them the other way round,
        // because read() returns the draws ascending.
        QCOMPARE(folder.query(drawsQuery),
                 (QStringList{"2020-01-04|1|2|3|4|5|6|7", "2020-01-08|10|20|30|40|41|49|11",
                              "2020-01-11|4|5|6|7|8|9|3"}));
    }

    // Winnings rows another program left for a date being imported are replaced, as a save
    // replaces them; rows of other dates stay.
    void oldWinningsOfAnImportedDateAreReplaced() {
        DataFolder folder;
        // Only three matching numbers win anything here. The line below shares just 1, 2 and 3
        // with either imported draw, so each draw should give one winnings row.
        folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", "
                                  "\"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (3, 0, "
                                  "0, 100000, 0, 0, 0, 0, -1)"));
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES ('Family', 1, 2, 3, 40, 41, 42)"));
        // One stale row has the date of an imported draw, the other a date that is not in the
        // import. Their name and matches differ from what the import works out, so a row left
        // behind can be told from a new one.
        for (const char* date : {"2020-01-08", "2019-12-28"})
            folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, Amount) "
                                      "VALUES (?, 'Stale', ' 6', 1)"),
                       {QString::fromLatin1(date)});
        Database db;
        db.openDataFile(folder.dataPath());
        importDraws(db,
                    read("Date,N1,N2,N3,N4,N5,N6,Bonus\n2020-01-04,1,2,3,4,5,6,7\n"
                         "2020-01-08,1,2,3,9,10,11,12\n"),
                    {});
        db.close();
        // The kept row of 2019 comes first in table order and the new rows follow it in date
        // order.
        QCOMPARE(
            folder.query(QStringLiteral(
                "SELECT DrawDate, LineName, Matches FROM Winnings ORDER BY OrderKey")),
            (QStringList{"2019-12-28|Stale| 6", "2020-01-04|Family| 3", "2020-01-08|Family| 3"}));
    }

    // Each number's count is written once, at the end, whatever number of draws holds it, and
    // comes to the count the file held plus the imported draws that hold it.
    void eachCountIsWrittenOnce() {
        DataFolder folder;
        // Each number starts from its own count, 1 to 49 here and 99 down to 51 in BonusGraph. A
        // count that restarts at zero, or is taken from another number or the other table, then
        // shows up in the sums below.
        folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Number"));
        folder.sql(QStringLiteral("UPDATE BonusGraph SET Occurences = 100 - Number"));
        folder.sql(QStringLiteral("CREATE TABLE WriteLog (Entry TEXT)"));
        // The triggers are made after the two updates above, so those are not logged. SQLite fires
        // them once for each updated row, which makes one log entry for each write of a count.
        for (const char* table : {"DrawGraph", "BonusGraph"})
            folder.sql(QStringLiteral("CREATE TRIGGER log%1 AFTER UPDATE ON %1 BEGIN INSERT INTO "
                                      "WriteLog VALUES ('%1 ' || NEW.Number); END")
                           .arg(QLatin1String(table)));
        QByteArray text("Date,N1,N2,N3,N4,N5,N6,Bonus\n");
        // One draw a week, so the dates ascend without repeats. n runs from 0 to 43, which makes
        // the main numbers n + 1 to n + 6 cover 1 to 49. At n = 43 the bonus would be 50, so 37 is
        // used, which is not among the main numbers 44 to 49.
        for (int i = 0; i < 300; ++i) {
            const int n = i % 44;
            text += QDate(2020, 1, 4).addDays(7 * i).toString(Qt::ISODate).toLatin1() +
                    QStringLiteral(",%1,%2,%3,%4,%5,%6,%7\n")
                        .arg(n + 1)
                        .arg(n + 2)
                        .arg(n + 3)
                        .arg(n + 4)
                        .arg(n + 5)
                        .arg(n + 6)
                        .arg(n + 7 <= 49 ? n + 7 : n - 6)
                        .toLatin1();
        }
        Database db;
        db.openDataFile(folder.dataPath());
        // Here the import runs inside work the caller has already begun, while the other tests
        // call it with none open.
        db.beginWork();
        QCOMPARE(importDraws(db, read(text), {}).imported, qsizetype(300));
        db.endWork();
        db.close();
        // Both lists are sorted because the order of the writes is not part of the check. A number
        // written twice would still show, as one entry too many.
        QStringList writes = folder.query(QStringLiteral("SELECT Entry FROM WriteLog"));
        writes.sort();
        // UNION drops repeats, so each drawn number is expected once however many draws hold it;
        // UNION ALL then adds the bonus numbers.
        QStringList once = folder.query(QStringLiteral(
            "SELECT 'DrawGraph ' || Number FROM DrawGraph WHERE Number IN (SELECT Ball1 FROM Draws "
            "UNION SELECT Ball2 FROM Draws UNION SELECT Ball3 FROM Draws UNION SELECT Ball4 FROM "
            "Draws UNION SELECT Ball5 FROM Draws UNION SELECT Ball6 FROM Draws) UNION ALL SELECT "
            "'BonusGraph ' || Number FROM BonusGraph WHERE Number IN (SELECT Bonus FROM Draws)"));
        once.sort();
        // Guards the expected list itself: main numbers cover 1 to 49, and bonuses cover 7 to 49,
        // which is 43 numbers.
        QCOMPARE(once.size(), 49 + 43);
        QCOMPARE(writes, once);
        // Counts the rows that are wrong, so 0 is the good result. Number 1 is drawn only when n
        // is 0, which happens 7 times in 300 draws, so its count goes from 1 to 8.
        QCOMPARE(folder.query(QStringLiteral(
                     "SELECT count(*) FROM DrawGraph WHERE Occurences <> Number + (SELECT "
                     "count(*) FROM Draws WHERE Number IN (Ball1, Ball2, Ball3, Ball4, Ball5, "
                     "Ball6))")),
                 QStringList{"0"});
        // Bonus 37 comes up at n = 30, 7 times, and at n = 43, 6 times, so its count goes from 63
        // to 76. Numbers 1 to 6 are never a bonus and keep their start.
        QCOMPARE(folder.query(QStringLiteral(
                     "SELECT count(*) FROM BonusGraph WHERE Occurences <> 100 - Number + "
                     "(SELECT count(*) FROM Draws WHERE Bonus = Number)")),
                 QStringList{"0"});
    }

    // A step that fails part-way, or a cancel after some draws, leaves the data file as it was.
    void anAbortedImportStoresNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("a count row missing") << false;
        QTest::newRow("cancelled") << true;
    }
    void anAbortedImportStoresNothing() {
        QFETCH(bool, cancel);
        DataFolder folder;
        // 41 is in the second of the three draws, so the import meets a count it has no row for.
        // The row goes before the counts are noted below, so that the comparison at the end is
        // with the file as the import found it.
        if (!cancel)
            folder.sql(QStringLiteral("DELETE FROM DrawGraph WHERE Number = 41"));
        const QStringList counts = folder.query(countsQuery);
        Database db;
        db.openDataFile(folder.dataPath());
        const std::vector<ImportedDraw> draws = read("Date,N1,N2,N3,N4,N5,N6,Bonus\n"
                                                     "2020-01-04,1,2,3,4,5,6,7\n"
                                                     "2020-01-08,10,20,30,40,41,49,11\n"
                                                     "2020-01-11,9,8,7,6,5,4,3\n");
        int calls = 0;
        // Returning false asks the import to stop: the first call gives true, the second false.
        const ImportProgress stopAtTheSecond = [&](int) {
            return ++calls < 2;
        };
        // Each handler sets this only in its own case, so the wrong kind of exception fails the
        // test, and so does an import that runs to its end.
        bool aborted = false;
        try {
            importDraws(db, draws, cancel ? stopAtTheSecond : ImportProgress());
        } catch (const ImportCancelled&) {
            aborted = cancel;
        } catch (const Failure&) {
            aborted = !cancel;
        }
        QVERIFY(aborted);
        db.close();
        QVERIFY(folder.query(drawsQuery).isEmpty());
        QCOMPARE(folder.query(countsQuery), counts);
    }
};

// The moc file below has to be included after the class, because a Q_OBJECT class declared in a
// .cpp file needs its generated code in the same file.
DRAWKEEP_TEST(DrawsImportTest)
#include "DrawsImportTest.moc"
