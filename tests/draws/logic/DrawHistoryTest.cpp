/*
 * Checks the changes made to a stored draw history: saving an earlier draw, moving a draw to
 * another date, deleting one and importing several. Each test fills a fresh HistoryFile, runs the
 * change on file.db and reads the tables back as rows of text joined by "|". Three things have to
 * stay in step: Draws in date order, the counts per ball, and the Winnings rows of each draw. The
 * small tests check one change against rows written out by hand. The last test mixes all four
 * changes at random and compares the result with counts and winnings worked out anew from Draws
 * and Lines.
 */
#include "common/Failures.h"
#include "draws/logic/ChangeDrawDate.h"
#include "draws/logic/DeleteDraw.h"
#include "draws/logic/DrawDateRules.h"
#include "draws/logic/DrawsImport.h"
#include "draws/logic/EarlierDraw.h"
#include "draws/logic/HistoryFile.h"
#include "draws/logic/ImportSurvey.h"
#include "support/TestRegistry.h"
#include "winnings/logic/MatchCode.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {

// A Tuesday, so it is no draw day itself, and the next day is a Wednesday that only the rule
// against later dates can refuse.
const QDate today(2020, 6, 30);

// Three draws of June 2020 and two lines, one of which wins against the draw of the 13th and
// against 01 02 03 10 11 12 with bonus 9.
void storeHistory(HistoryFile& file) {
    file.storeOptions();
    file.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Low"));
    file.storeLine({40, 41, 42, 43, 44, 45}, QStringLiteral("High"));
    // These add no Winnings rows, not even for the draw of the 13th. A test that needs some
    // inserts them or saves a draw.
    file.storeDraw(QStringLiteral("2020-06-06"), {7, 8, 9, 10, 11, 12}, 13);
    file.storeDraw(QStringLiteral("2020-06-13"), {1, 2, 3, 20, 21, 22}, 23);
    file.storeDraw(QStringLiteral("2020-06-20"), {30, 31, 32, 33, 34, 35}, 36);
}

// Takes its own copy, so the caller's rows keep their order. Rows that occur twice stay twice, so
// comparing two sorted copies still finds a doubled row.
QStringList sortedCopy(QStringList rows) {
    rows.sort();
    return rows;
}

// Gives 0 when the work succeeds, so a 0 in a test's failure column means that the change must be
// accepted. Only Failure is caught; any other exception passes on and fails the test.
int failureNumberOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

// Seven different numbers, the first six ascending.
std::array<quint8, 7> randomBalls(QRandomGenerator& random) {
    std::vector<quint8> all(49);
    for (int i = 0; i < 49; ++i)
        all[std::size_t(i)] = quint8(i + 1);
    std::array<quint8, 7> balls{};
    for (int k = 0; k < 7; ++k) {
        const auto pick = std::size_t(random.bounded(int(all.size())));
        balls[std::size_t(k)] = all[pick];
        // The picked number leaves the list, so it cannot come a second time. The list shrinks
        // from 49 to 43 over the seven picks.
        all.erase(all.begin() + qsizetype(pick));
    }
    // The seventh ball stays out of the sort because it is the bonus.
    std::sort(balls.begin(), balls.begin() + 6);
    return balls;
}

// A draw day within the 400 days up to today.
QDate randomDrawDay(QRandomGenerator& random) {
    // bounded(400) gives 0 to 399. The loop then steps backward to a draw day, so the result
    // cannot fall after today: 30 June, a Tuesday, becomes Saturday the 27th.
    QDate day = today.addDays(-random.bounded(400));
    while (!isDrawDay(day, DrawDays::Both))
        day = day.addDays(-1);
    return day;
}

