#include "common/Money.h"
#include "statistics/StatisticsFixture.h"
#include "support/TestRegistry.h"
#include "widgets/ClickableLabel.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

const SixNumbers family{1, 3, 11, 20, 30, 40};

// Three draws in date order, a line and its two winnings.
void storeSmallSyndicate(const DataFolder& folder) {
    storeDraw(folder, QDate(2024, 1, 6), {3, 11, 19, 27, 38, 45}, 7);
    storeDraw(folder, QDate(2024, 1, 10), {1, 3, 5, 7, 9, 11}, 2);
    storeDraw(folder, QDate(2024, 1, 13), {2, 4, 6, 8, 10, 12}, 45);
    storeLine(folder, QStringLiteral("Family"), family);
    storeWin(folder,
             {QDate(2024, 1, 6), QStringLiteral("Family"), family, QStringLiteral(" 3"), 100000});
    storeWin(folder,
             {QDate(2024, 1, 10), QStringLiteral("Family"), family, QStringLiteral(" 4"), 250});
}

} // namespace

// The Statistics window as the user meets it: the menu item, the three tables, their sorting,
// following the data, and the table written out.
class StatisticsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // Below the tab items after a separator, without a check mark; one window however often it
    // is chosen, and the tab's check mark stays.
    void theMenuItemOpensOneWindow() {
        StatisticsFixture run;
        QVERIFY(run.open());
        MainWindow* main = run.run.main();
        const QList<QAction*> items = main->mnuOptions->actions();
        QCOMPARE(items.size(), 9);
        QCOMPARE(items.at(4), main->mnuAnalysis);
        QVERIFY(items.at(5)->isSeparator());
        QCOMPARE(items.at(6), main->mnuStatistics);
        QCOMPARE(items.at(7), main->mnuMembers);
        QCOMPARE(items.at(8), main->mnuBackups);
        QCOMPARE(main->mnuStatistics->objectName(), QStringLiteral("mnuStatistics"));
        QCOMPARE(main->mnuStatistics->text(), QStringLiteral("S&tatistics..."));
        QVERIFY(!main->mnuStatistics->isCheckable());

        main->mnuStatistics->trigger();
        StatisticsWindow* window = run.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QStringLiteral("Statistics"));
        QVERIFY(window->isWindow());
        QVERIFY(!window->isModal());
        QCOMPARE(window->tabStatistics->count(), 3);
        main->mnuDraws->trigger();
        main->mnuStatistics->trigger();
        QCOMPARE(run.window(), window);
        QCOMPARE(main->findChildren<StatisticsWindow*>().size(), 1);
        QVERIFY(main->mnuDraws->isChecked());
        QVERIFY(!main->mnuStatistics->isChecked());
        QVERIFY(run.dialogs().boxes.isEmpty());
    }

    // Each table's columns in their order, and what they show of a small syndicate.
    void theTablesShowTheFigures() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        QVERIFY(run.openWindow());

        QCOMPARE(run.titles("tblNumbers"),
                 QStringLiteral("Number|Main|Bonus|Last Drawn|Draws Since|Last 10|Last 50|"
                                "Last 100"));
        const QStringList numbers = run.rows("tblNumbers");
        QCOMPARE(numbers.size(), 49);
        QCOMPARE(numbers.at(2), QStringLiteral("03|2|0|10-01-24|1|2|2|2"));
        QCOMPARE(numbers.at(44), QStringLiteral("45|1|1|13-01-24|0|1|1|1"));
        QCOMPARE(numbers.at(48), QStringLiteral("49|0|0|Never|Never|0|0|0"));

        QCOMPARE(run.titles("tblPairs"), QStringLiteral("Pair|Together|Last Together"));
        const QStringList pairs = run.rows("tblPairs");
        QCOMPARE(pairs.size(), 44);
        QCOMPARE(pairs.first(), QStringLiteral("03  11|2|10-01-24"));
        QCOMPARE(pairs.at(1), QStringLiteral("01  03|1|10-01-24"));

        QCOMPARE(run.titles("tblLines"),
                 QStringLiteral("Name|Numbers|Wins|Total Won|Best Match|Best On|Draws Since "
                                "Win"));
        QCOMPARE(run.rows("tblLines"),
                 (QStringList{QStringLiteral("Family|01  03  11  20  30  40|2|£1,002.50|4 "
                                             "Numbers|10-01-24|1"),
                              QStringLiteral("Total||2|£1,002.50|4 Numbers|10-01-24|1")}));
        QVERIFY(run.dialogs().boxes.isEmpty());
        QCOMPARE(run.run.scripted.pointer.changes.mid(run.run.scripted.pointer.changes.size() - 2),
                 (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
    }

    // No draws and no lines: one row in each table saying so, and no error.
    void anEmptyFileShowsOneRowInEachTable() {
        StatisticsFixture run;
        QVERIFY(run.openWindow());
        QCOMPARE(run.column("tblNumbers", 0),
                 QStringList{QStringLiteral("No draws have been entered yet.")});
        QCOMPARE(run.column("tblPairs", 0),
                 QStringList{QStringLiteral("No draws have been entered yet.")});
        QCOMPARE(run.column("tblPartners", 0),
                 QStringList{QStringLiteral("No draws have been entered yet.")});
        QCOMPARE(run.column("tblLines", 0),
                 QStringList{QStringLiteral("No lines have been entered yet.")});
        QCOMPARE(run.table("tblLines")->columnSpan(0, 0), 7);
        QVERIFY(run.dialogs().boxes.isEmpty());
    }

    // Lines that are gone are marked; lines of the syndicate without a win show none.
    void deletedLinesAndLinesWithoutAWin() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        storeLine(run.folder, QStringLiteral("Work"), {2, 4, 6, 8, 10, 12});
        storeWin(run.folder, {QDate(2024, 1, 13),
                              QStringLiteral("Old"),
                              {2, 4, 6, 8, 10, 13},
                              QStringLiteral("5 and Bonus"),
                              1000000});
        QVERIFY(run.openWindow());
        const QStringList lines = run.rows("tblLines");
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1),
                 QStringLiteral("Work|02  04  06  08  10  12|0|£0.00|None||Never won"));
        QCOMPARE(lines.at(2), QStringLiteral("Old (deleted)|02  04  06  08  10  "
                                             "13|1|£10,000.00|5 and Bonus|13-01-24|0"));
        QCOMPARE(lines.at(3), QStringLiteral("Total||3|£11,002.50|5 and Bonus|13-01-24|0"));
        QVERIFY(
            run.table("tblLines")->model()->index(2, 0).data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(run.table("tblLines")->model()->index(2, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("No longer in the syndicate"));
        QVERIFY(
            run.table("tblLines")->model()->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
    }

    // A click on a header sorts by that column, a second click the other way; equal figures
    // keep the number order, and the total row stays last.
    void aHeaderClickSorts() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        storeLine(run.folder, QStringLiteral("Work"), {2, 4, 6, 8, 10, 12});
        storeWin(run.folder, {QDate(2023, 12, 30),
                              QStringLiteral("Work"),
                              {2, 4, 6, 8, 10, 12},
                              QStringLiteral(" 6"),
                              900000000});
        QVERIFY(run.openWindow());

        // Figures sort the largest first at the first click; a number never drawn has waited
        // longer than any.
        run.clickHeader("tblNumbers", 4);
        QStringList since = run.column("tblNumbers", 4);
        const qsizetype drawn = since.size() - since.count(QStringLiteral("Never"));
        QCOMPARE(since.first(), QStringLiteral("Never"));
        QCOMPARE(since.at(since.size() - drawn), QStringLiteral("2"));
        QCOMPARE(since.last(), QStringLiteral("0"));
        QCOMPARE(run.column("tblNumbers", 0).first(), QStringLiteral("13"));
        run.clickHeader("tblNumbers", 4);
        since = run.column("tblNumbers", 4);
        QCOMPARE(since.first(), QStringLiteral("0"));
        QCOMPARE(since.at(drawn - 1), QStringLiteral("2"));
        QCOMPARE(since.last(), QStringLiteral("Never"));
        // Drawn in the latest draw: 2, 4, 6, 8, 10, 12 and 45, in number order.
        QCOMPARE(run.column("tblNumbers", 0).mid(0, 7),
                 (QStringList{"02", "04", "06", "08", "10", "12", "45"}));
        run.clickHeader("tblNumbers", 0);
        QCOMPARE(run.column("tblNumbers", 0).mid(0, 2), (QStringList{"01", "02"}));

        run.showTab(2);
        for (int click = 0; click < 2; ++click) {
            run.clickHeader("tblLines", 3);
            const QStringList names = run.column("tblLines", 0);
            QCOMPARE(names.size(), 3);
            QCOMPARE(names.last(), QStringLiteral("Total"));
            QCOMPARE(names.first(), click == 0 ? QStringLiteral("Work") : QStringLiteral("Family"));
        }
        // Dates sort by the day, not by their text: the latest first.
        run.clickHeader("tblLines", 5);
        QCOMPARE(run.column("tblLines", 5), (QStringList{"10-01-24", "30-12-23", "30-12-23"}));
    }

    // The partners of the number typed, the most frequent first.
    void thePartnersOfATypedNumber() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.showTab(1);
        QLineEdit* box = run.window()->txtPartners;
        QCOMPARE(run.column("tblPartners", 0),
                 QStringList{QStringLiteral("Type a number from 1 to 49.")});
        run.type(box, QStringLiteral("11"));
        const QStringList partners = run.rows("tblPartners");
        QCOMPARE(partners.size(), 9);
        QCOMPARE(partners.first(), QStringLiteral("03|2|10-01-24"));
        QCOMPARE(partners.at(1), QStringLiteral("01|1|10-01-24"));
        box->clear();
        run.type(box, QStringLiteral("49"));
        QCOMPARE(run.column("tblPartners", 0),
                 QStringList{QStringLiteral("Not drawn with any other number yet.")});
        box->clear();
        run.type(box, QStringLiteral("x0"));
        QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(run.column("tblPartners", 0),
                 QStringList{QStringLiteral("Type a number from 1 to 49.")});
    }

    // A line added on the Syndicate page and an amount corrected on the Winnings page show at
    // once, and the sort chosen stays.
    void theWindowFollowsTheWritesOfThePages() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.showTab(2);
        run.clickHeader("tblLines", 0);
        run.clickHeader("tblLines", 0);

        MainWindow* main = run.run.main();
        main->mnuSyndicate->trigger();
        for (int number : {5, 6, 7, 8, 9, 10})
            QTest::mouseClick(
                run.find<ClickableLabel>(QStringLiteral("lblTicket_%1").arg(number - 1)),
                Qt::LeftButton);
        run.type(run.find<QLineEdit>(QStringLiteral("txtName")), QStringLiteral("Anne"));
        run.dialogs().expectOk();
        run.press("cmdAddLine");
        QCOMPARE(run.dialogs().texts(), QStringList{QStringLiteral("Line Saved...")});
        QCOMPARE(run.column("tblLines", 0), (QStringList{"Family", "Anne", "Total"}));

        main->mnuWinnings->trigger();
        run.doubleClickRow("lstWinnings", 1);
        QLineEdit* amount = run.find<QLineEdit>(QStringLiteral("txtAmount"));
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        run.type(amount, QStringLiteral("£5.00"));
        run.dialogs().expectOk();
        run.press("cmdUpdateAmount");
        QCOMPARE(run.rows("tblLines").at(0),
                 QStringLiteral("Family|01  03  11  20  30  40|2|£1,005.00|4 Numbers|10-01-24|1"));
        QCOMPARE(run.rows("tblLines").at(2),
                 QStringLiteral("Total||2|£1,005.00|4 Numbers|10-01-24|1"));
    }

    // A draw stored since the window opened shows when a page is next entered: the numbers'
    // waits move on, and the sort stays.
    void aNewDrawShowsWhenAPageIsEntered() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.clickHeader("tblNumbers", 4);
        run.clickHeader("tblNumbers", 4);
        QCOMPARE(run.rows("tblNumbers").last(), QStringLiteral("49|0|0|Never|Never|0|0|0"));
        storeDraw(run.folder, QDate(2024, 1, 17), {13, 14, 15, 16, 17, 49}, 3);
        run.run.main()->mnuDraws->trigger();
        const QStringList numbers = run.rows("tblNumbers");
        QCOMPARE(numbers.first(), QStringLiteral("03|2|1|17-01-24|0|2|2|2"));
        QVERIFY(numbers.contains(QStringLiteral("49|1|0|17-01-24|0|1|1|1")));
        QCOMPARE(numbers.last(), QStringLiteral("48|0|0|Never|Never|0|0|0"));
        QVERIFY(numbers.contains(QStringLiteral("45|1|1|13-01-24|1|1|1|1")));
    }

    // A figure that cannot be read is the error report, and the window opens all the same.
    void aDamagedFileIsReported() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        run.folder.sql(QStringLiteral("UPDATE Draws SET Ball3 = 'x' WHERE Bonus = 2"));
        QVERIFY(run.open());
        run.dialogs().expectOk();
        run.run.main()->mnuStatistics->trigger();
        QVERIFY(run.window() && run.window()->isVisible());
        QCOMPARE(run.dialogs().boxes.size(), 1);
        QVERIFY(run.dialogs().boxes.at(0).isError);
        QVERIFY2(run.dialogs().texts().at(0).startsWith(QStringLiteral(" 13 ")),
                 qPrintable(run.dialogs().texts().at(0)));
        QVERIFY(!run.run.scripted.pointer.isBusy);
    }

    // A Winnings row that cannot be read is reported, and the draws' figures are shown.
    void aDamagedWinningsRowLeavesTheDrawsFigures() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        run.folder.sql(
            QStringLiteral("UPDATE Winnings SET DrawDate = 'soon' WHERE Matches = ' 4'"));
        QVERIFY(run.open());
        run.dialogs().expectOk();
        run.run.main()->mnuStatistics->trigger();
        QCOMPARE(run.dialogs().boxes.size(), 1);
        QVERIFY2(run.dialogs().texts().at(0).contains(QStringLiteral("DrawDate")),
                 qPrintable(run.dialogs().texts().at(0)));
        QCOMPARE(run.rows("tblNumbers").size(), 49);
        QCOMPARE(run.rows("tblPairs").first(), QStringLiteral("03  11|2|10-01-24"));
        QVERIFY(!run.run.scripted.pointer.isBusy);
    }

    // Escape and Close close the window; a new one starts from the table order.
    void closingTheWindow() {
        StatisticsFixture run;
        storeSmallSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.clickHeader("tblNumbers", 1);
        QTest::keyClick(run.window()->tblNumbers, Qt::Key_Escape);
        QTRY_VERIFY(!run.window());
        run.run.main()->mnuStatistics->trigger();
        QCOMPARE(run.column("tblNumbers", 0).first(), QStringLiteral("01"));
        QTest::mouseClick(run.window()->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!run.window());
        run.run.main()->mnuStatistics->trigger();
        QVERIFY(run.window()->isVisible());
        // Left open: it goes with the main window.
    }
};

DRAWKEEP_TEST(StatisticsWindowTest)
#include "StatisticsWindowTest.moc"
