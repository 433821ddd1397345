/*
 * Drives the Draws tab through deleting a draw, adding one of an earlier date, moving a draw to
 * another date and saving one dated after today. The tests store rows directly in the tables, open
 * the page and queue the answers for message boxes and calendar before the press that needs them.
 * What follows is checked in the stored tables, in the texts of the boxes and in the mode the page
 * is left in.
 */
#include "draws/DrawsFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QTest>

namespace {

using Answer = ScriptedDialogs::Answer;

// Ten-thousandths for one to six matches, then the bonus: 100000 is 10.00 for three, 1000000 is
// 100.00 for four and 90000000000 is 9,000,000.00 for six.
const QList<qint64> amounts{0, 0, 100000, 1000000, 10000000, 90000000000, 100000000};

// The draws of 29 May, 2 and 5 June 1999 (today is 7 June), both draw days played; Family wins
// four numbers against 5 June, and that row was corrected by hand.
void storeThreeDraws(const DrawsFixture& tab) {
    // The value 3 makes Wednesday and Saturday both draw days; 29 May and 5 June are Saturdays, 2
    // June is a Wednesday.
    tab.storeOptions(3, amounts);
    tab.storeDraw(QStringLiteral("1999-05-29"), {8, 9, 10, 12, 13, 14}, 15);
    tab.storeDraw(QStringLiteral("1999-06-02"), {1, 2, 4, 5, 6, 7}, 9);
    tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
    // The line shares 3, 11, 19 and 27 with the draw of 5 June and no number with the other two,
    // so one row of winnings is all it earns.
    tab.storeLine({3, 11, 19, 27, 40, 41}, QStringLiteral("Family"));
    // The amount 1234 differs from the 1000000 that the options give for four matches, so a test
    // can tell a row that was carried over from one worked out afresh.
    tab.folder.sql(QStringLiteral(
        "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
        "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
        "Matches, Amount) VALUES ('1999-06-05', 3, 11, 19, 27, 38, 45, 7, 3, 11, 19, 27, 40, 41, "
        "'Family', ' 4', 1234)"));
}

// Takes rows as storedDraws gives them, columns joined by a bar, and keeps the first column, the
// date.
QStringList datesOf(const QStringList& storedDraws) {
    QStringList dates;
    for (const QString& row : storedDraws)
        dates << row.section(u'|', 0, 0);
    return dates;
}

} // namespace

class DrawHistoryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs cleanup after every test function and every data row, so whatever is left over is
    // charged to the test that left it.
    void cleanup() { checkNothingLeftBehind(); }

    // Each button is shown in its mode only.
    void theButtonsFollowTheMode() {
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        const auto shown = [&tab](const char* name) {
            return tab.button(name)->isVisible();
        };
        QVERIFY(!shown("cmdDeleteDraw") && !shown("cmdChangeDate") && !shown("cmdEarlierDraw"));
        tab.press("cmdAddDraw");
        QVERIFY(!shown("cmdDeleteDraw") && !shown("cmdChangeDate") && shown("cmdEarlierDraw"));
        tab.press("cmdCancelSave");
        // Rows count from 0 and the list runs oldest first, so row 2 is the draw of 5 June.
        tab.doubleClickRow("lstDraws", 2);
        QVERIFY(shown("cmdDeleteDraw") && shown("cmdChangeDate") && !shown("cmdEarlierDraw"));
        tab.press("cmdCancelSave");
        QVERIFY(tab.isViewing());
        // The ampersand marks the letter that works with Alt, so these texts also pin the
        // shortcuts L, T and E.
        QCOMPARE(tab.button("cmdDeleteDraw")->text(), QStringLiteral("De&lete Draw"));
        QCOMPARE(tab.button("cmdChangeDate")->text(), QStringLiteral("Change Da&te..."));
        QCOMPARE(tab.button("cmdEarlierDraw")->text(), QStringLiteral("&Earlier Date..."));
    }

    // The question names the draw and expects No; Yes takes the draw, its counts and its
    // winnings out and enters the page again.
    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        // Taken before the deletion, so that the expected counts can be derived from them below.
        const QList<int> counts = tab.counts(QStringLiteral("DrawGraph"));
        const QStringList draws = tab.storedDraws();
        tab.doubleClickRow("lstDraws", 2);
        // The question comes first. Yes alone leads on to a second box, the notice that the draw
        // is deleted, so an OK is queued in that case and not after No.
        tab.dialogs().expect(yes ? Answer::Yes : Answer::No);
        if (yes)
            tab.dialogs().expectOk();
        tab.press("cmdDeleteDraw");
        QCOMPARE(tab.dialogs().boxes.first().text,
                 QStringLiteral("Delete the draw of 05-06-99 and its winnings?"));
        QCOMPARE(tab.dialogs().boxes.first().defaultButton, QStringLiteral("No"));
        QVERIFY(tab.isViewing());
        if (!yes) {
            QCOMPARE(tab.dialogs().boxes.size(), 1);
            QCOMPARE(tab.storedDraws(), draws);
            QCOMPARE(tab.storedWinnings().size(), 1);
            return;
        }
        QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Draw Deleted..."));
        QCOMPARE(datesOf(tab.storedDraws()), (QStringList{"1999-05-29", "1999-06-02"}));
        QVERIFY(tab.storedWinnings().isEmpty());
        QList<int> down = counts;
        // Counts lie in order of number from 1, so ball n is at index n - 1: ball 3 lowers index
        // 2.
        for (int n : {3, 11, 19, 27, 38, 45})
            --down[n - 1];
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), down);
        // Index 6 is bonus number 7, which was counted for the deleted draw alone and so returns
        // to 0.
        QCOMPARE(tab.counts(QStringLiteral("BonusGraph")).at(6), 0);
        QCOMPARE(tab.listed().size(), 2);
    }

    // The calendar offers only free draw days up to today; the chosen one is the only entry of
    // the date list, chosen, and Save Draw stores the draw in its place by date.
    void anEarlierDrawIsSavedInItsPlace() {
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        tab.run.scripted.dates.answers.enqueue(QDate(1999, 5, 26));
        tab.press("cmdEarlierDraw");
        QCOMPARE(tab.run.scripted.dates.calls.size(), 1);
        const ScriptedDateChooser::Call& call = tab.run.scripted.dates.calls.first();
        QCOMPARE(call.last, QDate(1999, 6, 7));
        // It opens on the free draw day nearest before the first recorded draw.
        QCOMPARE(call.shown, QDate(1999, 5, 26));
        QVERIFY(call.first <= QDate(1920, 1, 1));
        // 26 May 1999 is a Wednesday with no draw recorded, so it is both a draw day and free.
        QVERIFY(call.allowed(QDate(1999, 5, 26)));
        QVERIFY(!call.allowed(QDate(1999, 5, 29))); // recorded
        QVERIFY(!call.allowed(QDate(1999, 5, 27))); // a Thursday
        QVERIFY(!call.allowed(QDate(1999, 6, 9)));  // after today
        QCOMPARE(tab.dates()->count(), 1);
        QCOMPARE(tab.dates()->currentText(), QStringLiteral("26 May 99"));
        QVERIFY(tab.isAdding());
        // The first six numbers are Family's whole line and the seventh is the bonus, so saving
        // this draw must add a second row of winnings.
        tab.pick({3, 11, 19, 27, 40, 41, 1});
        tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
        QCOMPARE(datesOf(tab.storedDraws()),
                 (QStringList{"1999-05-26", "1999-05-29", "1999-06-02", "1999-06-05"}));
        QCOMPARE(tab.storedWinnings().size(), 2);
        // The new row stands second although its draw is the earlier one: Draws is put in date
        // order here, Winnings is not.
        QVERIFY(tab.storedWinnings().at(1).startsWith(QStringLiteral("1999-05-26|")));
    }

    // Cancelling the calendar keeps the list of dates as it was.
    void cancellingTheCalendarChangesNothing() {
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        const int offered = tab.dates()->count();
        // A null QDate plays the part of a calendar that was cancelled.
        tab.run.scripted.dates.answers.enqueue(QDate());
        tab.press("cmdEarlierDraw");
        QCOMPARE(tab.dates()->count(), offered);
        QVERIFY(tab.isAdding());
    }

    // A re-dated draw moves with its winnings, amounts kept, and Draws stays in date order.
    void changeDateMovesTheDraw() {
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        tab.doubleClickRow("lstDraws", 2);
        tab.run.scripted.dates.answers.enqueue(QDate(1999, 5, 26));
        tab.dialogs().expectOk();
        tab.press("cmdChangeDate");
        const ScriptedDateChooser::Call& call = tab.run.scripted.dates.calls.first();
        // The day of another recorded draw is not offered, or two draws would share one date.
        QVERIFY(!call.allowed(QDate(1999, 6, 2)));
        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Date Changed..."});
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.storedDraws(),
                 (QStringList{"1999-05-26|3|11|19|27|38|45|7", "1999-05-29|8|9|10|12|13|14|15",
                              "1999-06-02|1|2|4|5|6|7|9"}));
        QVERIFY(tab.storedWinnings().first().startsWith(QStringLiteral("1999-05-26|")));
        // The amount is still 1234, so the row was moved with its draw; reckoned again from the
        // options it would be 1000000.
        QVERIFY(tab.storedWinnings().first().endsWith(QStringLiteral("|1234")));
        QCOMPARE(tab.listed().first(), QStringLiteral("26-05-99 - 03  11  19  27  38  45  Bo:07"));
    }

    // A draw after today is saved only when the question is answered Yes; No keeps add mode with
    // everything picked.
    void aDrawAfterTodayAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void aDrawAfterTodayAsksFirst() {
        QFETCH(bool, yes);
        DrawsFixture tab;
        storeThreeDraws(tab);
        QVERIFY(tab.open());
        // Index 0 is 9 June, the first draw day after the recorded draw of 5 June and two days
        // later than today.
        tab.startDraw(0);
        QCOMPARE(tab.dates()->currentText(), QStringLiteral("09 Jun 99"));
        tab.pick({1, 2, 3, 4, 5, 6, 7});
        tab.dialogs().expect(yes ? Answer::Yes : Answer::No);
        if (yes)
            tab.dialogs().expectOk();
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.dialogs().boxes.first().text,
                 QStringLiteral("The draw of 09-06-99 has not happened yet. Save it anyway?"));
        QCOMPARE(tab.dialogs().boxes.first().defaultButton, QStringLiteral("No"));
        if (yes) {
            QCOMPARE(tab.storedDraws().last(), QStringLiteral("1999-06-09|1|2|3|4|5|6|7"));
        } else {
            QCOMPARE(tab.storedDraws().size(), 3);
            QVERIFY(tab.isAdding());
            QCOMPARE(tab.slotTexts(), (QStringList{"01", "02", "03", "04", "05", "06", "07"}));
            tab.press("cmdCancelSave");
        }
    }
};

DRAWKEEP_TEST(DrawHistoryPageTest)
#include "DrawHistoryPageTest.moc"
