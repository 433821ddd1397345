#include "winnings/logic/LineRecords.h"

#include "common/Failures.h"
#include "statistics/StatisticsData.h"
#include "store/Database.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

const SixNumbers family{1, 3, 11, 20, 30, 40};
const SixNumbers work{2, 4, 6, 8, 10, 12};

LineRecords recordsOf(const DataFolder& folder, const std::vector<QDate>& drawDates = {}) {
    Database db;
    db.open(folder.dataPath());
    return lineRecords(db, drawDates);
}

// A record as "name|numbers|in or gone|wins|won|best@date|since".
QString shown(const LineRecord& r) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6@%7|%8")
        .arg(r.name, sixNumbersText(r.balls),
             r.inSyndicate ? QStringLiteral("in") : QStringLiteral("gone"))
        .arg(r.wins)
        .arg(formatCurrency(r.won))
        .arg(r.bestMatch)
        .arg(r.bestOn.toString(QStringLiteral("dd-MM-yy")),
             r.drawsSinceWin ? QString::number(*r.drawsSinceWin) : QStringLiteral("never"));
}

QStringList shown(const LineRecords& records) {
    QStringList rows;
    for (const LineRecord& r : records.lines)
        rows << shown(r);
    return rows;
}

std::vector<QDate> days(int count) {
    std::vector<QDate> dates;
    for (int i = 0; i < count; ++i)
        dates.push_back(drawDay(i));
    return dates;
}

} // namespace

