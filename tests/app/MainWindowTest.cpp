/*
 * Drives a running app over a fresh data folder and checks what the main window and its pages then
 * show. A test writes its rows into the folder first, starts the app, moves between pages by menu
 * or tab, and compares widget text, visibility and painted regions with fixed expectations. The
 * folder and the app are shared members, built before a test and taken down after it in a fixed
 * order. Starting the app is left to the test, because rows and expected dialogs that matter at
 * start-up have to be in place by then.
 */
#include "analysis/AnalysisPage.h"
#include "analysis/BarChart.h"
#include "analysis/ChartLine.h"
#include "app/TabControl.h"
#include "common/Dates.h"
#include "draws/BallPicture.h"
#include "draws/DrawsPage.h"
#include "options/OptionsPage.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/SeedRows.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/ClickableLabel.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace {

// The region a widget has been asked to paint since the watch began.
class PaintWatch : public QObject {
public:
    // Qt drops an event filter when the filtering object is destroyed, so a watch on the stack
    // ends with its test and needs no removal.
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    // Held in the watched widget's own coordinates, so it can be compared only with rectangles
    // given in that widget's system.
    QRegion painted;
    // Counts paint events and not areas: two repaints of the same rows leave the region unchanged
    // but raise this to 2.
    int paints = 0;

protected:
    // Sees the paint event before the widget does. Returning false passes it on, so the widget
    // still paints as it would without the watch.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

// The balls must be seven values, the six drawn and then the bonus, since they are joined after
// the date to fill the eight placeholders in order. The date is ISO text, so a comparison such as
// DrawDate > '1999-06-03' follows the calendar.
void addDraw(const DataFolder& folder, const QString& isoDate, const QVariantList& balls) {
    folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                              "Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{isoDate} + balls);
}

// A winnings row of the draw of 5 June 1999 for a line 1 3 11 20 30 40, amount in pence.
void addWinning(const DataFolder& folder, const QString& name, qint64 pence) {
    // The stored amount is in hundredths of a penny: 1000 pence is written as 100000 and listed as
    // £10.00, and 250 pence as 25000 and listed as £2.50. The line and the draw share 3 and 11, in
    // keeping with the " 2" given here.
    seed::winning(folder, {QStringLiteral("1999-06-05"),
                           {3, 11, 19, 27, 38, 45},
                           7,
                           {1, 3, 11, 20, 30, 40},
                           name,
                           QStringLiteral(" 2"),
                           pence * 100});
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The app is built on the
    // folder's path, so the folder comes first; it is not started here, which leaves the test free
    // to add rows beforehand.
    void init() {
        folder = std::make_unique<DataFolder>();
        run = std::make_unique<RunningApp>(folder->path());
    }
    // Runs after a failed test too, so the window may never have been opened, and exit is asked
    // for only when there is one. The app goes before the folder whose files it works on, and the
    // check for leftovers comes last, once both are gone.
    void cleanup() {
        if (run->main())
            QVERIFY(run->exit());
        // A dialog answer still waiting means that a message the test expected was never shown.
        QCOMPARE(run->scripted.dialogs.pending(), 0);
        run.reset();
        folder.reset();
        checkNothingLeftBehind();
    }

    // However the page is changed, exactly the item of the current tab carries the check mark.
    void checkMarkFollowsTheTab_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("tab strip") << false;
        QTest::newRow("menu") << true;
    }
    void checkMarkFollowsTheTab() {
        QFETCH(bool, byMenu);
        QVERIFY(run->start());
        MainWindow* main = run->main();
        // The order is that of the tabs, so an item's place in the list is also its page's index;
        // the checks below rely on this.
        const QList<QAction*> items{main->mnuMain, main->mnuDraws, main->mnuSyndicate,
                                    main->mnuWinnings, main->mnuAnalysis};
        // Goes to all five pages, back to the first, and chooses page 3 twice running. The repeat
        // matters because triggering a checkable action by itself can switch its mark off.
        for (int tab : {1, 2, 3, 4, 0, 3, 3, 1}) {
            if (byMenu) {
                items[tab]->trigger();
            } else {
                QTabBar* strip = main->SSTab1->tabBar();
                QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
            }
            QCOMPARE(main->SSTab1->currentIndex(), tab);
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(items[i]->isChecked(), i == tab);
        }
    }

