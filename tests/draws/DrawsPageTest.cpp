/*
 * Exercises the Draws tab's layout, its change between viewing and adding, the dates it offers,
 * and the picking of balls by mouse and by keyboard. A test stores what it needs through
 * DrawsFixture, opens the tab, acts on the widgets and compares slots, board and stored rows. The
 * expected dates count from the last stored draw, or from a fixed today in June 1999 when there is
 * none. The last test spoils a stored row and follows the page from the error until the row is put
 * right.
 */
#include "draws/DrawsPage.h"

#include "app/TabControl.h"
#include "common/Dates.h"
#include "draws/BallPicture.h"
#include "draws/DrawsFixture.h"
#include "support/TestRegistry.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

// What is offered when the last draw is 5 June 1999 and Saturday is the one draw day: the next
// four weeks.
const QStringList everySaturdayAfterJune5{"12 Jun 99", "19 Jun 99", "26 Jun 99", "03 Jul 99"};

QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class DrawsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void controlsLieWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        // Balls stand 600 twips apart, ten to a row, with ball n in column n % 10 and row n / 10
        // from the corner 360, 1560. Ball 1 is at 360 + 600 = 960; ball 27 is at 360 + 7 * 600 =
        // 4560 and 1560 + 2 * 600 = 2760. The place for a ball 0 stays free.
        QTest::newRow("01") << "lblDrawnBall_0" << QRect(960, 1560, 375, 375);
        // A picture starts 240 twips left of its label and 120 above it, here 960 - 240 and 1560 -
        // 120; slots keep the same offset.
        QTest::newRow("picture of 01") << "imgBall_0" << QRect(720, 1440, 645, 645);
        QTest::newRow("09") << "lblDrawnBall_8" << QRect(5760, 1560, 375, 375);
        QTest::newRow("10") << "lblDrawnBall_9" << QRect(360, 2160, 375, 375);
        QTest::newRow("27") << "lblDrawnBall_26" << QRect(4560, 2760, 375, 375);
        QTest::newRow("49") << "lblDrawnBall_48" << QRect(5760, 3960, 375, 375);
        QTest::newRow("picture of 49") << "imgBall_48" << QRect(5520, 3840, 645, 645);
        // Slots are 720 twips apart, so slot 5 is at 720 + 5 * 720 = 4320. The bonus slot stands
        // off by a wider gap of 1320.
        QTest::newRow("slot 0") << "lblBall_0" << QRect(720, 4920, 375, 375);
        QTest::newRow("slot 5") << "lblBall_5" << QRect(4320, 4920, 375, 375);
        QTest::newRow("bonus slot") << "lblBall_6" << QRect(5640, 4920, 375, 375);
        QTest::newRow("bonus picture") << "imgDrawnBall_6" << QRect(5400, 4800, 645, 645);
        QTest::newRow("shadow of slot 3") << "imgBallShadow_3" << QRect(2640, 4800, 645, 645);
        // The list and the box share one corner because one of them is shown at a time: the list
        // while adding, the box otherwise.
        QTest::newRow("cboDate") << "cboDate" << QRect(240, 840, 1695, 345);
        QTest::newRow("txtDate") << "txtDate" << QRect(240, 840, 1695, 360);
        QTest::newRow("lstDraws") << "lstDraws" << QRect(6240, 960, 3135, 3630);
        // Save and Modify share one place, and so do Add and Cancel; a mode that showed both of a
        // pair would have one covering the other.
        QTest::newRow("cmdSaveDraw") << "cmdSaveDraw" << QRect(6480, 5040, 1335, 375);
        QTest::newRow("cmdModifyDraw") << "cmdModifyDraw" << QRect(6480, 5040, 1335, 375);
        QTest::newRow("cmdAddDraw") << "cmdAddDraw" << QRect(8040, 5040, 1335, 375);
        QTest::newRow("cmdCancelSave") << "cmdCancelSave" << QRect(8040, 5040, 1335, 375);
    }
    void controlsLieWhereTheLayoutPutsThem() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        DrawsFixture tab;
        QVERIFY(tab.open());
        QWidget* widget = tab.run.find<QWidget>(control);
        // A position is relative to the parent, so the rectangle below means nothing unless the
        // parent is the page itself.
        QCOMPARE(widget->parentWidget(), tab.page());
        QCOMPARE(twipsRect(widget), QRectF(twips));
        QCOMPARE(widget->size(), twips.size() / TwipsPerPixel);
    }

    // The focus frame lies under the board: every ball and slot is drawn over it and takes
    // its own clicks, and it reaches neither the date nor the list.
    void boardFrameLiesUnderTheBallsAndSlots() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        QWidget* frame = tab.board();
        // Qt keeps sibling widgets in stacking order, the later ones drawn over the earlier, so an
        // index in this list tells what lies on top.
        const QList<QObject*> order = tab.page()->children();
        for (int n = 1; n <= 49; ++n) {
            QWidget* picture = tab.page()->imgBall[n - 1];
            QVERIFY(frame->geometry().contains(tab.ball(n)->geometry()));
            QVERIFY(order.indexOf(frame) < order.indexOf(picture));
            const QPoint centre = tab.ball(n)->geometry().center();
            // childAt gives the topmost child at a point, so this shows that neither the frame nor
            // the ball's picture takes the click meant for the label.
            QCOMPARE(tab.page()->childAt(centre), tab.ball(n));
        }
        for (int k = 0; k < 7; ++k)
            QVERIFY(frame->geometry().contains(tab.slot(k)->geometry()));
        QVERIFY(!frame->geometry().intersects(tab.dates()->geometry()));
        QVERIFY(!frame->geometry().intersects(tab.list("lstDraws")->geometry()));
    }

    void addDrawOffersTheDatesAndWaitsForOne() {
        DrawsFixture tab;
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        QVERIFY(tab.open());
        QVERIFY(tab.isViewing());
        // A caption is planted in a slot beforehand, to prove that Add Draw clears old text and
        // does not merely hide it.
        tab.slot(2)->setText(QStringLiteral("17"));
        tab.press("cmdAddDraw");
        QVERIFY(tab.isAdding());
        QCOMPARE(entries(tab.dates()), everySaturdayAfterJune5);
        // Each entry is its date; none is chosen yet.
        for (int i = 0; i < tab.dates()->count(); ++i)
            QCOMPARE(tab.dates()->itemData(i).toDate(), QDate(1999, 6, 12).addDays(7 * i));
        QCOMPARE(tab.dates()->currentIndex(), -1);
        QVERIFY(tab.dates()->currentText().isEmpty());
        QVERIFY(!tab.dates()->isEditable());
        // Focus may arrive only after events have been processed, so the test waits for it, up to
        // a second.
        QVERIFY(QTest::qWaitFor([&] { return tab.dates()->hasFocus(); }, 1000));
        // The slots are empty: pictures hidden, captions gone, labels there to be clicked.
        for (int k = 0; k < 7; ++k) {
            QVERIFY(!tab.slotPicture(k)->isVisible());
            QVERIFY(tab.slot(k)->isVisible());
            QVERIFY(tab.slot(k)->text().isEmpty());
        }
        // While adding, LastDrawDate stands at the last date offered, 3 July; after Cancel it is
        // back at the last recorded draw, 5 June.
        QCOMPARE(tab.page()->LastDrawDate, dayNumber(QDate(1999, 7, 3)));
        QVERIFY(tab.run.main()->mnuDraws->isChecked());
        QVERIFY(tab.dialogs().boxes.isEmpty());

        tab.press("cmdCancelSave");
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.page()->LastDrawDate, dayNumber(QDate(1999, 6, 5)));
    }

    // The option buttons count as they stand on the Main page, saved or not.
    void unsavedDrawDaysChangeTheNextList() {
        DrawsFixture tab;
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        QCOMPARE(entries(tab.dates()), everySaturdayAfterJune5);

        // The page is left in the middle of adding. Add Draw can be pressed again after the
        // return, and builds its list from the buttons as they stand then.
        tab.run.main()->mnuMain->trigger();
        QTest::mouseClick(tab.find<QRadioButton>(QStringLiteral("optWednesday")), Qt::LeftButton);
        tab.run.main()->mnuDraws->trigger();
        tab.press("cmdAddDraw");
        // The first Wednesday after the draw of 5 June is the 9th, and the list again spans four
        // weeks.
        QCOMPARE(entries(tab.dates()),
                 (QStringList{"09 Jun 99", "16 Jun 99", "23 Jun 99", "30 Jun 99"}));

        tab.run.main()->mnuMain->trigger();
        QTest::mouseClick(tab.find<QRadioButton>(QStringLiteral("optBoth")), Qt::LeftButton);
        tab.run.main()->mnuDraws->trigger();
        tab.press("cmdAddDraw");
        // Two draw days a week over four weeks make eight entries.
        QCOMPARE(tab.dates()->count(), 8);
        // The stored option is still 1, so both clicks took effect on the offered dates without
        // being saved.
        QCOMPARE(tab.stored(QStringLiteral("SELECT Draws FROM Options")), QStringList{"1"});
    }

    void noDrawRecordedOffersTheFortnightAroundToday() {
        DrawsFixture tab;
        tab.storeOptions(3, {0, 0, 100000, 1000000, 10000000, 90000000000, 100000000});
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        // Two weeks either way from 7 June run from 24 May to 21 June and hold four Wednesdays and
        // four Saturdays, the first on 26 May and the last on 19 June.
        QCOMPARE(entries(tab.dates()),
                 (QStringList{"26 May 99", "29 May 99", "02 Jun 99", "05 Jun 99", "09 Jun 99",
                              "12 Jun 99", "16 Jun 99", "19 Jun 99"}));
    }

    // Escape leaves add mode as Cancel does, wherever the focus is on the page.
    void escapeCancelsTheDrawInHand() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        tab.pick({30, 4});
        QVERIFY(tab.isAdding());
        // focusWidget returns null when nothing in the application has the focus, so it is checked
        // before a key is sent to it.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.offTheBoard(), QList<int>());
    }

    void boardTakesPicksOnlyInAddOrModifyMode() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        // In view mode these clicks must change nothing; isViewing would fail if a ball had left
        // the board or a slot had filled.
        tab.pick({30, 4});
        QVERIFY(tab.isViewing());

        tab.press("cmdAddDraw");
        // Picked out of order on purpose: the first six are sorted into slots 0 to 5, while 11,
        // the seventh, stays last as the bonus although it is smaller than 17.
        tab.pick({30, 4, 17, 45, 9, 22, 11});
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "09", "17", "22", "30", "45", "11"}));
        QCOMPARE(tab.offTheBoard(), (QList<int>{4, 9, 11, 17, 22, 30, 45}));
        QCOMPARE(tab.page()->BallCount, qint16(7));
        // With all seven slots taken an eighth pick is ignored, and ball 8 stays on the board.
        tab.pick(8);
        QCOMPARE(tab.offTheBoard().size(), 7);

        // Slot 2 holds 17. Taking it back closes the gap, so 22, 30 and 45 move down one slot and
        // slot 5 falls empty, while the bonus stays where it is.
        tab.takeBack(2);
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "09", "22", "30", "45", "", "11"}));
        QVERIFY(tab.ball(17)->isVisible());
        QCOMPARE(tab.ball(17)->text(), QStringLiteral("17"));
        QVERIFY(!tab.slot(5)->isVisible());
        // BallCount is not the number of filled slots here: six balls are still placed, but it
        // falls from 7 to 5, the balls in the first six slots. After the next pick it is 6, with
        // the bonus still in place.
        QCOMPARE(tab.page()->BallCount, qint16(5));
        // A late pick goes into the sorted six, not to the end: 2 takes slot 0 and pushes the
        // others up.
        tab.pick(2);
        QCOMPARE(tab.slotTexts(), (QStringList{"02", "04", "09", "22", "30", "45", "11"}));
        QCOMPARE(tab.page()->BallCount, qint16(6));
        // A click on an empty place of the slots does nothing either.
        tab.takeBack(6);
        tab.takeBack(6);
        QCOMPARE(tab.slotTexts(), (QStringList{"02", "04", "09", "22", "30", "45", ""}));
        QCOMPARE(tab.page()->BallCount, qint16(6));
        QVERIFY(tab.dialogs().boxes.isEmpty());

        tab.press("cmdCancelSave");
        QVERIFY(tab.isViewing());
        tab.pick(5);
        QVERIFY(tab.isViewing());
    }

    // The keyboard road: a date from the list, Tab to the board, numbers typed, a ball taken
    // back with Backspace, Tab to "Save Draw" and Space.
    void aDrawCanBeTypedAndSaved() {
        DrawsFixture tab;
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        QVERIFY(QTest::qWaitFor([&] { return tab.dates()->hasFocus(); }, 1000));
        QTest::keyClick(tab.dates(), Qt::Key_Down);
        QCOMPARE(tab.dates()->currentText(), QStringLiteral("12 Jun 99"));
        QTest::keyClick(tab.dates(), Qt::Key_Tab);
        BallBoardFrame* board = tab.board();
        QVERIFY(board->hasFocus());

        // A second digit completes a number, so 30 is picked as its 0 is typed. The single 4 could
        // still become 40 to 49, so it waits in typedDigit until Return picks it as ball 4.
        QTest::keyClicks(board, QStringLiteral("30"));
        QTest::keyClick(board, Qt::Key_4);
        QCOMPARE(board->typedDigit(), QStringLiteral("4"));
        QTest::keyClick(board, Qt::Key_Return);
        QVERIFY(board->typedDigit().isEmpty());
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "30", "", "", "", "", ""}));
        // A number on a slot, a number that is no ball, and a digit dropped with Backspace.
        QTest::keyClicks(board, QStringLiteral("30"));
        QTest::keyClicks(board, QStringLiteral("50"));
        QTest::keyClicks(board, QStringLiteral("00"));
        QTest::keyClick(board, Qt::Key_1);
        QTest::keyClick(board, Qt::Key_Backspace);
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "30", "", "", "", "", ""}));
        // The digits are read in pairs as 17, 45, 19 and 22. Backspace then takes back 22 because
        // it was picked last, not 45, which stands in the highest slot.
        QTest::keyClicks(board, QStringLiteral("17451922"));
        QTest::keyClick(board, Qt::Key_Backspace);
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "17", "19", "30", "45", "", ""}));
        QVERIFY(tab.ball(22)->isVisible());
        // A leading zero enters a small number without Return. Ball 9 fills the sixth slot, so 11
        // becomes the bonus.
        QTest::keyClicks(board, QStringLiteral("0911"));
        QCOMPARE(tab.slotTexts(), (QStringList{"04", "09", "17", "19", "30", "45", "11"}));

        QTest::keyClick(board, Qt::Key_Tab);
        QVERIFY(tab.button("cmdSaveDraw")->hasFocus());
        // The OK is queued before the key is sent, because the box opens while that key is being
        // handled.
        tab.dialogs().expectOk();
        QTest::keyClick(tab.button("cmdSaveDraw"), Qt::Key_Space);
        QCOMPARE(tab.dialogs().texts(), QStringList{"Draw Has Been Saved..."});
        QCOMPARE(tab.storedDraws().last(), QStringLiteral("1999-06-12|4|9|17|19|30|45|11"));
    }

    // Clicking a ball gives the board the keyboard, where Backspace takes back the last ball
    // picked, whichever slot it went to.
    void clickThenBackspaceTakesBackTheLastPicked() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        tab.press("cmdAddDraw");
        // The slots now read 03, 12, 40. The last pick, 12, lies in the middle, so Backspace has
        // to go by the order of picking and not by slot.
        tab.pick({40, 3, 12});
        QVERIFY(QTest::qWaitFor([&] { return tab.board()->hasFocus(); }, 1000));
        QTest::keyClick(tab.board(), Qt::Key_Backspace);
        QCOMPARE(tab.slotTexts(), (QStringList{"03", "40", "", "", "", "", ""}));
        // Slot 0 holds 3, which is taken back by mouse. The next Backspace must pass over it and
        // find 40, the one pick still in a slot.
        tab.takeBack(0);
        QTest::keyClick(tab.board(), Qt::Key_Backspace);
        QCOMPARE(tab.slotTexts(), (QStringList{"", "", "", "", "", "", ""}));
        // With nothing left to take back the key is ignored, and the count does not fall below 0.
        QTest::keyClick(tab.board(), Qt::Key_Backspace);
        QCOMPARE(tab.page()->BallCount, qint16(0));
        QVERIFY(tab.offTheBoard().isEmpty());
    }

    // In view mode the board is not in the Tab chain and typing picks nothing.
    void boardTakesNoKeysInViewMode() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        QCOMPARE(tab.board()->focusPolicy(), Qt::NoFocus);
        // The keys are sent to the board directly, without its having the focus, so the focus
        // policy alone would not stop them.
        QTest::keyClicks(tab.board(), QStringLiteral("0102"));
        QVERIFY(tab.isViewing());
        tab.press("cmdAddDraw");
        QCOMPARE(tab.board()->focusPolicy(), Qt::StrongFocus);
        tab.press("cmdCancelSave");
        QCOMPARE(tab.board()->focusPolicy(), Qt::NoFocus);
    }

    // A list of draws that could not be read whole gives no last draw to offer dates after: Add
    // Draw says what stopped the list, naming the row, and stays in view mode, nothing stored.
    // Once the file is put right it offers the dates after the last draw again.
    void addDrawRefusesADrawListThatCouldNotBeRead_data() {
        // A row gives the statement that spoils the data, the one that mends it and the pieces of
        // text that both error boxes must contain. The first piece is the failure's number between
        // blanks.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("mend");
        QTest::addColumn<QStringList>("reported");
        // The message counts rows from 1, so the draw of 2 June, the second of three, is row 2.
        QTest::newRow("a ball that is no number")
            << "UPDATE Draws SET Ball3 = 'abc' WHERE DrawDate = '1999-06-02'"
            << "UPDATE Draws SET Ball3 = 19 WHERE DrawDate = '1999-06-02'"
            << QStringList{" 13 ", "Ball3", "\"abc\"", "The list of Draws stops before its row 2."};
        QTest::newRow("a date that is no date")
            << "UPDATE Draws SET DrawDate = 'June the 2nd' WHERE DrawDate = '1999-06-02'"
            << "UPDATE Draws SET DrawDate = '1999-06-02' WHERE DrawDate = 'June the 2nd'"
            << QStringList{" 13 ", "DrawDate", "The list of Draws stops before its row 2."};
        // Month 13 has the shape of a date and is none, so matching the pattern of digits is not
        // enough. The fault sits in the last row, whose date the new list would start from.
        QTest::newRow("the last draw's date")
            << "UPDATE Draws SET DrawDate = '1999-13-05' WHERE DrawDate = '1999-06-05'"
            << "UPDATE Draws SET DrawDate = '1999-06-05' WHERE DrawDate = '1999-13-05'"
            << QStringList{" 13 ", "DrawDate", "The list of Draws stops before its row 3."};
    }
    void addDrawRefusesADrawListThatCouldNotBeRead() {
        QFETCH(QString, spoil);
        QFETCH(QString, mend);
        QFETCH(QStringList, reported);
        DrawsFixture tab;
        tab.storeDraw(QStringLiteral("1999-05-29"), {1, 2, 3, 4, 5, 6}, 7);
        tab.storeDraw(QStringLiteral("1999-06-02"), {3, 11, 19, 27, 38, 45}, 7);
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 8);
        tab.folder.sql(spoil);
        const QStringList before = tab.stored(QStringLiteral("SELECT count(*) FROM Draws"));
        // Two boxes come up, one when the page opens and fills its list and one when Add Draw is
        // refused, and each needs an OK of its own.
        tab.dialogs().expectOk();
        QVERIFY(tab.open());
        tab.dialogs().expectOk();
        tab.press("cmdAddDraw");
        QCOMPARE(tab.dialogs().boxes.size(), 2);
        for (const auto& box : tab.dialogs().boxes) {
            QVERIFY(box.isError);
            for (const QString& part : reported)
                QVERIFY2(box.text.contains(part), qPrintable(box.text));
        }
        // The first box need only contain the number somewhere; the refusal by Add Draw has to
        // begin with it.
        QVERIFY2(tab.dialogs().boxes.at(1).text.startsWith(reported.first()),
                 qPrintable(tab.dialogs().boxes.at(1).text));
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.dates()->count(), 0);
        // Save Draw is hidden in view mode; pressing it all the same must not add a row.
        tab.press("cmdSaveDraw");
        QCOMPARE(tab.stored(QStringLiteral("SELECT count(*) FROM Draws")), before);

        tab.folder.sql(mend);
        // No OK is queued this time. Add Draw must read the mended rows without the page being
        // opened again, so the count of boxes stays at 2.
        tab.press("cmdAddDraw");
        QCOMPARE(tab.dialogs().boxes.size(), 2);
        QVERIFY(tab.isAdding());
        QCOMPARE(entries(tab.dates()), everySaturdayAfterJune5);
        tab.press("cmdCancelSave");
    }
};

DRAWKEEP_TEST(DrawsPageTest)
#include "DrawsPageTest.moc"
