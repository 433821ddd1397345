/*
 * Puts a test on the Draws tab: it writes rows into the tables behind the page, works the widgets
 * as a user would, and reads tables and widgets back as plain lists that are easy to compare.
 * Tests store their rows first, then open the page, then act. The modes of viewing, adding and
 * modifying are each summed up in one predicate over the page's flags and the widgets that can be
 * seen or used.
 */
#pragma once

#include "common/ListRows.h"
#include "draws/BallBoardFrame.h"
#include "draws/DrawsPage.h"
#include "support/PageFixture.h"
#include "widgets/ClickableLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The Draws tab of a system running on a folder of its own, driven through its widgets.
class DrawsFixture : public PageFixture {
public:
    DrawsFixture() : PageFixture(Tab::Draws) {}

    // A draw written behind the program's back, after those already there, with its numbers
    // counted as a save would have counted them.
    void storeDraw(const QString& isoDate, const SixNumbers& balls, qint64 bonus) const {
        // No OrderKey is given although storedDraws sorts by it, so draws have to be stored in the
        // order in which they should be read.
        folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                  "Ball5, Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {isoDate, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5], bonus});
        // An UPDATE changes rows that exist and inserts none, so a number without a row in the
        // table would go uncounted without an error.
        for (qint64 ball : balls)
            folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Occurences + 1 "
                                      "WHERE Number = ?"),
                       {ball});
        folder.sql(
            QStringLiteral("UPDATE BonusGraph SET Occurences = Occurences + 1 WHERE Number = ?"),
            {bonus});
    }
    // Writes the line and nothing else; winnings it would have against stored draws must be
    // inserted by the test itself.
    void storeLine(const SixNumbers& balls, const QString& name) const {
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {name, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
    }
    // The Options row, amounts in ten-thousandths: 1Nos to 6Nos, then Bonus.
    void storeOptions(int drawDays, const QList<qint64>& amounts) const {
        // The draw days take the first placeholder and the amounts the next seven, so the list
        // must hold exactly seven values.
        QVariantList values{drawDays};
        for (qint64 amount : amounts)
            values << amount;
        folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", "
                                  "\"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   values);
    }

    DrawsPage* page() const { return run.main()->drawsPage; }
    // Balls count from 1 but widget names from 0, so ball 49 is lblDrawnBall_48.
    ClickableLabel* ball(int number) const {
        return run.find<ClickableLabel>(QStringLiteral("lblDrawnBall_%1").arg(number - 1));
    }
    // Slots count from 0: slots 0 to 5 hold the six numbers in rising order and slot 6 the bonus.
    ClickableLabel* slot(int k) const {
        return run.find<ClickableLabel>(QStringLiteral("lblBall_%1").arg(k));
    }
    QWidget* slotPicture(int k) const {
        return run.find<QWidget>(QStringLiteral("imgDrawnBall_%1").arg(k));
    }
    QComboBox* dates() const { return run.find<QComboBox>(QStringLiteral("cboDate")); }
    QLineEdit* dateBox() const { return run.find<QLineEdit>(QStringLiteral("txtDate")); }
    BallBoardFrame* board() const { return run.find<BallBoardFrame>(QStringLiteral("BallBoard")); }

    void pick(int number) const { QTest::mouseClick(ball(number), Qt::LeftButton); }
    // The order matters when the board starts empty: six numbers fill the sorted slots and the
    // seventh becomes the bonus.
    void pick(std::initializer_list<int> numbers) const {
        for (int n : numbers)
            pick(n);
    }
    void takeBack(int k) const { QTest::mouseClick(slot(k), Qt::LeftButton); }

    // "Add Draw", then the date at index of the list, chosen with the keyboard.
    void startDraw(int index = 0) const {
        // The list opens with no date chosen, so the first Down lands on index 0 and index n takes
        // n + 1 presses.
        press("cmdAddDraw");
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(dates(), Qt::Key_Down);
    }

    // What the seven slots show: a filled slot's caption, "" for an empty one.
    QStringList slotTexts() const {
        // The picture decides whether a slot is filled, not its label: in add mode the label of an
        // empty slot can be visible just to take clicks.
        QStringList texts;
        for (int k = 0; k < 7; ++k)
            texts << (slotPicture(k)->isVisible() ? slot(k)->text() : QString());
        return texts;
    }
    // The numbers whose balls are not on the board.
    QList<int> offTheBoard() const {
        // A widget inside a hidden parent is not visible either, so all 49 numbers come back while
        // the page itself is not shown.
        QList<int> numbers;
        for (int n = 1; n <= 49; ++n) {
            if (!ball(n)->isVisible())
                numbers << n;
        }
        return numbers;
    }

    // The qualified call is needed because this function hides the one of the same name in
    // PageFixture.
    QStringList listed() const { return PageFixture::listed("lstDraws"); }
    QStringList storedDraws() const {
        return stored(QStringLiteral("SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, "
                                     "Bonus FROM Draws ORDER BY OrderKey"));
    }
    // The 49 counts of DrawGraph or BonusGraph, in Number order.
    QList<int> counts(const QString& table) const {
        // A table name cannot be bound as a parameter, so it is put into the statement's text. In
        // the result, index i holds the count of number i + 1.
        QList<int> all;
        for (const QString& count :
             stored(QStringLiteral("SELECT Occurences FROM \"%1\" ORDER BY Number").arg(table)))
            all << count.toInt();
        return all;
    }
    // Winnings as "DrawDate|DrawnBall1..6|DrawnBonus|Line1..6|LineName|Matches|Amount".
    QStringList storedWinnings() const {
        return stored(QStringLiteral("SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                                     "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, "
                                     "Line2, Line3, Line4, Line5, Line6, LineName, Matches, "
                                     "Amount FROM Winnings ORDER BY OrderKey"));
    }

    // The page as entering it leaves it.
    bool isViewing() const {
        // Flags, ball count and widgets are all checked, so a change of mode that reached the
        // flags but not the buttons, or the other way round, makes this false.
        const DrawsPage* p = page();
        bool slotsHidden = true;
        for (int k = 0; k < 7; ++k)
            slotsHidden = slotsHidden && !slot(k)->isVisible() && !slotPicture(k)->isVisible();
        return p->BallCount == 0 && !p->AddingDraw && !p->ModifyingDraw &&
               button("cmdAddDraw")->isVisible() && !button("cmdSaveDraw")->isVisible() &&
               !button("cmdModifyDraw")->isVisible() && !button("cmdCancelSave")->isVisible() &&
               list("lstDraws")->isEnabled() && dateBox()->isVisible() && !dateBox()->isEnabled() &&
               dateBox()->text().isEmpty() && !dates()->isVisible() && offTheBoard().isEmpty() &&
               slotsHidden;
    }
    bool isAdding() const {
        // Says nothing of the slots, so it holds with no ball picked as well as with all seven.
        return page()->AddingDraw && !button("cmdAddDraw")->isVisible() &&
               !button("cmdModifyDraw")->isVisible() && button("cmdSaveDraw")->isVisible() &&
               button("cmdCancelSave")->isVisible() && !list("lstDraws")->isEnabled() &&
               !dateBox()->isVisible() && dates()->isVisible() && dates()->isEnabled();
    }
    bool isModifying() const {
        // While a draw is modified its date stands in the disabled box, whereas adding shows the
        // list of dates instead.
        return page()->ModifyingDraw && !button("cmdAddDraw")->isVisible() &&
               button("cmdModifyDraw")->isVisible() && !button("cmdSaveDraw")->isVisible() &&
               button("cmdCancelSave")->isVisible() && !list("lstDraws")->isEnabled() &&
               dateBox()->isVisible() && !dateBox()->isEnabled();
    }
};