    // The Options menu marks the current tab's item and draws nothing beside the others: no
    // empty box that would look like an option still to tick.
    void theOptionsMenuMarksOnlyTheCurrentTab() {
        QVERIFY(run->start());
        MainWindow* main = run->main();
        main->mnuWinnings->trigger();
        QMenu* menu = main->mnuOptions;
        // popup returns at once, where exec would block the test until the menu closed; hence the
        // wait for the menu to be on screen before its picture is taken.
        menu->popup(main->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage shown = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QAction* item : menu->actions()) {
            const QRect row = menu->actionGeometry(item);
            // Beside the caption, against the row's own background far to its right.
            const QColor background =
                QColor::fromRgb(shown.pixel(row.right() - 2, row.center().y()));
            // Counts the pixels in a strip 20 wide at the row's left end, from left + 2 to left +
            // 21, whose grey level differs from the background by more than 40. Fainter shading is
            // ignored, and the first and last pixel lines of the row are left out so that its
            // edges do not count.
            int marked = 0;
            for (int y = row.top() + 1; y < row.bottom(); ++y) {
                for (int x = row.left() + 2; x < row.left() + 22; ++x) {
                    const QColor c = QColor::fromRgb(shown.pixel(x, y));
                    if (qAbs(qGray(c.rgb()) - qGray(background.rgb())) > 40)
                        ++marked;
                }
            }
            // The current tab's item needs more than 4 such pixels, enough for a drawn mark; the
            // others must have none, so even the outline of an empty box fails the test.
            QVERIFY2(item == main->mnuWinnings ? marked > 4 : marked == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(item->text()).arg(marked)));
        }
        menu->hide();
        // Choosing the marked item again keeps it the one marked.
        main->mnuWinnings->trigger();
        QVERIFY(main->mnuWinnings->isChecked());
        QCOMPARE(main->SSTab1->currentIndex(), 3);
    }

    // The typed name is stored nowhere, so it survives only if choosing the page again does not
    // enter it afresh and clear its boxes.
    void choosingTheShownPageOnlyRenewsItsCheckMark() {
        QVERIFY(run->start());
        MainWindow* main = run->main();
        main->mnuSyndicate->trigger();
        QTest::keyClicks(main->syndicatePage->txtName, QStringLiteral("unsaved"));
        main->mnuSyndicate->trigger();
        QCOMPARE(main->syndicatePage->txtName->text(), QStringLiteral("unsaved"));
        QVERIFY(main->mnuSyndicate->isChecked());
        QVERIFY(!main->mnuMain->isChecked());
    }

    void listsEveryTableInItsRowFormat() {
        addDraw(*folder, QStringLiteral("1999-06-02"), {1, 2, 3, 4, 5, 6, 7});
        addDraw(*folder, QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45, 7});
        seed::line(*folder, QStringLiteral("Family"), {1, 2, 3, 4, 5, 6});
        addWinning(*folder, QStringLiteral("Family"), 1000);
        addWinning(*folder, QStringLiteral("Corrected"), 250);
        QVERIFY(run->start());
        MainWindow* main = run->main();

        main->mnuDraws->trigger();
        QCOMPARE(listedRows(main->drawsPage->lstDraws),
                 (QStringList{"02-06-99 - 01  02  03  04  05  06  Bo:07",
                              "05-06-99 - 03  11  19  27  38  45  Bo:07"}));
        // The later of the two draws gives the last draw date, and the app's today is 7 June 1999,
        // two days after it. Both are held as day numbers.
        QCOMPARE(main->drawsPage->LastDrawDate, dayNumber(QDate(1999, 6, 5)));
        QCOMPARE(main->drawsPage->TodayDate, dayNumber(QDate(1999, 6, 7)));

        main->mnuSyndicate->trigger();
        QCOMPARE(listedRows(main->syndicatePage->lstLines),
                 QStringList{"01  02  03  04  05  06  Name:  Family"});

        main->mnuWinnings->trigger();
        // The rows come in the order they were added, Family before Corrected, and not by name.
        // The total below them is £10.00 + £2.50 = £12.50.
        QCOMPARE(listedRows(main->winningsPage->lstWinnings),
                 (QStringList{"Draw: 05-06-99  03  11  19  27  38  45  Bo:  07  Line:  01  03  11"
                              "  20  30  40  £10.00  Name:  Family",
                              "Draw: 05-06-99  03  11  19  27  38  45  Bo:  07  Line:  01  03  11"
                              "  20  30  40  £2.50  Name:  Corrected"}));
        QCOMPARE(main->winningsPage->lblTotalWin->text(), QStringLiteral("£12.50"));

        // Rows gone from the table are gone from the page, and the total is zero.
        folder->sql(QStringLiteral("DELETE FROM Winnings"));
        // Another page is chosen in between because choosing the page already shown does not read
        // its table again.
        main->mnuDraws->trigger();
        main->mnuWinnings->trigger();
        QCOMPARE(main->winningsPage->lstWinnings->count(), 0);
        QCOMPARE(main->winningsPage->lblTotalWin->text(), QStringLiteral("£0.00"));
    }

    void emptyDrawsOffersDatesFromTodayBack() {
        QVERIFY(run->start());
        run->main()->mnuDraws->trigger();
        QCOMPARE(run->main()->drawsPage->lstDraws->count(), 0);
        // With no draw stored, the last draw date is taken as 300 days before today: from 7 June
        // 1999 that is 11 August 1998.
        QCOMPARE(run->main()->drawsPage->LastDrawDate, dayNumber(QDate(1999, 6, 7)) - 300);
    }

    // Row counts are held in 32 bits: a table of more rows than 16 bits hold is listed whole.
    void listingBeyondSixteenBitsListsEveryRow_data() {
        // 32767 is the largest signed 16-bit number and 32768 the first beyond it, so the two rows
        // stand on either side of the limit.
        QTest::addColumn<int>("rows");
        QTest::newRow("32767") << 32767;
        QTest::newRow("32768") << 32768;
    }
    void listingBeyondSixteenBitsListsEveryRow() {
        QFETCH(int, rows);
        // One recursive statement numbers the rows from 1 and adds them all, named L1, L2 and so
        // on, which spares tens of thousands of separate inserts.
        folder->sql(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                "SELECT 'L' || i, 1, 2, 3, 4, 5, 6 FROM n"),
            {rows});
        QVERIFY(run->start());
        run->main()->mnuSyndicate->trigger();
        const ListBox* list = run->main()->syndicatePage->lstLines;
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QCOMPARE(list->count(), rows);
        // The row text before the name is 31 characters long: six numbers of two digits with two
        // spaces after each make 24, and "Name:" with its two spaces makes 7. For 32768 rows the
        // last one must therefore leave "L32768".
        QCOMPARE(list->rowText(rows - 1).mid(31), QStringLiteral("L%1").arg(rows));
        QVERIFY(run->main()->mnuSyndicate->isChecked());
    }

    // Text another program stored where a number or an amount belongs is reported where it is
    // read, naming its field, and is never listed or shown as 0.
    void aStoredValueOfTheWrongKindIsReportedWhereItIsRead_data() {
        // Each row gives the statement that spoils a value, the page that reads it, the column the
        // report must name and the rows still listed. The spoilt row is the last of its list, so
        // the good row before it must remain.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("draws list")
            << "UPDATE Draws SET Ball3 = 'x' WHERE DrawDate > '1999-06-03'" << 1 << "Ball3"
            << QStringList{"02-06-99 - 01  02  03  04  05  06  Bo:07"};
        QTest::newRow("lines list")
            << "UPDATE Lines SET Ball1 = 'abc' WHERE Name = 'Spoilt'" << 2 << "Ball1"
            << QStringList{"01  02  03  04  05  06  Name:  Family"};
        QTest::newRow("winnings list")
            << "UPDATE Winnings SET Amount = 'ten pounds' WHERE LineName = 'Spoilt'" << 3
            << "Amount"
            << QStringList{"Draw: 05-06-99  03  11  19  27  38  45  Bo:  07  Line:  01  03  11"
                           "  20  30  40  £10.00  Name:  Family"};
        QTest::newRow("options") << "UPDATE Options SET \"3Nos\" = 'ten pounds'" << 0 << "3Nos"
                                 << QStringList();
    }
    void aStoredValueOfTheWrongKindIsReportedWhereItIsRead() {
        QFETCH(QString, spoil);
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QStringList, listed);
        addDraw(*folder, QStringLiteral("1999-06-02"), {1, 2, 3, 4, 5, 6, 7});
        addDraw(*folder, QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45, 7});
        for (const char* name : {"Family", "Spoilt"}) {
            seed::line(*folder, QString::fromLatin1(name), {1, 2, 3, 4, 5, 6});
            addWinning(*folder, QString::fromLatin1(name), 1000);
        }
        // An options row has to exist before the spoiling statement runs, since an UPDATE changes
        // only rows that are there.
        seed::options(*folder, 1, {0, 0, 100000, 1000000, 10000000, 90000000000, 100000000}, true);
        folder->sql(spoil);
        // Queued before the start because the options are read while the app starts; the other
        // three values are met only when their page is chosen.
        run->scripted.dialogs.expectOk();
        QVERIFY(run->start());
        MainWindow* main = run->main();
        if (tab != 0)
            main->SSTab1->setCurrentIndex(tab);
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        const QString report = run->scripted.dialogs.boxes.first().text;
        QVERIFY2(report.startsWith(QStringLiteral(" 13 ")), qPrintable(report));
        QVERIFY2(report.contains(field), qPrintable(report));
        const std::array<ListBox*, 4> lists = {nullptr, main->drawsPage->lstDraws,
                                               main->syndicatePage->lstLines,
                                               main->winningsPage->lstWinnings};
        // A list must hold just its good rows. The options page has no list, so there the box of
        // the spoilt amount must be empty and not show a zero.
        if (tab != 0)
            QCOMPARE(listedRows(lists[tab]), listed);
        else
            QVERIFY(main->optionsPage->txtThreeNumberWin->text().isEmpty());
    }

    void cancelShowsThePageAsOnEntry() {
        QVERIFY(run->start());
        WinningsPage* page = run->main()->winningsPage;
        run->main()->mnuWinnings->trigger();
        // A row the list does not show yet.
        addWinning(*folder, QStringLiteral("Family"), 1000);
        // Still empty because the row was added after the page was entered. The count of 1 after
        // Cancel then proves that Cancel read the table again.
        QCOMPARE(page->lstWinnings->count(), 0);
        // An amount edit in progress, as a double-click leaves it.
        page->CmdPrintWinnings->hide();
        // The edit is set up by hand, by swapping the print button for the amount controls, so no
        // row has to be chosen first. The casts give the braced list the single element type it
        // needs.
        for (QWidget* w :
             {static_cast<QWidget*>(page->lblWinAmount), static_cast<QWidget*>(page->txtAmount),
              static_cast<QWidget*>(page->cmdUpdateAmount),
              static_cast<QWidget*>(page->cmdCancelUpdate)})
            w->show();
        QTest::mouseClick(page->cmdCancelUpdate, Qt::LeftButton);
        QVERIFY(page->CmdPrintWinnings->isVisible());
        QVERIFY(!page->txtAmount->isVisible());
        QVERIFY(!page->cmdUpdateAmount->isVisible());
        QVERIFY(!page->cmdCancelUpdate->isVisible());
        QCOMPARE(page->lstWinnings->count(), 1);
        QVERIFY(run->main()->mnuWinnings->isChecked());
    }

    void enteringAnalysisFlattensEveryBar() {
        QVERIFY(run->start());
        AnalysisPage* page = run->main()->analysisPage;
        // Leaves the chart as an earlier analysis might, with raised bars, an axis figure and a
        // name, so that entering the page has something to clear.
        for (ChartLine* bar : page->chart->GraphLine)
            bar->setY2(1000);
        page->lblGraphAxis->setText(QStringLiteral("20"));
        page->lblGraphName->setText(QStringLiteral("Draws"));
        run->main()->mnuAnalysis->trigger();
        for (int i = 0; i < 49; ++i) {
            const ChartLine* bar = run->find<ChartLine>(QStringLiteral("GraphLine_%1").arg(i));
            // A bar is flat when its two ends have the same height. Bars stand 120 apart from 960,
            // so the first is at 960 and the last, number 48, at 6720.
            QCOMPARE(bar->property("Y2").toFloat(), bar->property("Y1").toFloat());
            QCOMPARE(bar->property("X1").toFloat(), float(960 + 120 * i));
        }
        QVERIFY(page->lblGraphAxis->text().isEmpty());
        QVERIFY(page->lblGraphName->text().isEmpty());
    }

    // Changing the tab repaints the pages' place in the control, not the whole control: its
    // frame and tab bar stand as they were; and the page's list paints its rows once.
    void aTabChangeRepaintsOnlyThePagesPlace() {
        for (int i = 1; i <= 40; ++i)
            folder->sql(
                QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                               "Ball6) VALUES (?, 1, 2, 3, 4, 5, ?)"),
                {QStringLiteral("Line %1").arg(i), 5 + i % 40});
        QVERIFY(run->start());
        TabControl* tabs = run->main()->SSTab1;
        // Only direct children are searched, so a stacked widget inside one of the pages cannot be
        // taken for the tab control's own.
        auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(stack);
        // The watches are set after the start, so what was painted while the window opened is not
        // counted.
        PaintWatch watch(tabs);
        PaintWatch pageWatch(run->main()->syndicatePage);
        PaintWatch listWatch(run->main()->syndicatePage->lstLines->viewport());
        run->main()->mnuSyndicate->trigger();
        QTRY_VERIFY(!pageWatch.painted.isEmpty());
        // Handles the events still queued once the page has painted, so that a second painting of
        // the list would be counted before the check.
        QCoreApplication::processEvents();
        // The list is laid out before it is shown, so its rows are painted once.
        QCOMPARE(listWatch.paints, 1);
        // Both rectangles are in the tab control's coordinates, like the region watched. The tab
        // bar is allowed for because the current tab changes its look; whatever was painted
        // outside the two is a repaint of the frame.
        const QRegion beneath = QRegion(stack->geometry()) + tabs->tabBar()->geometry();
        QVERIFY2((watch.painted - beneath).isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 painted")
                                .arg((watch.painted - beneath).boundingRect().width())
                                .arg(tabs->width())));

        // A tab bar that needs more room is laid out again.
        QFont larger = tabs->tabBar()->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        tabs->tabBar()->setFont(larger);
        // The new layout arrives through the event loop, so the height is checked repeatedly until
        // it matches.
        QTRY_COMPARE(tabs->tabBar()->height(), tabs->tabBar()->sizeHint().height());
    }

    void drawsPageEntersInViewMode() {
        addDraw(*folder, QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45, 7});
        QVERIFY(run->start());
        DrawsPage* page = run->main()->drawsPage;
        // Puts the page out of its resting state first, with a wrong caption, a hidden board
        // number and a chosen ball on show, so the checks below prove that entering it restores
        // them.
        page->lblDrawnBall[4]->setText(QStringLiteral("xx"));
        page->lblDrawnBall[4]->hide();
        page->lblBall[0]->show();
        run->main()->mnuDraws->trigger();
        QVERIFY(page->cmdAddDraw->isVisible());
        QVERIFY(!page->cmdSaveDraw->isVisible() && !page->cmdModifyDraw->isVisible() &&
                !page->cmdCancelSave->isVisible());
        QVERIFY(page->txtDate->isVisible() && !page->txtDate->isEnabled());
        QVERIFY(!page->cboDate->isVisible());
        QVERIFY(page->lstDraws->isEnabled());
        for (int i = 0; i < 49; ++i) {
            QVERIFY(page->lblDrawnBall[i]->isVisible());
            QCOMPARE(page->lblDrawnBall[i]->text(),
                     QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
        for (int k = 0; k < 7; ++k)
            QVERIFY(!page->lblBall[k]->isVisible() && !page->imgDrawnBall[k]->isVisible());
        QCOMPARE(page->BallCount, qint16(0));
        QVERIFY(run->main()->SSTab1->tabBar()->hasFocus());
    }

private:
    // Declared before the app because members are destroyed in reverse order, which keeps the
    // folder in place until the app is gone.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<RunningApp> run;
};

DRAWKEEP_TEST(MainWindowTest)
#include "MainWindowTest.moc"
