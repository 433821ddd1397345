#include "draws/DrawsPage.h"
#include "options/OptionsPage.h"
#include "statistics/StatisticsData.h"
#include "statistics/StatisticsWindow.h"
#include "support/PageFixture.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/ClickableLabel.h"
#include "widgets/KeyboardBoard.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Answer = ScriptedDialogs::Answer;

void storeThreeOfEach(const DataFolder& folder) {
    const SixNumbers lines[] = {
        {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
    for (int i = 0; i < 3; ++i) {
        storeDraw(folder, QDate(1999, 5, 1).addDays(7 * i), {3, 11, 19, 27, 38, 45}, 7 + i);
        storeLine(folder, QStringLiteral("Line %1").arg(i + 1), lines[i]);
        storeWin(folder, {QDate(1999, 5, 1).addDays(7 * i), QStringLiteral("Line %1").arg(i + 1),
                          lines[i], QStringLiteral(" 3"), 1000 * (i + 1)});
    }
}

// The access key of a caption, lower case; none when it has no "&".
QChar accessKey(const QString& caption) {
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

} // namespace

// Where the focus goes, and what Return and Escape do, for a user who works from the keyboard.
class KeyboardFocusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // At start-up the focus is on the Main tab's first control: its group of option buttons, on
    // the one that is on.
    void theFocusStartsOnTheMainTabsFirstControl_data() {
        QTest::addColumn<int>("draws");
        QTest::addColumn<QString>("button");
        QTest::newRow("Saturday") << 1 << "optSaturday";
        QTest::newRow("Wednesday") << 2 << "optWednesday";
        QTest::newRow("both") << 3 << "optBoth";
    }
    void theFocusStartsOnTheMainTabsFirstControl() {
        QFETCH(int, draws);
        QFETCH(QString, button);
        PageFixture tab(Tab::Main);
        tab.folder.sql(
            QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", "
                           "\"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (?, 0, "
                           "0, 0, 0, 0, 0, 0, 0)"),
            {draws});
        QVERIFY(tab.open());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), button);
        QVERIFY(tab.find<QRadioButton>(button)->isChecked());
    }

    // Return chooses the row with the focus mark even where no row is selected: a list of one
    // row given the focus, or the last row reached with End.
    void returnChoosesTheRowWithTheFocus_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        for (const auto& [tab, list] :
             {std::pair{Tab::Draws, "lstDraws"}, std::pair{Tab::Syndicate, "lstLines"},
              std::pair{Tab::Winnings, "lstWinnings"}}) {
            QTest::addRow("%s, one row", list) << indexOf(tab) << QString::fromLatin1(list) << 1;
            QTest::addRow("%s, End", list) << indexOf(tab) << QString::fromLatin1(list) << 3;
        }
    }
    void returnChoosesTheRowWithTheFocus() {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(int, rows);
        PageFixture page{Tab(tab)};
        storeThreeOfEach(page.folder);
        if (rows == 1) {
            page.folder.sql(QStringLiteral("DELETE FROM Draws WHERE DrawDate > '1999-05-01'"));
            page.folder.sql(QStringLiteral("DELETE FROM Lines WHERE Name <> 'Line 1'"));
            page.folder.sql(QStringLiteral("DELETE FROM Winnings WHERE LineName <> 'Line 1'"));
        }
        QVERIFY(page.open());
        ListBox* box = page.list(qPrintable(list));
        QCOMPARE(box->count(), rows);
        box->setFocus();
        // The focus mark on the row, none selected: as the list shows it once it has the focus.
        box->selectionModel()->setCurrentIndex(box->model()->index(0, 0),
                                               QItemSelectionModel::NoUpdate);
        if (rows > 1) {
            QTest::keyClick(box, Qt::Key_End);
            box->selectionModel()->clearSelection();
        }
        QVERIFY(!box->selectedRow());
        QTest::keyClick(box, Qt::Key_Return);

        MainWindow* main = page.run.main();
        const QString last = QString::number(rows);
        switch (Tab(tab)) {
        case Tab::Draws:
            QVERIFY(main->drawsPage->cmdModifyDraw->isVisible());
            QCOMPARE(main->drawsPage->txtDate->text(),
                     rows == 1 ? QStringLiteral("01 May 99") : QStringLiteral("15 May 99"));
            break;
        case Tab::Syndicate:
            QVERIFY(main->syndicatePage->cmdModifyLine->isEnabled());
            QCOMPARE(main->syndicatePage->txtName->text(), QStringLiteral("Line ") + last);
            break;
        default:
            QVERIFY(main->winningsPage->txtAmount->isVisible());
            QCOMPARE(main->winningsPage->txtAmount->text(),
                     QStringLiteral("£%1.00").arg(rows * 10));
            break;
        }
    }

    // After a line is added the ticket has the focus, ready for the next line; a line refused
    // for its numbers sends the focus there too.
    void theTicketHasTheFocusAfterAddLine() {
        PageFixture tab(Tab::Syndicate);
        QVERIFY(tab.open());
        SyndicatePage* page = tab.run.main()->syndicatePage;
        for (int number : {4, 9, 16, 25, 36})
            QTest::mouseClick(page->lblTicket[number - 1], Qt::LeftButton);
        page->txtName->setFocus();
        tab.type(page->txtName, QStringLiteral("Squares"));
        tab.dialogs().expectOk();
        QTest::keyClick(page->txtName, Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts().last(),
                 QStringLiteral("Please Enter All Of The Chosen Numbers"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->ticketKeys));

        QTest::mouseClick(page->lblTicket[48], Qt::LeftButton);
        page->txtName->setFocus();
        tab.dialogs().expectOk();
        QTest::keyClick(page->txtName, Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Line Saved..."));
        QCOMPARE(tab.listed("lstLines").size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->ticketKeys));
    }

    // Save Draw refused for the balls missing sends the focus to the board, where they are typed.
    void theBoardHasTheFocusAfterARefusedSaveDraw() {
        PageFixture tab(Tab::Draws);
        QVERIFY(tab.open());
        DrawsPage* page = tab.run.main()->drawsPage;
        tab.press("cmdAddDraw");
        page->cboDate->setCurrentIndex(0);
        QTest::mouseClick(page->lblDrawnBall[4], Qt::LeftButton);
        tab.button("cmdSaveDraw")->setFocus();
        tab.dialogs().expectOk();
        QTest::keyClick(tab.button("cmdSaveDraw"), Qt::Key_Return);
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BallBoard"));
    }

    // A default amount that is no amount is refused by the caption of its box, and the box takes
    // the focus with its text selected, to be typed over.
    void aRefusedAmountIsNamedAndTakesTheFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one") << "txtOneNumberWin"
                             << "One Number:";
        QTest::newRow("five") << "txtFiveNumberWin"
                              << "Five Numbers:";
        QTest::newRow("six") << "txtSixNumberWin"
                             << "Six Numbers:";
        QTest::newRow("bonus") << "txtBonusNumberWin"
                               << "Five Numbers And The Bonus Ball:";
    }
    void aRefusedAmountIsNamedAndTakesTheFocus() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        PageFixture tab(Tab::Main);
        QVERIFY(tab.open());
        auto* amount = tab.find<QLineEdit>(box);
        amount->setText(QStringLiteral("ten"));
        tab.dialogs().expectOk();
        tab.press("cmdOptionsUpdate");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        const QString text = tab.dialogs().boxes.at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral(" 13 ") + caption + u' '), qPrintable(text));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(amount));
        QCOMPARE(amount->selectedText(), QStringLiteral("ten"));
    }

    // Escape on a question answers neither Yes nor No: nothing is written and the line or the
    // draw stays open as it was.
    void escapeOnAQuestionKeepsTheEdit_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Modify Line") << "cmdModifyLine";
        QTest::newRow("Delete Line") << "cmdDeleteLine";
        QTest::newRow("Modify draw") << "cmdModifyDraw";
    }
    void escapeOnAQuestionKeepsTheEdit() {
        QFETCH(QString, button);
        const bool draw = button == QStringLiteral("cmdModifyDraw");
        PageFixture tab(draw ? Tab::Draws : Tab::Syndicate);
        storeThreeOfEach(tab.folder);
        QVERIFY(tab.open());
        const QString list = draw ? QStringLiteral("lstDraws") : QStringLiteral("lstLines");
        tab.doubleClickRow(qPrintable(list), 1);
        MainWindow* main = tab.run.main();
        if (draw)
            QTest::mouseClick(main->drawsPage->lblBall[0], Qt::LeftButton);
        else
            main->syndicatePage->txtName->setText(QStringLiteral("Renamed"));
        const qint16 ballsLeft = main->drawsPage->BallCount;
        const QStringList before = tab.stored(QStringLiteral(
            "SELECT * FROM Draws UNION ALL SELECT *, 0 FROM Lines ORDER BY 1, 2, 3"));
        tab.dialogs().expect(Answer::Dismiss);
        tab.press(qPrintable(button));
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(!tab.dialogs().boxes.at(0).isError);
        QCOMPARE(tab.stored(QStringLiteral(
                     "SELECT * FROM Draws UNION ALL SELECT *, 0 FROM Lines ORDER BY 1, 2, 3")),
                 before);
        if (draw) {
            QVERIFY(main->drawsPage->ModifyingDraw);
            QVERIFY(main->drawsPage->cmdModifyDraw->isVisible());
            QCOMPARE(main->drawsPage->BallCount, ballsLeft);
        } else {
            QVERIFY(main->syndicatePage->cmdModifyLine->isEnabled());
            QCOMPARE(main->syndicatePage->txtName->text(), QStringLiteral("Renamed"));
        }
        // No, as before, drops the edit.
        tab.dialogs().expect(Answer::No);
        tab.press(qPrintable(button));
        if (draw)
            QVERIFY(!main->drawsPage->ModifyingDraw);
        else
            QVERIFY(!main->syndicatePage->cmdModifyLine->isEnabled());
    }

    // Every button of the Statistics window has an access key, none shared with another control
    // of the window.
    void theStatisticsButtonsHaveAccessKeys() {
        PageFixture tab(Tab::Main);
        QVERIFY(tab.open());
        tab.run.main()->mnuStatistics->trigger();
        StatisticsWindow* window = tab.run.main()->statisticsWindow();
        QVERIFY(window);
        QStringList captions;
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            captions << button->text();
        QCOMPARE(captions.size(), 4);
        QList<QChar> keys;
        for (const QString& caption : captions) {
            QVERIFY2(!accessKey(caption).isNull(), qPrintable(caption));
            keys << accessKey(caption);
        }
        for (int i = 0; i < window->tabStatistics->count(); ++i)
            keys << accessKey(window->tabStatistics->tabText(i));
        for (const QLabel* label : window->findChildren<QLabel*>())
            keys << accessKey(label->text());
        keys.removeAll(QChar());
        for (const QChar key : keys)
            QVERIFY2(keys.count(key) == 1, qPrintable(QString(key)));
        window->close();
    }
};

DRAWKEEP_TEST(KeyboardFocusTest)
#include "KeyboardFocusTest.moc"
