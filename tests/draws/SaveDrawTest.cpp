/*
 * Drives the add-draw flow of the Draws page through its buttons and compares what the database
 * file holds before and after a save. A test fills the data folder, opens the page, enters add
 * mode with a date and seven balls, queues the answer to the coming dialog and then presses Save.
 * The result is read back from the stored tables, the dialog texts and the state of the page.
 * Refusals and failures must leave both the file and the picked balls as they were, while a
 * success must change draws, counts and winnings together. Data that the page is to show has to be
 * stored before it is opened.
 */
#include "app/TabControl.h"
#include "common/Dates.h"
#include "common/Failures.h"
#include "draws/DrawsFixture.h"
#include "pagebase/ErrorReport.h"
#include "support/DataFileFaults.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QTest>
#include <sqlite3.h>

namespace {

using Counts = QList<int>;

// Takes the counts by value, so the caller's snapshot from before the save stays untouched for
// later comparisons.
Counts raised(Counts counts, const QList<int>& numbers) {
    // Ball numbers start at 1 and list positions at 0, so ball 11 raises counts[10]. A number
    // given twice would be raised twice, and one beyond the list's length is out of range.
    for (int n : numbers)
        ++counts[n - 1];
    return counts;
}

// Amounts of the Main page in ten-thousandths: 1Nos to 6Nos, then Bonus. Three numbers win
// 12.3456, so the exact fixed-point amount shows in the rows.
const QList<qint64> amounts{0, 0, 123456, 1000000, 10000000, 90000000000, 100000000};

// Two lines that win against 04 09 17 22 30 45 with bonus 11, and one that does not.
void storeLines(const DrawsFixture& tab) {
    // Matches 4, 9 and 17 and nothing else, which gives the " 3" row worth 123456.
    tab.storeLine({4, 9, 17, 40, 41, 42}, QStringLiteral("Three"));
    tab.storeLine({1, 2, 3, 5, 6, 7}, QStringLiteral("Nothing"));
    // Matches 4, 9, 17, 22 and 30 plus the bonus 11, so it wins the "5 and Bonus" amount, the last
    // one in the list. Its name is what some of the faults further down select it by.
    tab.storeLine({4, 9, 11, 17, 22, 30}, QStringLiteral("Bonus"));
}

// Lines that each win three numbers against that draw, so many that their rows need room.
void storeWinningLines(const DrawsFixture& tab, int count) {
    tab.folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < ?) INSERT INTO Lines (Name, Ball1, Ball2, Ball3, "
                                  "Ball4, Ball5, Ball6) SELECT 'Winner ' || i, 4, 9, 17, 40, 41, "
                                  "42 FROM n"),
                   {count});
}

// Fields in order: draw date, six drawn balls, drawn bonus, the line's six balls, its name, the
// matches and the amount in ten-thousandths. The space before the 3 is part of the stored text.
const QString savedWinnings =
    QStringLiteral("1999-06-12|4|9|17|22|30|45|11|4|9|17|40|41|42|Three| 3|123456");
const QString savedBonusWinnings =
    QStringLiteral("1999-06-12|4|9|17|22|30|45|11|4|9|11|17|22|30|Bonus|5 and Bonus|100000000");

} // namespace