// The winnings of every draw as a computation from scratch gives them, against the lines and the
// amounts of storeOptions, rows formatted as HistoryFile::winnings() formats them.
QStringList winningsFromScratch(const HistoryFile& file) {
    // Keyed by match code: 3 to 6 for that many main numbers, and FiveAndBonus for five with the
    // bonus.
    const QHash<qint16, QString> amounts{{3, "100000"},
                                         {4, "1000000"},
                                         {5, "10000000"},
                                         {6, "10000000000"},
                                         {FiveAndBonus, "50000000"}};
    const QStringList lines = file.folder.query(
        QStringLiteral("SELECT Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Name FROM Lines "
                       "ORDER BY OrderKey"));
    QStringList rows;
    for (const QString& draw : file.draws()) {
        // Field 0 is the date, 1 to 6 are the main numbers and 7 is the bonus.
        const QStringList d = draw.split(u'|');
        SixNumbers drawn{};
        for (int k = 0; k < 6; ++k)
            drawn[std::size_t(k)] = d.at(k + 1).toLongLong();
        for (const QString& line : lines) {
            const QStringList l = line.split(u'|');
            SixNumbers numbers{};
            for (int k = 0; k < 6; ++k)
                numbers[std::size_t(k)] = l.at(k).toLongLong();
            // matchCode and matchClassOf are the program's own functions. The comparison therefore
            // tests that the stored rows are kept up to date, not the matching rules themselves.
            const qint16 code = matchCode(drawn, d.at(7).toLongLong(), numbers);
            const std::optional<MatchClass> wins = matchClassOf(code);
            // A line that wins nothing, or whose code has no amount, gets no row.
            if (!wins || !amounts.contains(code))
                continue;
            // Eight fields of the draw, seven of the line, then the matches and the amount, 17 in
            // all.
            rows << (d + l + QStringList{wins->matchesText, amounts.value(code)}).join(u'|');
        }
    }
    return rows;
}

// The counts as a recount from Draws gives them, formatted as HistoryFile::counts().
QStringList countsFromScratch(const HistoryFile& file) {
    // Ball n is counted at index n - 1.
    std::array<int, 49> main{};
    std::array<int, 49> bonus{};
    for (const QString& draw : file.draws()) {
        const QStringList d = draw.split(u'|');
        for (int k = 1; k <= 6; ++k)
            ++main[std::size_t(d.at(k).toInt() - 1)];
        ++bonus[std::size_t(d.at(7).toInt() - 1)];
    }
    QStringList rows;
    // Each of the 49 balls gets a row, also one that was never drawn, such as "5|0|0".
    for (int n = 1; n <= 49; ++n)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(n)
                    .arg(main[std::size_t(n - 1)])
                    .arg(bonus[std::size_t(n - 1)]);
    return rows;
}

} // namespace