// What each line has won, from Lines and Winnings as they stand.
class LineRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noLinesAndNoWinnings() {
        DataFolder folder;
        const LineRecords records = recordsOf(folder, days(3));
        QVERIFY(records.lines.empty());
        QCOMPARE(shown(records.total),
                 QStringLiteral("|00  00  00  00  00  00|in|0|£0.00|0@|never"));
    }

    // Every line in Lines order, also one that never won.
    void linesInTableOrderAndOneThatNeverWon() {
        DataFolder folder;
        storeLine(folder, QStringLiteral("Work"), work);
        storeLine(folder, QStringLiteral("Family"), family);
        storeWin(folder,
                 {drawDay(1), QStringLiteral("Family"), family, QStringLiteral(" 4"), 10000});
        const LineRecords records = recordsOf(folder, days(4));
        QCOMPARE(shown(records),
                 (QStringList{QStringLiteral("Work|02  04  06  08  10  12|in|0|£0.00|0@|never"),
                              QStringLiteral("Family|01  03  11  20  30  40|in|1|£100.00|4@%1|2")
                                  .arg(drawDay(1).toString("dd-MM-yy"))}));
    }

    // The amounts as they stand: a row corrected by hand counts at its new amount.
    void aLineWithACorrectedAmount() {
        DataFolder folder;
        storeLine(folder, QStringLiteral("Family"), family);
        storeWin(folder,
                 {drawDay(0), QStringLiteral("Family"), family, QStringLiteral(" 3"), 1000});
        storeWin(folder,
                 {drawDay(2), QStringLiteral("Family"), family, QStringLiteral(" 3"), 1000});
        folder.sql(QStringLiteral("UPDATE Winnings SET Amount = 123450000 WHERE DrawDate = ?"),
                   {drawDay(2).toString(Qt::ISODate)});
        const LineRecords records = recordsOf(folder, days(3));
        QCOMPARE(records.lines.at(0).won, Money::fromUnits(123550000));
        QCOMPARE(records.lines.at(0).wins, 2);
        QCOMPARE(records.total.won, Money::fromUnits(123550000));
        QCOMPARE(records.lines.at(0).drawsSinceWin, 0);
    }

    // Rows of lines since deleted are grouped under their stored name and numbers, after the
    // lines of the syndicate, in the order their first row was written.
    void deletedLines() {
        DataFolder folder;
        storeLine(folder, QStringLiteral("Family"), family);
        storeWin(folder, {drawDay(0), QStringLiteral("Old"), work, QStringLiteral(" 3"), 1000});
        storeWin(folder, {drawDay(0), QStringLiteral("Family"), work, QStringLiteral(" 3"), 2000});
        storeWin(folder,
                 {drawDay(1), QStringLiteral("Family"), family, QStringLiteral(" 4"), 5000});
        storeWin(folder, {drawDay(2), QStringLiteral("Old"), work, QStringLiteral(" 5"), 7000});
        const LineRecords records = recordsOf(folder, days(3));
        const QString first = drawDay(0).toString(QStringLiteral("dd-MM-yy"));
        QCOMPARE(
            shown(records),
            (QStringList{
                QStringLiteral("Family|01  03  11  20  30  40|in|1|£50.00|4@%1|1")
                    .arg(drawDay(1).toString("dd-MM-yy")),
                QStringLiteral("Old|02  04  06  08  10  12|gone|2|£80.00|5@%1|0")
                    .arg(drawDay(2).toString("dd-MM-yy")),
                QStringLiteral("Family|02  04  06  08  10  12|gone|1|£20.00|3@%1|2").arg(first)}));
        QCOMPARE(records.total.wins, 4);
        QCOMPARE(records.total.won, Money::fromUnits(1500000));
        QCOMPARE(records.total.drawsSinceWin, 0);
    }

    // Five and the bonus ranks between five and six; the best is dated by the first draw that
    // reached it, whatever the order of the rows.
    void theBestMatchAndItsDate_data() {
        QTest::addColumn<QStringList>("matches"); // one row a draw day, in table order
        QTest::addColumn<QList<int>>("dayOfRow");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("bestDay");
        QTest::newRow("more numbers")
            << QStringList{" 3", " 4", " 3"} << QList<int>{0, 1, 2} << 4 << 1;
        QTest::newRow("five and the bonus over five")
            << QStringList{" 5", "5 and Bonus", " 5"} << QList<int>{0, 1, 2} << 15 << 1;
        QTest::newRow("six over five and the bonus")
            << QStringList{"5 and Bonus", " 6"} << QList<int>{0, 1} << 6 << 1;
        QTest::newRow("the earliest of equals")
            << QStringList{" 4", " 4", " 4"} << QList<int>{2, 0, 1} << 4 << 0;
        QTest::newRow("a text no class has")
            << QStringList{"?", " 2"} << QList<int>{0, 1} << 2 << 1;
    }
    void theBestMatchAndItsDate() {
        QFETCH(QStringList, matches);
        QFETCH(QList<int>, dayOfRow);
        QFETCH(int, best);
        QFETCH(int, bestDay);
        DataFolder folder;
        storeLine(folder, QStringLiteral("Family"), family);
        for (int i = 0; i < matches.size(); ++i)
            storeWin(folder, {drawDay(dayOfRow.at(i)), QStringLiteral("Family"), family,
                              matches.at(i), 100});
        const LineRecords records = recordsOf(folder, days(5));
        QCOMPARE(records.lines.at(0).bestMatch, best);
        QCOMPARE(records.lines.at(0).bestOn, drawDay(bestDay));
        QCOMPARE(records.total.bestMatch, best);
        QCOMPARE(records.lines.at(0).wins, matches.size());
    }

    // The draws after the last win, by date: rows are in order of computation, not of date.
    void drawsSinceTheLastWin() {
        DataFolder folder;
        storeLine(folder, QStringLiteral("Family"), family);
        storeLine(folder, QStringLiteral("Work"), work);
        storeWin(folder, {drawDay(3), QStringLiteral("Family"), family});
        storeWin(folder, {drawDay(1), QStringLiteral("Family"), family});
        storeWin(folder, {drawDay(5), QStringLiteral("Work"), work});
        const LineRecords records = recordsOf(folder, days(6));
        QCOMPARE(records.lines.at(0).drawsSinceWin, 2);
        QCOMPARE(records.lines.at(1).drawsSinceWin, 0);
        QCOMPARE(records.total.drawsSinceWin, 0);
    }

    // A line is known by its numbers in any order, and by its name exactly.
    void aLineIsKnownByItsNameAndNumbers() {
        DataFolder folder;
        storeLine(folder, QString::fromUtf8("Fête"), family);
        storeLine(folder, QString::fromUtf8("Fête"), family);
        storeWin(folder, {drawDay(0), QString::fromUtf8("Fête"), {40, 30, 20, 11, 3, 1}});
        storeWin(folder, {drawDay(0), QString::fromUtf8("fête"), family});
        const LineRecords records = recordsOf(folder, days(1));
        QCOMPARE(records.lines.size(), std::size_t(3));
        // Two lines of one name and numbers cannot be told apart: the first has the rows.
        QCOMPARE(records.lines.at(0).wins, 1);
        QCOMPARE(records.lines.at(1).wins, 0);
        QCOMPARE(records.lines.at(2).name, QString::fromUtf8("fête"));
        QVERIFY(!records.lines.at(2).inSyndicate);
    }

    // A row that cannot be read is a failure naming its field, not a figure.
    void aDamagedRowFails() {
        DataFolder folder;
        storeWin(folder, {drawDay(0), QStringLiteral("Family"), family});
        folder.sql(QStringLiteral("UPDATE Winnings SET LineName = NULL"));
        try {
            recordsOf(folder, days(1));
            QFAIL("the row was counted");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), failures::InvalidNull);
            QVERIFY(f.description().contains(QStringLiteral("LineName")));
        }
    }
};

DRAWKEEP_TEST(LineRecordsTest)
#include "LineRecordsTest.moc"