// Each test builds its own DrawsFixture, so no data passes from one test to another. A function
// ending in _data supplies the rows for the test of the same name, and its column names and types
// must agree with the QFETCH calls there.
class SaveDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and, for tests with data, after each row.
    void cleanup() { checkNothingLeftBehind(); }

    // The date is asked for first, then the balls; add mode goes on with all that was picked.
    void saveRefusesAnIncompleteDraw_data() {
        QTest::addColumn<bool>("dateChosen");
        QTest::addColumn<QList<int>>("picked");
        QTest::addColumn<QString>("message");
        const QString noDate = QStringLiteral("Please Enter The Draw Date...");
        const QString noBalls = QStringLiteral("You Have Not Entered All Of The Drawn Balls...");
        QTest::newRow("no date, no balls") << false << QList<int>{} << noDate;
        QTest::newRow("no date, balls missing") << false << QList<int>{4, 9} << noDate;
        // Seven balls are complete, so only the missing date can cause this refusal.
        QTest::newRow("no date, every ball")
            << false << QList<int>{4, 9, 17, 22, 30, 45, 11} << noDate;
        QTest::newRow("a date, no balls") << true << QList<int>{} << noBalls;
        QTest::newRow("a date, six main balls and no bonus")
            << true << QList<int>{4, 9, 17, 22, 30, 45} << noBalls;
    }
    void saveRefusesAnIncompleteDraw() {
        QFETCH(bool, dateChosen);
        QFETCH(QList<int>, picked);
        QFETCH(QString, message);
        DrawsFixture tab;
        storeLines(tab);
        QVERIFY(tab.open());
        // startDraw leaves the first date chosen, whereas pressing the button alone leaves the
        // list at index -1, as the check on currentIndex below confirms.
        if (dateChosen)
            tab.startDraw();
        else
            tab.press("cmdAddDraw");
        for (int n : picked)
            tab.pick(n);
        const QStringList slotsBefore = tab.slotTexts();
        // One snapshot covers both tables. UNION ALL needs equal column counts, so the two count
        // columns are padded with seven zeros to match the nine of Draws; a column added to Draws
        // needs another zero here and in the same query below.
        const QStringList rows = tab.stored(QStringLiteral("SELECT * FROM Draws UNION ALL SELECT "
                                                           "Number, Occurences, 0, 0, 0, 0, 0, 0, "
                                                           "0 FROM DrawGraph"));
        // The answer is queued before the click, because the dialog comes up while the click is
        // still being handled.
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().texts(), QStringList{message});
        QVERIFY(tab.isAdding());
        QCOMPARE(tab.slotTexts(), slotsBefore);
        // QCOMPARE wants both sides of one type, hence the cast to the type of BallCount.
        QCOMPARE(tab.page()->BallCount, qint16(picked.size()));
        QCOMPARE(tab.dates()->currentIndex(), dateChosen ? 0 : -1);
        // Focus can arrive only once events have been processed, so this waits up to a second
        // instead of checking at once.
        if (!dateChosen)
            QVERIFY(QTest::qWaitFor([&] { return tab.dates()->hasFocus(); }, 1000));
        QCOMPARE(tab.stored(QStringLiteral("SELECT * FROM Draws UNION ALL SELECT Number, "
                                           "Occurences, 0, 0, 0, 0, 0, 0, 0 FROM DrawGraph")),
                 rows);
        QVERIFY(tab.storedWinnings().isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    void noDrawDayChosenLeavesNothingToChoose() {
        DrawsFixture tab;
        // With 0 as the draw days the date list stays empty, so even a full set of balls ends in
        // the date message.
        tab.storeOptions(0, amounts);
        QVERIFY(tab.open());
        tab.startDraw();
        QCOMPARE(tab.dates()->count(), 0);
        tab.pick({4, 9, 17, 22, 30, 45, 11});
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().texts(), QStringList{"Please Enter The Draw Date..."});
        QVERIFY(tab.storedDraws().isEmpty());
    }

    // The road of one draw: stored after the last, counted, its winnings written, listed last,
    // and the Winnings page shown with them.
    void saveStoresTheDrawItsCountsAndWinnings() {
        DrawsFixture tab;
        tab.storeOptions(1, amounts);
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        storeLines(tab);
        QVERIFY(tab.open());
        const Counts draws = tab.counts(QStringLiteral("DrawGraph"));
        const Counts bonuses = tab.counts(QStringLiteral("BonusGraph"));
        tab.startDraw();
        // Seven picked, a main ball taken back and another picked.
        tab.pick({30, 4, 17, 45, 10, 22, 11});
        // The main balls stand sorted and the slots count from 0: 04 10 17 22 30 45, so slot 1
        // holds the 10. The 9 picked next fills the main place left free, and the 11 stays the
        // bonus.
        tab.takeBack(1);
        tab.pick(9);
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "09", "17", "22", "30", "45", "11"}));

        // Starts as true so that the check below also fails if no box is ever shown.
        bool busyAtTheNotice = true;
        tab.dialogs().onBox = [&](const ScriptedDialogs::Box&) {
            busyAtTheNotice = tab.run.scripted.pointer.isBusy;
        };
        // Forgets the pointer changes made while opening and picking, so the first one recorded
        // belongs to the save.
        tab.run.scripted.pointer.changes.clear();
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");

        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
        QVERIFY(!busyAtTheNotice);
        QCOMPARE(tab.run.scripted.pointer.changes.first(), QStringLiteral("busy"));
        QCOMPARE(tab.storedDraws(),
                 (QStringList{"1999-06-05|3|11|19|27|38|45|7", "1999-06-12|4|9|17|22|30|45|11"}));
        // The 10 that was picked and taken back must not be counted; only the six balls finally
        // shown are.
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), raised(draws, {4, 9, 17, 22, 30, 45}));
        QCOMPARE(tab.counts(QStringLiteral("BonusGraph")), raised(bonuses, {11}));
        QCOMPARE(tab.storedWinnings(), (QStringList{savedWinnings, savedBonusWinnings}));

        QCOMPARE(tab.run.main()->SSTab1->currentIndex(), int(Tab::Winnings));
        QVERIFY(tab.run.main()->mnuWinnings->isChecked());
        // The qualified name reaches the base class's listed, which takes a list's name; the
        // fixture's own listed, used below for the draws, hides it.
        QCOMPARE(tab.PageFixture::listed("lstWinnings").size(), 2);
        // The list shows the stored 123456, that is 12.3456, rounded to two decimals.
        QVERIFY(tab.PageFixture::listed("lstWinnings")
                    .first()
                    .endsWith(QStringLiteral("£12.35  Name:  Three")));
        QCOMPARE(tab.listed().last(), QStringLiteral("12-06-99 - 04  09  17  22  30  45  Bo:11"));
        tab.run.main()->mnuDraws->trigger();
        QVERIFY(tab.isViewing());
        // The next draw is offered after the one saved.
        tab.press("cmdAddDraw");
        // The chosen draw days yield Saturdays here: after 5 June comes 12 June, and once that is
        // saved, 19 June.
        QCOMPARE(tab.dates()->itemText(0), QStringLiteral("19 Jun 99"));
    }

    // Another program records a draw while this one is entered (another copy that reached the
    // file by another path, or a tool): the save is refused inside its transaction, naming the
    // draw now last, and nothing of the draw is stored. A date after the new last draw is saved.
    void aDrawRecordedMeanwhileRefusesTheSave_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same date") << "1999-06-12" << true;
        QTest::newRow("a later date") << "1999-06-19" << true;
        // 9 June lies before the 12 June being entered, so the new draw still comes after the last
        // one.
        QTest::newRow("an earlier date") << "1999-06-09" << false;
    }
    void aDrawRecordedMeanwhileRefusesTheSave() {
        QFETCH(QString, recorded);
        QFETCH(bool, refused);
        DrawsFixture tab;
        tab.storeOptions(1, amounts);
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        storeLines(tab);
        QVERIFY(tab.open());
        tab.startDraw();
        QCOMPARE(tab.dates()->currentText(), QStringLiteral("12 Jun 99"));
        tab.pick({4, 9, 17, 22, 30, 45, 11});
        // Written straight to the file after the date was chosen, so the date list on the page
        // still offers 12 June although the last draw may have changed.
        tab.storeDraw(recorded, {1, 2, 3, 4, 5, 6}, 7);
        const QStringList before = tab.storedWinnings();
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        const QDate last = QDate::fromString(recorded, Qt::ISODate);
        if (refused) {
            // The report names both days in the form the date list uses, not in the ISO form they
            // are stored in.
            QCOMPARE(tab.dialogs().texts(),
                     QStringList{errorReportText(failures::drawNotAfterLast(
                         QStringLiteral("12 Jun 99"), chooserDateText(last)))});
            QCOMPARE(tab.storedDraws(), (QStringList{"1999-06-05|3|11|19|27|38|45|7",
                                                     recorded + QStringLiteral("|1|2|3|4|5|6|7")}));
            QCOMPARE(tab.storedWinnings(), before);
        } else {
            QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
            // The draw of 5 June, the one recorded meanwhile and the one just saved.
            QCOMPARE(tab.storedDraws().size(), 3);
        }
    }

    // The day stored is the day offered, in any century: its text's two-digit year is never read
    // back.
    void theDayStoredIsTheDayOffered_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        // Each expected day is the first Wednesday after today. The text "11 Jun 30" would fit
        // 1930 and 2030 alike, so a date rebuilt from it could land in the wrong century; the row
        // for 2000 also steps over 29 February.
        QTest::newRow("1930") << QDate(1930, 6, 7) << "1930-06-11";
        QTest::newRow("1999") << QDate(1999, 6, 7) << "1999-06-09";
        QTest::newRow("2000") << QDate(2000, 2, 26) << "2000-03-01";
        QTest::newRow("2075") << QDate(2075, 6, 1) << "2075-06-05";
        QTest::newRow("2150") << QDate(2150, 6, 7) << "2150-06-10";
    }
    void theDayStoredIsTheDayOffered() {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        DrawsFixture tab;
        tab.storeOptions(3, amounts);
        // A draw dated today makes the first date offered the next draw day after it.
        tab.storeDraw(today.toString(Qt::ISODate), {1, 2, 3, 4, 5, 6}, 7);
        tab.run.scripted.clock.date = today;
        QVERIFY(tab.open());
        tab.startDraw();
        tab.pick({4, 9, 17, 22, 30, 45, 11});
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.stored(QStringLiteral("SELECT DrawDate FROM Draws ORDER BY OrderKey")),
                 (QStringList{today.toString(Qt::ISODate), stored}));
        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
    }

    // Save is whole or nothing: the first step that fails, whichever it is, is the one report,
    // nothing of the draw is stored (no row, no count, no winnings), no success follows and add
    // mode goes on with everything picked.
    void aFailingStepStoresNothingOfTheDraw_data() {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("failure");
        // SQLite reports RAISE(ABORT) from a trigger with this extended code, and the program's
        // failure numbers add EngineBase to it.
        const int trigger = failures::EngineBase + SQLITE_CONSTRAINT_TRIGGER;
        // Builds a trigger that refuses one kind of change to one table. The default condition "1"
        // holds for every row; a condition such as "OLD.Number = 30" refuses only that row and
        // lets the others through.
        const auto refuse = [](const char* event, const char* table, const char* when = "1") {
            return QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 WHEN %3 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(QLatin1String(event), QLatin1String(table), QLatin1String(when));
        };
        QTest::newRow("the draw's row")
            << QStringList{refuse("INSERT", "Draws")} << false << trigger;
        // An update that finds no row is no error to SQLite, so a missing count has to be noticed
        // by the save itself, which reports NoCurrentRow.
        QTest::newRow("a main count missing")
            << QStringList{"DELETE FROM DrawGraph WHERE Number = 17"} << false
            << failures::NoCurrentRow;
        QTest::newRow("a main count refused")
            << QStringList{refuse("UPDATE", "DrawGraph", "OLD.Number = 30")} << false << trigger;
        QTest::newRow("the bonus count missing")
            << QStringList{"DELETE FROM BonusGraph WHERE Number = 11"} << false
            << failures::NoCurrentRow;
        // A delete trigger fires per row, so there must be an old winnings row to delete. It is
        // inserted before the trigger is created.
        QTest::newRow("an old winnings row refused")
            << QStringList{"INSERT INTO Winnings (DrawDate, LineName, Matches, Amount) "
                           "VALUES ('1999-06-05', 'Earlier', ' 3', 1)",
                           refuse("DELETE", "Winnings")}
            << false << trigger;
        QTest::newRow("a line unreadable")
            << QStringList{"UPDATE Lines SET Ball3 = 'abc' WHERE Name = 'Bonus'"} << false
            << failures::TypeMismatch;
        QTest::newRow("an amount unreadable") << QStringList{"UPDATE Options SET \"3Nos\" = 'abc'"}
                                              << false << failures::TypeMismatch;
        // Two lines win, and only the row of "Bonus" is refused, so the row of "Three" must not
        // remain either.
        QTest::newRow("a winnings row refused")
            << QStringList{refuse("INSERT", "Winnings", "NEW.LineName = 'Bonus'")} << false
            << trigger;
        QTest::newRow("the disk full")
            << QStringList{} << true << failures::EngineBase + SQLITE_FULL;
    }
    void aFailingStepStoresNothingOfTheDraw() {
        QFETCH(QStringList, fault);
        QFETCH(bool, diskFull);
        QFETCH(int, failure);
        DrawsFixture tab;
        tab.storeOptions(1, amounts);
        storeLines(tab);
        if (diskFull)
            storeWinningLines(tab, 400);
        QVERIFY(tab.open());
        tab.startDraw(1);
        tab.pick({4, 9, 17, 22, 30, 45, 11});
        // The faults go in after the page is open and the balls are picked, so that only the save
        // meets them.
        for (const QString& sql : fault)
            tab.folder.sql(sql);
        if (diskFull)
            faults::leaveNoRoom(tab.run.app->context().AppDatabase);
        // Taken after the faults, since several of them change rows themselves; the comparison
        // below then shows only what the save did.
        const QStringList before = faults::allRows(tab.folder);
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");

        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(tab.dialogs().boxes.at(0).isError);
        // The code is matched with a space on both sides, so a longer number beginning with the
        // same digits does not pass.
        QVERIFY2(tab.dialogs().texts().at(0).startsWith(QStringLiteral(" %1 ").arg(failure)),
                 qPrintable(tab.dialogs().texts().at(0)));
        QCOMPARE(faults::allRows(tab.folder), before);
        QVERIFY(tab.isAdding());
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "09", "17", "22", "30", "45", "11"}));
        QCOMPARE(tab.run.main()->SSTab1->currentIndex(), int(Tab::Draws));
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A disk that fills part-way through the save: the engine has rolled the work back itself,
    // which is never taken for a save. With room again the same draw is saved whole.
    void aFullDiskIsNeverTakenForASave() {
        DrawsFixture tab;
        tab.storeOptions(1, amounts);
        storeWinningLines(tab, 400);
        QVERIFY(tab.open());
        const Counts draws = tab.counts(QStringLiteral("DrawGraph"));
        Database& db = tab.run.app->context().AppDatabase;
        // Room is taken away before the draw is entered; choosing and picking still work, and the
        // save is the first thing to fail.
        faults::leaveNoRoom(db);
        tab.startDraw(1);
        tab.pick({4, 9, 17, 22, 30, 45, 11});
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{errorReportText(
                     failures::engine(SQLITE_FULL, QStringLiteral("database or disk is full")))});
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(tab.storedWinnings().isEmpty());
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), draws);

        faults::giveRoom(db);
        // The texts pile up in boxes, so the first report has to go before the second attempt can
        // be checked for exactly one notice.
        tab.dialogs().boxes.clear();
        tab.dialogs().expectOk();
        // Nothing is picked again: the date and balls kept from the failed attempt are what gets
        // saved.
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
        QCOMPARE(tab.storedDraws(), QStringList{"1999-06-05|4|9|17|22|30|45|11"});
        // One row for each of the 400 winning lines, and the counts below are raised once, not
        // twice, so the failed attempt left nothing behind.
        QCOMPARE(tab.storedWinnings().size(), 400);
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), raised(draws, {4, 9, 17, 22, 30, 45}));
    }

    // "Save Draw" outside add mode does nothing, even when the button is reached.
    void saveOutsideAddModeDoesNothing() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        // click() sets the button off directly, without a mouse event, so it does not depend on
        // the button being visible. No answer is queued, because no dialog may appear.
        tab.button("cmdSaveDraw")->click();
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(tab.isViewing());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below,
// after the class.
DRAWKEEP_TEST(SaveDrawTest)
#include "SaveDrawTest.moc"