// The tests share no state: each one, and each row of a data table, works on a HistoryFile of its
// own. Functions ending in _data supply the rows for the test of the same name, as Qt Test
// expects.
class DrawHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind of change that puts a draw before the last, or moves one, leaves Draws in date
    // order with every row's stored values as they were, whatever their storage form.
    void tableOrderAfterEachChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("an earlier draw saved")
            << "earlier" << QStringList{"2020-06-03", "2020-06-06", "2020-06-13", "2020-06-20"};
        // The last draw moves to 30 May, before the first one, so it has to pass every other row.
        QTest::newRow("a draw moved back")
            << "back" << QStringList{"2020-05-30", "2020-06-06", "2020-06-13"};
        QTest::newRow("a draw moved forward")
            << "forward" << QStringList{"2020-06-13", "2020-06-20", "2020-06-27"};
        QTest::newRow("a draw moved between two")
            << "between" << QStringList{"2020-06-06", "2020-06-10", "2020-06-13"};
        QTest::newRow("a draw deleted") << "delete" << QStringList{"2020-06-06", "2020-06-20"};
        // One date falls before the stored draws, one between them and one after them.
        QTest::newRow("earlier and later draws imported")
            << "import" << QStringList{"2020-05-27", "2020-06-06", "2020-06-10",
                                       "2020-06-13", "2020-06-20", "2020-06-24"};
    }
    void tableOrderAfterEachChange() {
        QFETCH(QString, change);
        QFETCH(QStringList, dates);
        HistoryFile file;
        storeHistory(file);
        // A number stored as text stays text: the rows are moved, never rewritten.
        file.folder.sql(QStringLiteral("UPDATE Draws SET Ball1 = '07' WHERE DrawDate = "
                                       "'2020-06-06'"));
        // quote() shows the storage form, which a plain SELECT would hide: text comes out as '07'
        // in quotes and a number as 7.
        const QString storedForms = QStringLiteral(
            "SELECT quote(DrawDate), quote(Ball1), quote(Ball2), quote(Ball3), quote(Ball4), "
            "quote(Ball5), quote(Ball6), quote(Bonus) FROM Draws WHERE DrawDate = '2020-06-06'");
        const QStringList formsBefore = file.folder.query(storedForms);
        if (change == QLatin1String("earlier")) {
            SaveRoad road(file.db);
            saveEarlierDraw(road, QDate(2020, 6, 3), {1, 2, 3, 4, 5, 6}, 7, DrawDays::Both, today);
        } else if (change == QLatin1String("back")) {
            changeDrawDate(file.db, QDate(2020, 6, 20), QDate(2020, 5, 30), DrawDays::Both, today);
        } else if (change == QLatin1String("forward")) {
            changeDrawDate(file.db, QDate(2020, 6, 6), QDate(2020, 6, 27), DrawDays::Both, today);
        } else if (change == QLatin1String("between")) {
            changeDrawDate(file.db, QDate(2020, 6, 20), QDate(2020, 6, 10), DrawDays::Both, today);
        } else if (change == QLatin1String("delete")) {
            deleteDraw(file.db, QDate(2020, 6, 13));
        } else {
            std::vector<ImportedDraw> draws;
            for (const QDate date : {QDate(2020, 5, 27), QDate(2020, 6, 10), QDate(2020, 6, 24)}) {
                ImportedDraw draw;
                draw.day = dayNumber(date);
                // The six main numbers and, in seventh place, the bonus.
                draw.balls = {1, 2, 3, 4, 5, 6, 7};
                draws.push_back(draw);
            }
            importDraws(file.db, draws, {});
        }
        QStringList stored;
        for (const QString& row : file.draws())
            stored << row.section(u'|', 0, 0);
        QCOMPARE(stored, dates);
        // Moving forward takes the draw of 6 June itself to the 27th, so the query by its old date
        // would find no row.
        if (change != QLatin1String("forward"))
            QCOMPARE(file.folder.query(storedForms), formsBefore);
        // Counts the rows of the table directly, as a second check beside the list of dates.
        QCOMPARE(file.folder.query(QStringLiteral("SELECT count(*) FROM Draws")),
                 QStringList{QString::number(dates.size())});
    }

    // Rows of one date keep the order they were added in: the checks find such a date, and a
    // rewrite must not swap them.
    void drawsOfOneDateKeepTheirOrder() {
        HistoryFile file;
        storeHistory(file);
        // Stored after the draw of 20 June, so sorting by date has to bring it forward to stand
        // behind the other draw of 6 June, not before it.
        file.storeDraw(QStringLiteral("2020-06-06"), {1, 12, 23, 34, 45, 46}, 47);
        SaveRoad road(file.db);
        saveEarlierDraw(road, QDate(2020, 6, 3), {1, 2, 3, 4, 5, 6}, 7, DrawDays::Both, today);
        QCOMPARE(file.draws().mid(0, 3),
                 (QStringList{"2020-06-03|1|2|3|4|5|6|7", "2020-06-06|7|8|9|10|11|12|13",
                              "2020-06-06|1|12|23|34|45|46|47"}));
    }

    // A deleted draw's numbers come off the counts and its winnings go, with or without any;
    // other draws' rows stay where they are.
    void deleteTakesTheDrawOut_data() {
        QTest::addColumn<bool>("withWinnings");
        QTest::newRow("a draw with winnings") << true;
        QTest::newRow("a draw without winnings") << false;
    }
    void deleteTakesTheDrawOut() {
        QFETCH(bool, withWinnings);
        HistoryFile file;
        storeHistory(file);
        // Winnings of each draw as a save would have left them, one hand-corrected.
        {
            // 01 02 03 match three numbers of the line Low, so this save writes a Winnings row for
            // 10 June. That row must outlive both deletes. The block ends the SaveRoad before the
            // SQL below writes to the file.
            SaveRoad road(file.db);
            saveEarlierDraw(road, QDate(2020, 6, 10), {1, 2, 3, 10, 11, 12}, 9, DrawDays::Both,
                            today);
        }
        // 123 is not the 100000 that three matches pay, so a delete that recomputed winnings would
        // change this row and be noticed when the draw of the 20th goes.
        file.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, Amount) "
                                       "VALUES ('2020-06-13', 'Low', ' 3', 123)"));
        const QStringList countsBefore = file.counts();
        const QStringList winningsBefore = file.winnings();
        // The draw of the 20th holds 30 to 36, which match neither line, so it has no Winnings
        // rows to remove.
        const QDate date = withWinnings ? QDate(2020, 6, 13) : QDate(2020, 6, 20);
        const QStringList drawn = withWinnings
                                      ? QStringList{"1", "2", "3", "20", "21", "22", "23"}
                                      : QStringList{"30", "31", "32", "33", "34", "35", "36"};
        deleteDraw(file.db, date);
        QStringList stayed;
        for (const QString& row : file.draws())
            stayed << row.section(u'|', 0, 0);
        const QStringList left = withWinnings
                                     ? QStringList{"2020-06-06", "2020-06-10", "2020-06-20"}
                                     : QStringList{"2020-06-06", "2020-06-10", "2020-06-13"};
        QCOMPARE(stayed, left);
        QStringList winningsLeft;
        // What should be left is filtered from the rows read before the delete, so their order is
        // checked along with their content.
        for (const QString& row : winningsBefore) {
            if (row.section(u'|', 0, 0) != date.toString(Qt::ISODate))
                winningsLeft << row;
        }
        // Makes sure the case is a real one: with winnings, at least one row has to go, and
        // without any, all have to stay.
        QVERIFY(withWinnings ? winningsLeft.size() < winningsBefore.size()
                             : winningsLeft == winningsBefore);
        QCOMPARE(file.winnings(), winningsLeft);
        const QStringList countsAfter = file.counts();
        // All 49 rows are compared, so a count changed for a ball outside the draw is found too.
        // For the draw of the 13th, ball 1 goes from 2 to 1 in the main counts, since the draw of
        // the 10th has it as well, and ball 23 goes from 1 to 0 in the bonus counts.
        for (int n = 1; n <= 49; ++n) {
            QStringList before = countsBefore.at(n - 1).split(u'|');
            const bool main = drawn.mid(0, 6).contains(QString::number(n));
            const bool bonus = drawn.at(6) == QString::number(n);
            before[1] = QString::number(before.at(1).toInt() - (main ? 1 : 0));
            before[2] = QString::number(before.at(2).toInt() - (bonus ? 1 : 0));
            QCOMPARE(countsAfter.at(n - 1), before.join(u'|'));
        }
    }

    // A date no draw has is refused, and a count table that cannot be counted down stops the
    // delete: the file is left as it was.
    void aFailedDeleteChangesNothing_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("rowMissing");
        QTest::addColumn<int>("failure");
        // 10 June 2020 is a Wednesday, so the date is a valid draw day and is refused only because
        // no draw has it.
        QTest::newRow("no draw of the date") << "2020-06-10" << false << failures::DrawNotRecorded;
        QTest::newRow("a count row missing") << "2020-06-20" << true << failures::NoCurrentRow;
    }
    void aFailedDeleteChangesNothing() {
        QFETCH(QString, date);
        QFETCH(bool, rowMissing);
        QFETCH(int, failure);
        HistoryFile file;
        storeHistory(file);
        file.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, Amount) "
                                       "VALUES ('2020-06-20', 'Low', ' 3', 100000)"));
        // 36 is the bonus of the draw to be deleted, so its count cannot be lowered. Whatever the
        // delete has done by then has to be undone.
        if (rowMissing)
            file.folder.sql(QStringLiteral("DELETE FROM BonusGraph WHERE Number = 36"));
        const QStringList draws = file.draws();
        // Reads both count tables row by row, so the removed row is simply absent before and
        // after. UNION ALL keeps equal rows, such as a ball with the same count in both tables,
        // where UNION would merge them.
        const QStringList counts = file.folder.query(
            QStringLiteral("SELECT Number, Occurences FROM DrawGraph UNION ALL SELECT Number, "
                           "Occurences FROM BonusGraph"));
        const QStringList winnings = file.winnings();
        QCOMPARE(
            failureNumberOf([&] { deleteDraw(file.db, QDate::fromString(date, Qt::ISODate)); }),
            failure);
        QCOMPARE(file.draws(), draws);
        QCOMPARE(file.winnings(), winnings);
        QCOMPARE(file.folder.query(
                     QStringLiteral("SELECT Number, Occurences FROM DrawGraph UNION ALL SELECT "
                                    "Number, Occurences FROM BonusGraph")),
                 counts);
    }

    // An earlier draw is saved as a new one is: counted, and its winnings computed against the
    // current lines and amounts and added at the end of Winnings.
    void anEarlierDrawIsSavedAsANewOne() {
        HistoryFile file;
        storeHistory(file);
        // A row for a later draw is there first, so the new row shows that Winnings grows at its
        // end: the draw of 10 June comes second although it is the earlier one.
        file.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, Amount) "
                                       "VALUES ('2020-06-13', 'Low', ' 3', 100000)"));
        SaveRoad road(file.db);
        // Low has 1 to 5 and also 6, the bonus, which makes five and bonus. High has only 40,
        // which wins nothing, so one row is added.
        saveEarlierDraw(road, QDate(2020, 6, 10), {1, 2, 3, 4, 5, 40}, 6, DrawDays::Both, today);
        QCOMPARE(file.winnings().size(), 2);
        QCOMPARE(file.winnings().at(0).section(u'|', 0, 0), QStringLiteral("2020-06-13"));
        QCOMPARE(file.winnings().at(1),
                 QStringLiteral("2020-06-10|1|2|3|4|5|40|6|1|2|3|4|5|6|Low|5 and Bonus|50000000"));
        QCOMPARE(file.draws().at(1), QStringLiteral("2020-06-10|1|2|3|4|5|40|6"));
        const QStringList counts = file.counts();
        // Ball 1 was drawn on the 13th and again now, so its main count is 2. Ball 6 came only as
        // a bonus, and ball 40 once as a main number.
        QCOMPARE(counts.at(0), QStringLiteral("1|2|0"));
        QCOMPARE(counts.at(5), QStringLiteral("6|0|1"));
        QCOMPARE(counts.at(39), QStringLiteral("40|1|0"));
    }

    // A date the calendar would not offer is refused before anything is written, by a save and
    // by a re-date alike.
    void aDateNotFreeIsRefused_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("failure");
        QTest::newRow("recorded already") << QDate(2020, 6, 13) << failures::DrawDateTaken;
        // Within the range and not taken, so only the weekday can refuse it.
        QTest::newRow("a Tuesday") << QDate(2020, 6, 9) << failures::NotADrawDay;
        QTest::newRow("after today") << QDate(2020, 7, 1) << failures::DrawDateOutOfRange;
        // A Saturday, so the weekday is right and only the lower limit can refuse it. The next
        // draw day, 1 January 1941, is the first one accepted.
        QTest::newRow("before the earliest") << QDate(1940, 12, 28) << failures::DrawDateOutOfRange;
        QTest::newRow("the earliest, a Wednesday") << QDate(1941, 1, 1) << 0;
    }
    void aDateNotFreeIsRefused() {
        QFETCH(QDate, date);
        QFETCH(int, failure);
        // Runs each date through both ways in, first a save and then a move of the draw of 20
        // June, since each has to apply the same rules. Each run gets a fresh file, so the first
        // cannot take the date from the second.
        for (const bool moving : {false, true}) {
            HistoryFile file;
            storeHistory(file);
            const QStringList draws = file.draws();
            const QStringList counts = file.counts();
            QCOMPARE(
                failureNumberOf([&] {
                    if (moving) {
                        changeDrawDate(file.db, QDate(2020, 6, 20), date, DrawDays::Both, today);
                    } else {
                        SaveRoad road(file.db);
                        saveEarlierDraw(road, date, {1, 2, 3, 4, 5, 6}, 7, DrawDays::Both, today);
                    }
                }),
                failure);
            if (failure != 0) {
                QCOMPARE(file.draws(), draws);
                QCOMPARE(file.counts(), counts);
            } else {
                // The one accepted date lies before all stored draws, so its draw has to come
                // first.
                QCOMPARE(file.draws().at(0).section(u'|', 0, 0), date.toString(Qt::ISODate));
            }
        }
    }

    // The winnings rows of a re-dated draw take its new date and keep their places and amounts,
    // corrections by hand included; the counts do not change.
    void aRedatedDrawTakesItsWinningsAlong() {
        HistoryFile file;
        storeHistory(file);
        // The rows of the moved draw stand on both sides of another draw's row, so a change that
        // deleted them and added them again would alter the order. 4321 is not the amount for
        // three matches, so a recomputation would show as well.
        for (const char* date : {"2020-06-13", "2020-06-20", "2020-06-13"})
            file.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, "
                                           "Amount) VALUES (?, 'Low', ' 3', 4321)"),
                            {QString::fromLatin1(date)});
        const QStringList counts = file.counts();
        changeDrawDate(file.db, QDate(2020, 6, 13), QDate(2020, 6, 24), DrawDays::Both, today);
        QCOMPARE(file.folder.query(
                     QStringLiteral("SELECT DrawDate, Amount FROM Winnings ORDER BY OrderKey")),
                 (QStringList{"2020-06-24|4321", "2020-06-20|4321", "2020-06-24|4321"}));
        // The draw moves past the one of the 20th to the last place in Draws, while its winnings
        // stay where they were.
        QCOMPARE(file.draws().at(2), QStringLiteral("2020-06-24|1|2|3|20|21|22|23"));
        QCOMPARE(file.counts(), counts);
        // No draw has 13 June any more, so moving it again is refused even though 27 June is free.
        QCOMPARE(failureNumberOf([&] {
                     changeDrawDate(file.db, QDate(2020, 6, 13), QDate(2020, 6, 27), DrawDays::Both,
                                    today);
                 }),
                 failures::DrawNotRecorded);
    }

    // After a random series of deletes, earlier saves, re-dates and imports, the counts and
    // Winnings are what a recomputation from scratch gives, and Draws is in date order.
    void aRandomSeriesMatchesARecomputation_data() {
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make every run repeat the same series, so a failing step can be reproduced.
        for (const quint32 seed : {1u, 27u, 4500u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void aRandomSeriesMatchesARecomputation() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        HistoryFile file;
        file.storeOptions();
        // Eight random lines seldom match three numbers or more, hence the two fixed lines after
        // them.
        for (int i = 0; i < 8; ++i) {
            const std::array<quint8, 7> balls = randomBalls(random);
            file.storeLine({balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]},
                           QStringLiteral("Line %1").arg(i));
        }
        // Lines that win often, so winnings rows are many.
        file.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Low"));
        file.storeLine({1, 2, 3, 4, 5, 7}, QStringLiteral("Lower"));
        for (int step = 0; step < 120; ++step) {
            // Read anew in each step because the step before may have changed the draws.
            const QStringList draws = file.draws();
            // 0 deletes, 1 saves an earlier draw, 2 changes a date and 3 imports. While the
            // history is empty, a save is made whatever the number, since a delete or a re-date
            // needs a draw to work on.
            const int kind = random.bounded(4);
            if (kind == 0 && !draws.isEmpty()) {
                const QString date =
                    draws.at(random.bounded(int(draws.size()))).section(u'|', 0, 0);
                deleteDraw(file.db, QDate::fromString(date, Qt::ISODate));
            } else if (kind == 1 || draws.isEmpty()) {
                const QDate date = randomDrawDay(random);
                // A taken date would be refused with an exception and end the test, so the step is
                // skipped and the file stays as it was.
                if (!isFreeDrawDate(date, DrawDays::Both, today, recordedDrawDates(file.db)))
                    continue;
                std::array<quint8, 7> b = randomBalls(random);
                // About one save in three is made to win: 1 to 5 with bonus 6 gives Low five and
                // bonus and Lower five. The sixth number lies between 10 and 39, so the six stay
                // ascending and never repeat the bonus.
                if (random.bounded(3) == 0)
                    b = {1, 2, 3, 4, 5, quint8(10 + random.bounded(30)), 6};
                SaveRoad road(file.db);
                saveEarlierDraw(road, date, {b[0], b[1], b[2], b[3], b[4], b[5]}, b[6],
                                DrawDays::Both, today);
            } else if (kind == 2) {
                const QString from =
                    draws.at(random.bounded(int(draws.size()))).section(u'|', 0, 0);
                const QDate to = randomDrawDay(random);
                // This also skips a move to the draw's own date, since that date is recorded.
                if (!isFreeDrawDate(to, DrawDays::Both, today, recordedDrawDates(file.db)))
                    continue;
                changeDrawDate(file.db, QDate::fromString(from, Qt::ISODate), to, DrawDays::Both,
                               today);
            } else {
                // Keyed by day, so a day drawn twice keeps only its later balls, and the draws
                // come out in date order. bounded(1, 12) gives 1 to 11 tries.
                std::map<qint32, ImportedDraw> byDay;
                for (int i = random.bounded(1, 12); i > 0; --i) {
                    ImportedDraw draw;
                    draw.day = dayNumber(randomDrawDay(random));
                    draw.balls = randomBalls(random);
                    byDay[draw.day] = draw;
                }
                std::vector<ImportedDraw> fileDraws;
                for (const auto& [day, draw] : byDay)
                    fileDraws.push_back(draw);
                // Some of these days may already be in the history. Only the draws that the survey
                // takes go on to the import.
                const ImportSurvey survey =
                    surveyImport(fileDraws, readDrawHistory(file.db), today, DrawDays::Both);
                importDraws(file.db, survey.taken(), {});
            }
            // Checked after each change, so a failure names the step that broke the order and not
            // just the end of the series.
            QVERIFY2(file.drawsInDateOrder(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        // Guards against a series that ends with next to nothing stored, where the comparisons
        // below would prove little. The check on expected does the same for winnings.
        QVERIFY(file.draws().size() > 10);
        QCOMPARE(file.counts(), countsFromScratch(file));
        QStringList expected = winningsFromScratch(file);
        QVERIFY(expected.size() > 10);
        // Winnings stands in the order in which rows were added, the recomputation in the order of
        // draws and lines, so both are sorted before they are compared.
        QCOMPARE(sortedCopy(file.winnings()), sortedCopy(expected));
    }
};

DRAWKEEP_TEST(DrawHistoryTest)
#include "DrawHistoryTest.moc"
