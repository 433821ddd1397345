/*
 * Changes a stored draw through the page and checks what reaches the data file. The usual path is
 * that storeTwoDraws() fills the tables, open() reads them, a double click puts the 5 June draw on
 * the board, takeBack() and pick() alter it, and cmdModifyDraw asks before it stores. Until then
 * nothing is written. A change touches the draw's row, both count tables and that draw's winnings
 * together, so a failure at one step has to leave all rows as they were. Answers are queued in the
 * order the boxes appear.
 */
#include "app/TabControl.h"
#include "common/Failures.h"
#include "draws/DrawsFixture.h"
#include "support/DataFileFaults.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QTest>
#include <sqlite3.h>

namespace {

using Answer = ScriptedDialogs::Answer;

// In ten-thousandths, so three numbers pay 100000, which is 10, and four pay 1000000, which is
// 100.
const QList<qint64> amounts{0, 0, 100000, 1000000, 10000000, 90000000000, 100000000};

// The draws of 2 and 5 June, both counted; Family wins four numbers against 5 June, and its row
// of that draw was corrected by hand.
void storeTwoDraws(const DrawsFixture& tab) {
    tab.storeOptions(1, amounts);
    tab.storeDraw(QStringLiteral("1999-06-02"), {1, 2, 3, 4, 5, 6}, 9);
    tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
    tab.storeLine({3, 11, 19, 27, 40, 41}, QStringLiteral("Family"));
    // Family holds only number 3 of the 2 June draw and one number pays 0, so the 5000 stored
    // there could not come from a recomputation. Like the 1234 for 5 June, where four numbers pay
    // 1000000, it shows whether a row was kept or made anew.
    for (const char* row :
         {"'1999-06-02', 1, 2, 3, 4, 5, 6, 9, 3, 11, 19, 27, 40, 41, 'Family', ' 1', 5000",
          "'1999-06-05', 3, 11, 19, 27, 38, 45, 7, 3, 11, 19, 27, 40, 41, 'Family', ' 4', 1234"})
        tab.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, "
                                      "DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, "
                                      "DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, "
                                      "LineName, Matches, Amount) VALUES (%1)")
                           .arg(QLatin1String(row)));
}

// Number n sits at index n - 1, so the numbers have to be 1 to 49. counts is a copy, and the
// caller's snapshot stays as it was. A number in both lists ends unchanged.
QList<int> changed(QList<int> counts, const QList<int>& down, const QList<int>& up) {
    for (int n : down)
        --counts[n - 1];
    for (int n : up)
        ++counts[n - 1];
    return counts;
}

} // namespace

class ModifyDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void doubleClickLoadsTheDrawOntoTheBoard() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        QCOMPARE(tab.listed().at(1), QStringLiteral("05-06-99 - 03  11  19  27  38  45  Bo:07"));
        tab.doubleClickRow("lstDraws", 1);
        QCOMPARE(tab.dateBox()->text(), QStringLiteral("05 Jun 99"));
        QCOMPARE(tab.slotTexts(), (QStringList{"03", "11", "19", "27", "38", "45", "07"}));
        QCOMPARE(tab.offTheBoard(), (QList<int>{3, 7, 11, 19, 27, 38, 45}));
        QVERIFY(tab.isModifying());
        // BallCount reads 6 with all seven slots filled; the cast gives QCOMPARE the same type on
        // both sides.
        QCOMPARE(tab.page()->BallCount, qint16(6));
        // No pick until a ball is taken back.
        tab.pick(1);
        QCOMPARE(tab.offTheBoard().size(), 7);
        // Slots count from 0, so 6 is the bonus, and taking it back opens the one place that 9
        // then fills.
        tab.takeBack(6);
        tab.pick(9);
        QCOMPARE(tab.slotTexts(), (QStringList{"03", "11", "19", "27", "38", "45", "09"}));
        QVERIFY(tab.dialogs().boxes.isEmpty());
        // Still bonus 7 in the table: the board has changed, the file has not.
        QVERIFY(tab.storedDraws().contains(QStringLiteral("1999-06-05|3|11|19|27|38|45|7")));
    }

    // The keyboard road: Return loads the selected draw and gives the board the keyboard, where
    // Backspace takes back the bonus and a number typed replaces it; Tab reaches "Modify".
    void aDrawCanBeChangedFromTheKeyboard() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        tab.selectRow("lstDraws", 0);
        QTest::keyClick(tab.list("lstDraws"), Qt::Key_Return);
        QCOMPARE(tab.slotTexts(), (QStringList{"01", "02", "03", "04", "05", "06", "09"}));
        QVERIFY(tab.isModifying());
        // Focus may arrive only after the event loop has run, so the test waits up to a second
        // before it types.
        QVERIFY(QTest::qWaitFor([&] { return tab.board()->hasFocus(); }, 1000));
        QTest::keyClick(tab.board(), Qt::Key_Backspace);
        QTest::keyClicks(tab.board(), QStringLiteral("12"));
        QCOMPARE(tab.slotTexts(), (QStringList{"01", "02", "03", "04", "05", "06", "12"}));
        QTest::keyClick(tab.board(), Qt::Key_Tab);
        QVERIFY(tab.button("cmdModifyDraw")->hasFocus());
        // Queued before the key press, since Space brings up both boxes before keyClick() returns.
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        QTest::keyClick(tab.button("cmdModifyDraw"), Qt::Key_Space);
        QCOMPARE(tab.storedDraws().at(0), QStringLiteral("1999-06-02|1|2|3|4|5|6|12"));
    }

    void doubleClickWithoutASelectedRowDoesNothing() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        // No draws are stored, so the list is empty and the middle of the viewport, where this
        // click lands, has no row.
        QTest::mouseDClick(tab.list("lstDraws")->viewport(), Qt::LeftButton);
        QVERIFY(tab.isViewing());
    }

    void modifyAnsweredNoStoresNothing() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        const QStringList before = faults::allRows(tab.folder);
        tab.doubleClickRow("lstDraws", 1);
        tab.takeBack(6);
        tab.pick(9);
        tab.dialogs().expect(Answer::No);
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts(), QStringList{"Modify Draw- Are You Sure?"});
        QCOMPARE(faults::allRows(tab.folder), before);
        QVERIFY(tab.isViewing());
    }

    void modifyWithoutTheBonusStoresNothing() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        const QStringList before = faults::allRows(tab.folder);
        tab.doubleClickRow("lstDraws", 1);
        tab.takeBack(6);
        // The question comes before the check for missing balls, so Yes has to be queued even for
        // an incomplete draw.
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts(),
                 (QStringList{"Modify Draw- Are You Sure?",
                              "You Have Not Entered All Of The Drawn Balls..."}));
        QCOMPARE(faults::allRows(tab.folder), before);
        QVERIFY(tab.isViewing());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // The bonus changed from 07 to 09: the row, the two bonus counts, the draw's winnings
    // recomputed at the end of the table, the other draw's row kept, and the Draws page shown.
    void modifyChangesTheBonus() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        // Snapshots to compare with: 7 is the bonus of 5 June and 9 that of 2 June, so those bonus
        // counts go from 1 and 1 to 0 and 2. The six main numbers do not change, so DrawGraph has
        // to end as it was.
        const QList<int> draws = tab.counts(QStringLiteral("DrawGraph"));
        const QList<int> bonuses = tab.counts(QStringLiteral("BonusGraph"));
        tab.doubleClickRow("lstDraws", 1);
        tab.takeBack(6);
        tab.pick(9);
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts(),
                 (QStringList{"Modify Draw- Are You Sure?", "Draw Updated..."}));
        QCOMPARE(tab.storedDraws(),
                 (QStringList{"1999-06-02|1|2|3|4|5|6|9", "1999-06-05|3|11|19|27|38|45|9"}));
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), draws);
        QCOMPARE(tab.counts(QStringLiteral("BonusGraph")), changed(bonuses, {7}, {9}));
        // Family still holds 3, 11, 19 and 27, so the hand-set 1234 gives way to 1000000, while
        // the 5000 of 2 June stays.
        QCOMPARE(tab.storedWinnings(),
                 (QStringList{"1999-06-02|1|2|3|4|5|6|9|3|11|19|27|40|41|Family| 1|5000",
                              "1999-06-05|3|11|19|27|38|45|9|3|11|19|27|40|41|Family| 4|1000000"}));
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.run.main()->SSTab1->currentIndex(), int(Tab::Draws));
        QCOMPARE(tab.listed().at(1), QStringLiteral("05-06-99 - 03  11  19  27  38  45  Bo:09"));
    }

    void modifyChangesAMainNumber() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        const QList<int> draws = tab.counts(QStringLiteral("DrawGraph"));
        tab.doubleClickRow("lstDraws", 1);
        tab.takeBack(0);
        tab.pick(48);
        // 48 takes the free main place and the six are put in order again, so it ends in slot 5,
        // not in slot 0 where 3 was. The bonus does not move.
        QCOMPARE(tab.slotTexts(), (QStringList{"11", "19", "27", "38", "45", "48", "07"}));
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.storedDraws().at(1), QStringLiteral("1999-06-05|11|19|27|38|45|48|7"));
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), changed(draws, {3}, {48}));
        // Family now holds three numbers of the draw.
        QCOMPARE(
            tab.storedWinnings().at(1),
            QStringLiteral("1999-06-05|11|19|27|38|45|48|7|3|11|19|27|40|41|Family| 3|100000"));
    }

    // Nothing changed still asks, counts down and up again, and recomputes: the hand correction
    // of that draw is lost.
    void modifyWithNoChangeRecomputes() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        // UNION ALL, because UNION would merge equal rows of the two tables and could hide a
        // changed count.
        const QStringList counts = tab.stored(
            QStringLiteral("SELECT * FROM DrawGraph UNION ALL SELECT * FROM BonusGraph"));
        tab.doubleClickRow("lstDraws", 1);
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts(),
                 (QStringList{"Modify Draw- Are You Sure?", "Draw Updated..."}));
        QCOMPARE(tab.stored(
                     QStringLiteral("SELECT * FROM DrawGraph UNION ALL SELECT * FROM BonusGraph")),
                 counts);
        QCOMPARE(tab.stored(QStringLiteral("SELECT DrawDate, Amount FROM Winnings ORDER BY "
                                           "OrderKey")),
                 (QStringList{"1999-06-02|5000", "1999-06-05|1000000"}));
    }

    void modifyWithoutLinesKeepsTheWinnings() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        // With no lines there is nothing to recompute from. The old rows stay, still with bonus 7
        // and the hand-set 1234, though the draw itself now has bonus 9.
        tab.folder.sql(QStringLiteral("DELETE FROM Lines"));
        QVERIFY(tab.open());
        const QStringList winnings = tab.storedWinnings();
        tab.doubleClickRow("lstDraws", 1);
        tab.takeBack(6);
        tab.pick(9);
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Draw Updated..."));
        QCOMPARE(tab.storedDraws().at(1), QStringLiteral("1999-06-05|3|11|19|27|38|45|9"));
        QCOMPARE(tab.storedWinnings(), winnings);
    }

    // Modify is whole or nothing: the first step that fails, whichever it is, is the one report
    // after the question, and the file keeps the old draw whole (its numbers, its counts, its
    // winnings); "Draw Updated..." never follows.
    void aFailingStepKeepsTheOldDrawWhole_data() {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("failure");
        // RAISE(ABORT) ends in SQLite's extended code for a trigger, expected here on top of
        // EngineBase. It undoes only the refused statement, so what earlier steps wrote has to be
        // taken back by the program itself.
        const int trigger = failures::EngineBase + SQLITE_CONSTRAINT_TRIGGER;
        // The when condition narrows the trigger to one step; the default 1 refuses each row the
        // event touches.
        const auto refuse = [](const char* event, const char* table, const char* when = "1") {
            return QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 WHEN %3 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(QLatin1String(event), QLatin1String(table), QLatin1String(when));
        };
        // Deleting a count row breaks no SQL rule, so the report has to come from the program not
        // finding the number.
        QTest::newRow("an old main count missing")
            << QStringList{"DELETE FROM DrawGraph WHERE Number = 45"} << false
            << failures::NoCurrentRow;
        // OLD and NEW tell counting down from counting up in the same table. This one refuses a
        // count going down; the later one refuses 44 going up, a number the old draw does not
        // have.
        QTest::newRow("a main count down refused")
            << QStringList{refuse("UPDATE", "DrawGraph", "NEW.Occurences < OLD.Occurences")}
            << false << trigger;
        QTest::newRow("the old bonus count missing")
            << QStringList{"DELETE FROM BonusGraph WHERE Number = 7"} << false
            << failures::NoCurrentRow;
        QTest::newRow("the draw's row refused")
            << QStringList{refuse("UPDATE", "Draws")} << false << trigger;
        QTest::newRow("a new main count refused")
            << QStringList{refuse("UPDATE", "DrawGraph",
                                  "OLD.Number = 44 AND NEW.Occurences > OLD.Occurences")}
            << false << trigger;
        QTest::newRow("the new bonus count missing")
            << QStringList{"DELETE FROM BonusGraph WHERE Number = 9"} << false
            << failures::NoCurrentRow;
        QTest::newRow("the old winnings refused")
            << QStringList{refuse("DELETE", "Winnings")} << false << trigger;
        // SQLite keeps text in a number column when it cannot convert it, so the UPDATE goes
        // through and the fault shows only when the value is read.
        QTest::newRow("a line unreadable")
            << QStringList{"UPDATE Lines SET Ball3 = 'abc'"} << false << failures::TypeMismatch;
        QTest::newRow("an amount unreadable") << QStringList{"UPDATE Options SET \"4Nos\" = 'abc'"}
                                              << false << failures::TypeMismatch;
        QTest::newRow("a winnings row refused")
            << QStringList{refuse("INSERT", "Winnings")} << false << trigger;
        // The 400 added lines each hold 3, 11, 19 and 27, so with Family the changed draw has 401
        // winnings rows to store, which need room the file does not have.
        QTest::newRow("the disk full")
            << QStringList{"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 400) INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                           "Ball5, Ball6) SELECT 'Winner ' || i, 3, 11, 19, 27, 40, 41 FROM n"}
            << true << failures::EngineBase + SQLITE_FULL;
    }
    void aFailingStepKeepsTheOldDrawWhole() {
        QFETCH(QStringList, fault);
        QFETCH(bool, diskFull);
        QFETCH(int, failure);
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        // 45 becomes 44 and the bonus 07 becomes 09.
        tab.doubleClickRow("lstDraws", 1);
        // Each ball taken back is replaced before the next one, so each pick has one open place:
        // 44 goes to slot 5 and 9 to the bonus.
        tab.takeBack(5);
        tab.pick(44);
        tab.takeBack(6);
        tab.pick(9);
        QCOMPARE(tab.slotTexts(), (QStringList{"03", "11", "19", "27", "38", "44", "09"}));
        // The faults go in once the draw is on the board, so loading it is not disturbed and the
        // failure falls within Modify. Room is cut off last, as inserting the 400 lines needs it.
        for (const QString& sql : fault)
            tab.folder.sql(sql);
        if (diskFull)
            faults::leaveNoRoom(tab.run.app->context().AppDatabase);
        // Holds the fault as well, so equality means that Modify left nothing behind.
        const QStringList before = faults::allRows(tab.folder);
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");

        const QStringList texts = tab.dialogs().texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0), QStringLiteral("Modify Draw- Are You Sure?"));
        QVERIFY(tab.dialogs().boxes.at(1).isError);
        // The spaces around the number keep a longer one that starts with the same digits from
        // passing.
        QVERIFY2(texts.at(1).startsWith(QStringLiteral(" %1 ").arg(failure)),
                 qPrintable(texts.at(1)));
        QCOMPARE(faults::allRows(tab.folder), before);
        QCOMPARE(tab.storedDraws(),
                 (QStringList{"1999-06-02|1|2|3|4|5|6|9", "1999-06-05|3|11|19|27|38|45|7"}));
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // The draw is found by its date as the list shows it: gone from the table since it was
    // listed, the search runs off the end and the report says so.
    void aDrawNoLongerThereIsReported() {
        DrawsFixture tab;
        storeTwoDraws(tab);
        QVERIFY(tab.open());
        tab.doubleClickRow("lstDraws", 1);
        tab.folder.sql(QStringLiteral("DELETE FROM Draws WHERE DrawDate = '1999-06-05'"));
        // Taken after the row is deleted: the counts and winnings of the lost draw are still there
        // and have to stay.
        const QStringList before = faults::allRows(tab.folder);
        tab.dialogs().expect(Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdModifyDraw");
        QCOMPARE(tab.dialogs().texts(),
                 (QStringList{"Modify Draw- Are You Sure?", " 3021 No current record."}));
        QCOMPARE(faults::allRows(tab.folder), before);
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }
};

DRAWKEEP_TEST(ModifyDrawTest)
#include "ModifyDrawTest.moc"
