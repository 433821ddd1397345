/*
 * Drives the main window with a seeded random sequence of user actions and, after each one,
 * compares the SQLite data file with what the window shows and with the record's own rules. The
 * test body picks an action from a table, may arm a disk fault or let a second connection hold or
 * write the file, runs the action, and then checks. Message boxes are answered by a callback that
 * also snapshots the file when a notice confirms a write. Helpers reach the window through one
 * shared fixture pointer and draw from one generator, so a seed stands for a sequence. Failures
 * are recorded, not thrown, and the loop stops on them.
 */
#include "analysis/AnalysisPage.h"
#include "app/TabControl.h"
#include "common/ListRows.h"
#include "draws/DrawsPage.h"
#include "members/MemberListPage.h"
#include "members/MembersWindow.h"
#include "members/PaymentsPage.h"
#include "members/RosterPage.h"
#include "members/logic/Fingerprint.h"
#include "options/OptionsPage.h"
#include "store/Database.h"
#include "support/DataFileFaults.h"
#include "support/EnvNumber.h"
#include "support/FaultyVfs.h"
#include "support/PageFixture.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/ClickableLabel.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <numeric>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

// Names and amounts a user might type, awkward ones above all.
const QStringList awkwardTexts{
    QString(),
    QStringLiteral(" "),
    QStringLiteral("Family"),
    QStringLiteral("O'Brien"),
    QStringLiteral("Robert'); DROP TABLE Lines;--"),
    QStringLiteral("\"quoted\" name"),
    QStringLiteral("%1 %2 %n"),
    QStringLiteral("Ünïcödé Çafé"),
    QStringLiteral("名前のシンジケート"),
    QStringLiteral("a name that is very much longer than thirty characters"),
    QStringLiteral("|pipes|and  spaces|"),
    QStringLiteral("£12.34"),
    QStringLiteral("12.345"),
    QStringLiteral("-5"),
    QStringLiteral("£1,000,000.00"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("1e5"),
    QStringLiteral(" 7 "),
    QStringLiteral("£.5"),
    QStringLiteral("0"),
};

// What a snapshot of a draw and a line must have as its Matches text.
QString expectedMatches(const QStringList& f) {
    // Fields 0 to 5 are the drawn balls, 6 the bonus and 7 to 12 the line, the column order in
    // which checkInvariants selects them. The balls are compared as text.
    int main = 0;
    bool bonus = false;
    for (int l = 7; l < 13; ++l) {
        for (int d = 0; d < 6; ++d)
            main += f.at(l) == f.at(d) ? 1 : 0;
        bonus = bonus || f.at(l) == f.at(6);
    }
    if (main == 5 && bonus)
        return QStringLiteral("5 and Bonus");
    // The leading space is part of the stored text, so it has to stay for the comparison to hold.
    return QStringLiteral(" %1").arg(main);
}

} // namespace

// Long random sequences of what a user does on the main window, every box answered at random;
// after each step the data file must be sound and every list must show what its table holds.
class RandomUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "beside" opens a second SQLite connection that gets in the way of the actions; "indexed" set
    // to false drops an index before the program opens the file.
    void randomUseKeepsTheFileWhole_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("alone") << false << true;
        QTest::newRow("beside a second program") << true << true;
        QTest::newRow("alone, an older file without the indexes") << false << false;
    }
    // Order matters here: the file is prepared and the box callback set before the window opens,
    // and each action is followed by disarming the disk, the confirmation check, the release of
    // the second program and then the general checks.
    void randomUseKeepsTheFileWhole() {
        QFETCH(bool, beside);
        QFETCH(bool, indexed);
        // To repeat a failure, set DRAWKEEP_RANDOM_SEED to the seed printed with it. The same seed
        // gives the same draws from random_ as long as the order of the draws in the code stays
        // the same.
        const quint32 seed = quint32(envNumber("DRAWKEEP_RANDOM_SEED", 16));
        const qint64 actions = envNumber("DRAWKEEP_RANDOM_ACTIONS", 3000);
        qInfo("seed %u, %lld actions", seed, actions);
        random_.seed(seed);
        // The fixture is handed this VFS by name, so it has to be installed first.
        faultyvfs::install();
        PageFixture tab(Tab::Main, QString::fromLatin1(faultyvfs::name));
        // Borrowed from this function's local: the helpers that use fixture_ may run only while
        // this function does.
        fixture_ = &tab;
        // Done before tab.open(), so the program meets the file already without the index.
        if (!indexed)
            tab.folder.sql(QStringLiteral("DROP INDEX WinningsByDrawDate"));
        tab.folder.sql(QStringLiteral(
            "INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", \"5Nos\", "
            "\"6Nos\", Bonus, ToolTips) VALUES (3, 0, 0, 100000, 500000, 10000000, "
            "90000000000, 100000000, 0)"));
        // The folder goes away with this object, so it has to live as long as any action may write
        // a PDF or CSV file into it.
        QTemporaryDir pdfs;
        pdfPath_ = QDir(pdfs.path()).filePath(QStringLiteral("report.pdf"));
        csvPath_ = QDir(pdfs.path()).filePath(QStringLiteral("draws.csv"));
        // Runs for each box as it is shown and queues the answer for that same box. It is set
        // before tab.open() so that boxes during opening are answered too.
        tab.dialogs().onBox = [this, &tab](const ScriptedDialogs::Box& box) {
            if (box.isError && box.text.trimmed().isEmpty())
                failWith(QStringLiteral("an error box without a message"));
            // What a notice confirms is in the file as it is shown.
            if (!box.isError && confirmsAWrite(box.text))
                confirmed_ = faults::allRows(fixture_->folder);
            // Two buttons are taken as a Yes/No question. The answer is drawn from random_, so it
            // is part of the sequence the seed repeats; other boxes get OK and use up no draw.
            if (box.buttons.size() == 2)
                tab.dialogs().expect(random_.bounded(2) ? ScriptedDialogs::Answer::Yes
                                                        : ScriptedDialogs::Answer::No);
            else
                tab.dialogs().expectOk();
        };
        QVERIFY(tab.open());
        if (beside)
            QCOMPARE(sqlite3_open(tab.folder.dataPath().toUtf8().constData(), &other_), SQLITE_OK);
        // The actions hold the pointer of the main window as it is now, and pickAction returns
        // references into this vector, so it must stay unchanged through the loop.
        const std::vector<Action> table = actionTable();
        // failWith and QVERIFY in a helper only record a failure and return, so the loop has to
        // ask for it before going on.
        for (qint64 i = 0; i < actions && !QTest::currentTestFailed(); ++i) {
            const Action& action = pickAction(table);
            // Logged before it runs, so that a failure reported from inside the action already
            // finds its name in the log.
            log_ << QString::fromLatin1(action.name);
            std::optional<std::thread> reader;
            if (beside)
                reader = secondProgramBefore();
            // Boxes from this index on belong to this action; secondProgramAfter looks at those
            // alone.
            const qsizetype boxesBefore = tab.dialogs().boxes.size();
            // Now and then the disk fills up part-way through an action and has room again after
            // it, or fails one read, write or sync.
            const bool diskFails = below(10) == 0;
            // Two times in three the disk is full, which strikes writes and syncs until disarm();
            // otherwise a single operation of any kind fails. The first argument, 1 to 8, varies
            // how far the action gets before that.
            if (diskFails) {
                const bool full = below(3) > 0;
                faultyvfs::arm(1 + below(8),
                               full ? faultyvfs::Fault::DiskFull : faultyvfs::Fault::IoError,
                               full ? faultyvfs::Write | faultyvfs::Sync : faultyvfs::Any, full);
                log_ << (full ? QStringLiteral("(the disk is full)")
                              : QStringLiteral("(the disk fails once)"));
            }
            // Emptied for each action, so that a snapshot left by an earlier one is not compared
            // with a file that has rightly changed since.
            confirmed_.clear();
            action.run();
            // Disarmed before any check, because the checks read the data file themselves and must
            // not meet the fault.
            faultyvfs::disarm();
            // An armed fault need not strike: an action with few disk operations can end before
            // the fault's turn comes. Such an action counts as an ordinary one.
            const bool metFault = diskFails && faultyvfs::failed() > 0;
            diskFaults_ += metFault ? 1 : 0;
            // Has to come before secondProgramAfter, whose COMMIT may add the 'held' line to the
            // file and so make it differ from the snapshot.
            checkConfirmed();
            if (beside)
                secondProgramAfter(reader, boxesBefore);
            // A list the failing disk stopped was reported and shows the rows read before it; the
            // user enters its tab again once the disk has room, and it shows them all.
            if (metFault)
                enterCurrentTabAgain();
            // Comes last, when the disk works again, the second program has let go of the file and
            // the current tab has been filled anew if a fault cut it short.
            checkInvariants();
        }
        // Reached after a failed loop as well, so the second connection does not stay open.
        // Setting other_ back to null matters for the next data row, since checkCurrentList reads
        // it as the sign of a second program.
        if (other_) {
            sqlite3_close(other_);
            other_ = nullptr;
        }
        // The failure is already reported with its log, and the closing checks would add nothing
        // to it.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tab.run.exit());
        // Each queued answer must have been taken by a box; one left over would mean that the
        // count of boxes and answers went apart.
        QCOMPARE(tab.dialogs().pending(), 0);
        // A run of any length meets the failing disk.
        QVERIFY(actions < 200 || diskFaults_ > 0);
        // The counts show how much the run really stored, so a passing run that hardly filled the
        // file can be told from a thorough one.
        qInfo("%d boxes answered, %d refusals beside a long hold, %d actions met a failing disk; "
              "the file holds draws, lines, winnings, members, seals, amendments and payments: %s",
              int(tab.dialogs().boxes.size()), refusals_, diskFaults_,
              qPrintable(
                  tab.stored(QStringLiteral("SELECT (SELECT count(*) FROM Draws), (SELECT count(*) "
                                            "FROM Lines), (SELECT count(*) FROM Winnings), "
                                            "(SELECT count(*) FROM Members), (SELECT count(*) "
                                            "FROM Seals), (SELECT count(*) FROM Amendments), "
                                            "(SELECT count(*) FROM Payments)"))
                      .value(0)));
    }

private:
    // One entry of the action table. The name goes into the log, the tab decides when pickAction
    // may choose the entry, and run does it.
    struct Action {
        const char* name;
        std::optional<Tab> tab; // none: on any tab, as the menus are
        std::function<void()> run;
    };

    // One action of the current tab's, or now and then one of the menus'.
    const Action& pickAction(const std::vector<Action>& table) {
        // The tab index is cast straight to Tab, so the pages of SSTab1 must be in the order of
        // that enum.
        const Tab current = Tab(fixture_->run.main()->SSTab1->currentIndex());
        std::vector<const Action*> open;
        // One time in eight a menu action. With the twelve of them in the table, each has a chance
        // of 1 in 96 per step; on Tab::Main, which has three actions of its own, each of those has
        // 7 in 24.
        const bool menus = random_.bounded(8) == 0;
        for (const Action& action : table) {
            // An empty optional never equals a tab, so the menu actions do not slip in among those
            // of the current tab.
            if (menus ? !action.tab : action.tab == current)
                open.push_back(&action);
        }
        // Keeps bounded() from being asked for a choice out of nothing if a tab has no entries.
        if (open.empty())
            return table.front();
        return *open.at(random_.bounded(quint32(open.size())));
    }

    // Gives 0 to n - 1, so n must be at least 1. Callers that pass the count of a list, table or
    // combo box test it for zero first.
    int below(int n) { return int(random_.bounded(quint32(n))); }
    const QString& awkward() { return awkwardTexts.at(below(int(awkwardTexts.size()))); }

    // A mouse click on a control of that name when a user could click it.
    void press(const QString& name) const {
        // A hidden or disabled control is passed over in silence, so an action may do less than
        // its name says, or nothing at all. The checks after it run all the same.
        auto* control = fixture_->find<QWidget>(name);
        if (control->isVisible() && control->isEnabled())
            QTest::mouseClick(control, Qt::LeftButton);
    }
    void retype(const char* box) {
        auto* edit = fixture_->find<QLineEdit>(QString::fromLatin1(box));
        if (!edit->isVisible() || !edit->isEnabled())
            return;
        // Clears the old text first, so the box ends up with the new text alone; an empty awkward
        // text leaves it cleared.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        fixture_->type(edit, awkward());
    }
    // Clicks a random row, or double-clicks it when twice is set. An empty, hidden or disabled
    // list is left alone.
    void rowOf(const char* listName, bool twice) {
        ListBox* list = fixture_->list(listName);
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0)
            return;
        const int row = below(list->count());
        // The row is scrolled into view before its rectangle is asked for: the click goes to a
        // point in the viewport, and a row outside it could not be hit.
        list->scrollTo(list->model()->index(row, 0));
        const QPoint at = rowRect(list, row).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Triggers the item itself, without opening a menu on the screen.
    void menu(QAction* item) const { item->trigger(); }

    // Builds the whole table once. An entry with a tab is offered while that tab is in front, one
    // without a tab counts as a menu action. The lambdas keep the window pointer and a reference
    // to the scripted services, so both must outlive the table.
    std::vector<Action> actionTable() {
        MainWindow* main = fixture_->run.main();
        ScriptedServices& scripted = fixture_->run.scripted;
        const auto onDraws = std::optional(Tab::Draws);
        const auto onLines = std::optional(Tab::Syndicate);
        const auto onWinnings = std::optional(Tab::Winnings);
        const auto onCharts = std::optional(Tab::Analysis);
        // The option boxes are on Tab::Main, hence the differing names.
        const auto onOptions = std::optional(Tab::Main);
        const std::optional<Tab> anywhere;
        std::vector<Action> table{
            {"tab Main", anywhere,
             [=, this] {
                 menu(main->mnuMain);
             }},
            {"tab Draws", anywhere,
             [=, this] {
                 menu(main->mnuDraws);
             }},
            {"tab Syndicate", anywhere,
             [=, this] {
                 menu(main->mnuSyndicate);
             }},
            {"tab Winnings", anywhere,
             [=, this] {
                 menu(main->mnuWinnings);
             }},
            {"tab Analysis", anywhere,
             [=, this] {
                 menu(main->mnuAnalysis);
             }},
            {"tab strip", anywhere,
             [=, this] {
                 main->SSTab1->setCurrentIndex(below(TabCount));
             }},
            {"repair", anywhere,
             [=, this] {
                 menu(main->mnuRepair);
             }},
            {"preview", anywhere,
             [=, this] {
                 menu(main->mnuPrintPreview);
             }},
            {"pdf", anywhere,
             [=, this, &scripted] {
                 // The answer for the file dialog is queued before the menu item runs, because the
                 // item asks for it while it is being triggered. One time in four it holds no
                 // path.
                 scripted.files.answers.enqueue(below(4) ? pdfPath_ : QString());
                 menu(main->mnuSaveReportPdf);
             }},
            {"days pass", anywhere,
             [=, this, &scripted] {
                 // Moves the program's clock 1 to 7 days on and never back.
                 scripted.clock.date = scripted.clock.date.addDays(1 + below(7));
             }},
            {"import", anywhere,
             [=, this, &scripted] {
                 // Written anew for each import. Export uses the same path, so what it left there
                 // is replaced here.
                 writeImportFile();
                 scripted.files.answers.enqueue(below(8) ? csvPath_ : QString());
                 menu(main->mnuImportDraws);
             }},
            {"export", anywhere,
             [=, this, &scripted] {
                 scripted.files.answers.enqueue(below(4) ? csvPath_ : QString());
                 menu(main->mnuExportDraws);
             }},
            {"Add Draw", onDraws,
             [=, this] {
                 press(QStringLiteral("cmdAddDraw"));
                 // The date is chosen after the button press, since the combo box may be hidden or
                 // empty until then; if it still is, the date step is skipped.
                 QComboBox* dates = main->drawsPage->cboDate;
                 if (dates->isVisible() && dates->count() > 0)
                     dates->setCurrentIndex(below(int(dates->count())));
             }},
            {"pick ball", onDraws,
             [=, this] {
                 press(QStringLiteral("lblDrawnBall_%1").arg(below(49)));
             }},
            {"pick ball", onDraws,
             [=, this] {
                 // The same action is in the table twice, which doubles its chance of being
                 // picked.
                 press(QStringLiteral("lblDrawnBall_%1").arg(below(49)));
             }},
            {"pick seven", onDraws,
             [=, this] {
                 // The seven numbers are drawn one by one and may repeat, so a ball can be clicked
                 // again after it was chosen. "whole draw" uses seven different ones instead.
                 for (int i = 0; i < 7; ++i)
                     press(QStringLiteral("lblDrawnBall_%1").arg(below(49)));
             }},
            {"whole draw", onDraws,
             [=, this] {
                 // Goes all the way from Add Draw to Save Draw in one action, so that complete
                 // draws do not depend on single clicks happening to fall in the right order.
                 press(QStringLiteral("cmdAddDraw"));
                 QComboBox* dates = main->drawsPage->cboDate;
                 if (dates->isVisible() && dates->count() > 0)
                     dates->setCurrentIndex(below(int(dates->count())));
                 // The labels count from 0 and the balls from 1: ball 49 is lblDrawnBall_48.
                 for (const int ball : sevenBalls())
                     press(QStringLiteral("lblDrawnBall_%1").arg(ball - 1));
                 press(QStringLiteral("cmdSaveDraw"));
             }},
            {"take back", onDraws,
             [=, this] {
                 press(QStringLiteral("lblBall_%1").arg(below(7)));
             }},
            {"Save Draw", onDraws,
             [=, this] {
                 press(QStringLiteral("cmdSaveDraw"));
             }},
            {"load draw", onDraws,
             [=, this] {
                 rowOf("lstDraws", true);
             }},
            {"Modify draw", onDraws,
             [=, this] {
                 press(QStringLiteral("cmdModifyDraw"));
             }},
            {"Cancel draw", onDraws,
             [=, this] {
                 press(QStringLiteral("cmdCancelSave"));
             }},
            {"ticket", onLines,
             [=, this] {
                 press(QStringLiteral("lblTicket_%1").arg(below(49)));
             }},
            {"ticket", onLines,
             [=, this] {
                 press(QStringLiteral("lblTicket_%1").arg(below(49)));
             }},
            {"Random", onLines,
             [=, this, &scripted] {
                 // The Random button takes its numbers from this queue instead of a real
                 // generator, so the line it makes also follows from the seed.
                 for (int i = 0; i < 64; ++i)
                     scripted.random.values.enqueue(random_.generateDouble());
                 press(QStringLiteral("cmdRandom"));
                 // Drops what the button did not use, which is all 64 values if it was hidden or
                 // disabled, so that they do not pile up for the next press.
                 scripted.random.values.clear();
             }},
            {"random line", onLines,
             [=, this, &scripted] {
                 for (int i = 0; i < 64; ++i)
                     scripted.random.values.enqueue(random_.generateDouble());
                 press(QStringLiteral("cmdRandom"));
                 scripted.random.values.clear();
                 retype("txtName");
                 press(QStringLiteral("cmdAddLine"));
             }},
            {"name", onLines,
             [=, this] {
                 retype("txtName");
             }},
            {"Add line", onLines,
             [=, this] {
                 press(QStringLiteral("cmdAddLine"));
             }},
            {"load line", onLines,
             [=, this] {
                 rowOf("lstLines", true);
             }},
            {"Modify line", onLines,
             [=, this] {
                 press(QStringLiteral("cmdModifyLine"));
             }},
            {"Delete line", onLines,
             [=, this] {
                 // A single click selects the row to delete; a double click is what "load line"
                 // uses.
                 rowOf("lstLines", false);
                 press(QStringLiteral("cmdDeleteLine"));
             }},
            {"Cancel line", onLines,
             [=, this] {
                 press(QStringLiteral("cmdCancelLine"));
             }},
            {"open winning", onWinnings,
             [=, this] {
                 rowOf("lstWinnings", true);
             }},
            {"amount", onWinnings,
             [=, this] {
                 retype("txtAmount");
             }},
            {"Update amount", onWinnings,
             [=, this] {
                 press(QStringLiteral("cmdUpdateAmount"));
             }},
            {"Cancel amount", onWinnings,
             [=, this] {
                 press(QStringLiteral("cmdCancelUpdate"));
             }},
            {"print", onWinnings,
             [=, this] {
                 press(QStringLiteral("CmdPrintWinnings"));
             }},
            {"draws chart", onCharts,
             [=, this] {
                 press(QStringLiteral("cmdDrawsGraph"));
             }},
            {"bonus chart", onCharts,
             [=, this] {
                 press(QStringLiteral("cmdBonusGraph"));
             }},
            {"syndicate chart", onCharts,
             [=, this] {
                 press(QStringLiteral("cmdSyndicateGraph"));
             }},
            {"option amount", onOptions,
             [=, this] {
                 static const char* const boxes[] = {
                     "txtOneNumberWin",  "txtTwoNumberWin", "txtThreeNumberWin", "txtFourNumberWin",
                     "txtFiveNumberWin", "txtSixNumberWin", "txtBonusNumberWin"};
                 // The 7 must equal the number of names in the array above.
                 retype(boxes[below(7)]);
             }},
            {"Update options", onOptions,
             [=, this] {
                 press(QStringLiteral("cmdOptionsUpdate"));
             }},
        };
        // The Members window beside every tab, as often as one of the tab's own actions.
        for (const Tab tab : {Tab::Main, Tab::Draws, Tab::Syndicate, Tab::Winnings, Tab::Analysis})
            table.push_back({"members", tab, [this] {
                                 useMembers();
                             }});
        // Because the members entry is repeated for each tab, its share depends on the tab: one in
        // three of the own actions on Tab::Main, far less on Tab::Draws.
        return table;
    }

    // Seven different numbers, main six then the bonus.
    std::array<int, 7> sevenBalls() {
        std::array<int, 49> all{};
        std::iota(all.begin(), all.end(), 1);
        // The first seven steps of a shuffle: place i gets a number from places i to 48, so none
        // can come twice. If the first draw is 48, then 1 and 49 change places, ball 49 comes
        // first, and the next choice is among places 1 to 48. The balls are not sorted.
        for (int i = 0; i < 7; ++i)
            std::swap(all[std::size_t(i)], all[std::size_t(i + below(49 - i))]);
        std::array<int, 7> balls{};
        std::copy_n(all.begin(), 7, balls.begin());
        return balls;
    }

    // A few draws about the last recorded one: mostly later (imported), now and then one not
    // later (skipped), rarely a faulty row that refuses the whole file; either row order.
    void writeImportFile() {
        QDate last = QDate::fromString(
            fixture_->stored(QStringLiteral("SELECT max(DrawDate) FROM Draws")).value(0),
            Qt::ISODate);
        // Without any draws max() gives NULL and the date is invalid, so the rows start 30 days
        // before the program's clock. Four rows of at most 6 days each reach 24 days on, which is
        // still before the clock's date.
        if (!last.isValid())
            last = fixture_->run.scripted.clock.date.addDays(-30);
        QStringList rows;
        for (int d = 1 + below(4); d > 0; --d) {
            // Five times in six the date moves 3 to 6 days on, and the assignment to last makes
            // the next row build on it. Otherwise it lies 0 to 59 days back, where 0 repeats the
            // last date, and last stays as it was.
            const QDate date =
                below(6) ? (last = last.addDays(3 + below(4))) : last.addDays(-below(60));
            QStringList fields{date.toString(Qt::ISODate)};
            for (const int ball : sevenBalls())
                fields << QString::number(ball);
            // Field 0 is the date, so a ball field from 1 to 7 is spoiled, either with 50, one
            // above the highest ball, or with a repeat of the first ball. If field 1 itself is
            // chosen for the repeat, the row stays as it was.
            if (below(12) == 0)
                fields[1 + below(7)] = below(2) ? QStringLiteral("50") : fields.at(1);
            rows << fields.join(QLatin1Char(','));
        }
        if (below(2))
            std::reverse(rows.begin(), rows.end());
        QFile file(csvPath_);
        // A QVERIFY that fails here leaves this helper alone; the import action still goes on, and
        // checkInvariants then reports the failure with the log.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n" +
                   rows.join(QLatin1Char('\n')).toLatin1() + '\n');
    }

    static bool confirmsAWrite(const QString& notice) {
        // Compared with the whole text of the box. A notice that is reworded in the program, or a
        // new one, must be changed here too, or its write is no longer checked.
        static const QStringList confirmations = {
            QStringLiteral("Draw Has Been Saved..."),
            QStringLiteral("Draw Updated..."),
            QStringLiteral("Line Saved..."),
            QStringLiteral("Line Updated..."),
            QStringLiteral("Line Deleted..."),
            QStringLiteral("Amount Updated..."),
            QStringLiteral("Options And Win Amounts Updated...")};
        // The import notice has counts around this part, so it can't be compared whole.
        return confirmations.contains(notice) ||
               notice.contains(QStringLiteral(" Draws Imported, "));
    }
    // What the action's last notice confirmed is in the file when the action is over.
    void checkConfirmed() {
        // An empty snapshot means that nothing was confirmed. Otherwise all rows must equal those
        // at the last confirming notice, so both a write undone after its notice and a further
        // change after it fail here.
        if (!confirmed_.isEmpty() && faults::allRows(fixture_->folder) != confirmed_)
            failWith(QStringLiteral("a confirmed write is not in the file"));
    }

    // The second program: a backup tool reading, or a script writing a line of its own through
    // SQLite, now and then either of them for longer than the program waits. Returns the reader
    // of this action.
    std::optional<std::thread> secondProgramBefore() {
        // Out of 120 steps, on average one has a long hold, two a brief read and one a line from
        // the script. The default 3000 actions bring about 25, 50 and 25 of them.
        switch (below(120)) {
        case 0:
            // The transaction is left open on purpose: the first text keeps a read going, the
            // second an uncommitted write, until secondProgramAfter commits.
            sqlite3_exec(other_,
                         below(2)
                             ? "BEGIN; SELECT count(*) FROM Draws;"
                             : "BEGIN IMMEDIATE; INSERT INTO Lines (Name, Ball1, Ball2, Ball3, "
                               "Ball4, Ball5, Ball6) VALUES ('held', 7, 8, 9, 10, 11, 12);",
                         nullptr, nullptr, nullptr);
            // Tells secondProgramAfter that a refusal is allowed for this action and that there is
            // a transaction to end.
            holding_ = true;
            return std::nullopt;
        case 1:
        case 2:
            // The thread has its own copy of the path and its own connection, and touches no
            // member of the test, so it can run beside the action without a lock.
            return std::thread([path = fixture_->folder.dataPath().toUtf8()] {
                sqlite3* reader = nullptr;
                sqlite3_open(path.constData(), &reader);
                // A plain BEGIN takes no lock yet in SQLite; it is the SELECT that starts the
                // read, which then lasts until COMMIT.
                sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Winnings;", nullptr, nullptr,
                             nullptr);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(reader);
            });
        case 3:
            // With no BEGIN around it, the line is committed before the action starts, and so it
            // is already in any snapshot the action's notices cause.
            sqlite3_exec(other_,
                         "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                         "VALUES ('script', 1, 2, 3, 4, 5, 6)",
                         nullptr, nullptr, nullptr);
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }
    // A brief read is waited out; a long one is refused with the message that says why, never in
    // the engine's own words.
    void secondProgramAfter(std::optional<std::thread>& reader, qsizetype boxesBefore) {
        // Needed before the optional goes out of scope, as destroying a thread that was not joined
        // ends the process. It also makes sure the brief read is over before the file is checked.
        if (reader)
            reader->join();
        const auto& boxes = fixture_->dialogs().boxes;
        for (qsizetype i = boxesBefore; i < boxes.size(); ++i) {
            const QString& text = boxes.at(i).text;
            if (text.contains(QStringLiteral("database is locked")))
                failWith(QStringLiteral("a refusal in the engine's words: ") + text);
            const bool refusal = text.contains(QStringLiteral("in use by another program"));
            // A read of 150 milliseconds must be waited out, so an error box that blames another
            // program is accepted during a long hold alone.
            if (boxes.at(i).isError && refusal && !holding_)
                failWith(QStringLiteral("refused beside a brief read: ") + text);
            refusals_ += refusal ? 1 : 0;
        }
        // Ends the long hold before checkInvariants opens the file. If the hold was the insert,
        // the 'held' line is now stored for good.
        if (holding_)
            sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
        holding_ = false;
    }

    // Prints the details needed to repeat the run and marks the test as failed, but returns to its
    // caller, which has to stop by itself. The default seed 16 is written here once more and must
    // match the one the test starts with.
    void failWith(const QString& what) {
        QStringList lastBoxes;
        const auto& boxes = fixture_->dialogs().boxes;
        // The last five boxes, or all of them when there are fewer.
        for (qsizetype i = qMax(0, boxes.size() - 5); i < boxes.size(); ++i)
            lastBoxes << boxes.at(i).text;
        // Put together piece by piece: the texts hold what a user typed, "%1" too.
        const QString text =
            what + QStringLiteral("\nseed ") +
            qEnvironmentVariable("DRAWKEEP_RANDOM_SEED", QStringLiteral("16")) +
            QStringLiteral("; the last boxes: ") + lastBoxes.join(QStringLiteral(" / ")) +
            QStringLiteral("\nactions so far:\n") + log_.join(QStringLiteral(", "));
        // Passed as an argument of "%s" and not as the format, because the text can hold percent
        // signs that a user typed.
        qInfo("%s", qPrintable(text));
        // The file and line reported are the ones of this call for all failures that come through
        // here; the message tells them apart.
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }
    void expectSame(const QStringList& actual, const QStringList& expected, const QString& what) {
        // Order and number of rows count too. The arg() with three texts fills all places in one
        // pass, so a "%1" inside a row's name is not taken for a place to fill.
        if (actual != expected)
            failWith(QStringLiteral("%1:\n  shown  %2\n  stored %3")
                         .arg(what, actual.join(QStringLiteral(" / ")),
                              expected.join(QStringLiteral(" / "))));
    }

    // One thing done on the Members window, opened from its menu item, which is then closed
    // now and then.
    void useMembers() {
        MainWindow* main = fixture_->run.main();
        menu(main->mnuMembers);
        MembersWindow* window = main->membersWindow();
        // No window means that there is nothing to do, and the action ends without a failure.
        if (!window)
            return;
        // The page shown is chosen apart from the step below. Steps that go through press() do
        // nothing if their button is not on the page in front.
        window->tabMembers->setCurrentIndex(below(3));
        MemberListPage* members = window->membersPage;
        RosterPage* rosters = window->rostersPage;
        PaymentsPage* payments = window->paymentsPage;
        // Selects a random row; with an empty table the step goes on without a selection.
        const auto pick = [this](QTableWidget* table) {
            if (table->rowCount() > 0)
                table->selectRow(below(table->rowCount()));
        };
        // Nine steps of equal chance; the default is the ninth.
        switch (below(9)) {
        case 0:
            members->tblMembers->clearSelection();
            members->txtMemberName->setText(below(2) ? awkward()
                                                     : QStringLiteral("Member %1").arg(below(20)));
            // Plain numbers run from 0 to 119 while checkMembersRecord allows 1 to 99, so 21 of
            // the 120 must not get into the file, nor may a name of more than 30 characters.
            members->txtShares->setText(below(2) ? QString::number(below(120)) : awkward());
            members->txtJoinedOn->setText(below(4) ? QStringLiteral("01-01-99") : awkward());
            QTest::mouseClick(members->cmdAddMember, Qt::LeftButton);
            break;
        case 1:
            pick(members->tblMembers);
            if (members->lstMemberLines->count() > 0) {
                QListWidgetItem* line =
                    members->lstMemberLines->item(below(members->lstMemberLines->count()));
                // setCheckState() would change an item that a user can't tick, so the flag is
                // asked first.
                if (line->flags() & Qt::ItemIsUserCheckable)
                    line->setCheckState(line->checkState() == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
            }
            break;
        case 2:
            pick(members->tblMembers);
            press(QStringLiteral("cmdMemberLeft"));
            break;
        case 3:
            if (rosters->cboRosterDate->count() > 0)
                rosters->cboRosterDate->setCurrentIndex(below(rosters->cboRosterDate->count()));
            if (rosters->tblRoster->rowCount() > 0) {
                rosters->tblRoster->setFocus();
                // Column 1 or 2 of a random row; the Space key then acts on that cell.
                rosters->tblRoster->setCurrentCell(below(rosters->tblRoster->rowCount()),
                                                   1 + below(2));
                QTest::keyClick(rosters->tblRoster, Qt::Key_Space);
            }
            break;
        case 4:
            press(QStringLiteral("cmdSealRoster"));
            break;
        case 5:
            press(QStringLiteral("cmdAmendRoster"));
            // The button may have been hidden, disabled or refused, so the page is asked whether
            // an amendment was really started.
            if (rosters->amending() && rosters->tblRoster->rowCount() > 0) {
                rosters->tblRoster->setCurrentCell(below(rosters->tblRoster->rowCount()), 1);
                QTest::keyClick(rosters->tblRoster, Qt::Key_Space);
                rosters->txtAmendReason->setText(below(3) ? awkward() : QString());
                press(QStringLiteral("cmdKeepAmendment"));
                // Leaves the amending state in any case, so an amendment refused for its reason
                // text does not reach into the next action.
                rosters->cancelAmendment();
            }
            break;
        case 6:
            if (payments->cboPaymentMember->count() > 0)
                payments->cboPaymentMember->setCurrentIndex(
                    below(payments->cboPaymentMember->count()));
            // The awkward texts include "0" and "-5"; checkMembersRecord finds them if they are
            // ever stored as payments.
            payments->txtPaymentAmount->setText(below(2) ? awkward() : QStringLiteral("2.50"));
            QTest::mouseClick(payments->cmdAddPayment, Qt::LeftButton);
            break;
        case 7:
            payments->txtStake->setText(awkward());
            QTest::mouseClick(payments->cmdSetStake, Qt::LeftButton);
            break;
        default:
            press(QStringLiteral("cmdVerifyRosters"));
            break;
        }
        // Three times in four the window stays open, so actions on the main window also happen
        // while it is there.
        if (below(4) == 0)
            window->close();
    }

    // The members record's own rules: every seal still matches and the Verify button says so,
    // no payment of nothing, every covered member covered by another.
    void checkMembersRecord() {
        // Reads through a connection of its own, closed again before anything is reported, so no
        // handle is left on the file for the next action.
        Database db;
        db.open(fixture_->folder.dataPath());
        const std::vector<QDate> broken = brokenSeals(db);
        db.close();
        if (!broken.empty())
            return failWith(QStringLiteral("a seal no longer matches: ") + verifyText(broken));
        // A NULL LeftOn makes its comparison NULL, which does not count as a bad member, while the
        // tests on shares and name still apply to that row.
        const QStringList wrong = fixture_->folder.query(QStringLiteral(
            "SELECT (SELECT count(*) FROM Payments WHERE Amount <= 0), (SELECT count(*) FROM "
            "RosterRows WHERE CoveredBy = MemberId), (SELECT count(*) FROM Members WHERE LeftOn "
            "< JoinedOn OR Shares NOT BETWEEN 1 AND 99 OR length(Name) NOT BETWEEN 1 AND 30)"));
        // The query gives one row with its columns joined by "|". A query that returned nothing
        // differs from this as well and fails.
        if (wrong != QStringList{QStringLiteral("0|0|0")})
            return failWith(QStringLiteral("payments of nothing, self covers, bad members: ") +
                            wrong.value(0));
    }

    void enterCurrentTabAgain() const {
        TabControl* tabs = fixture_->run.main()->SSTab1;
        const int current = tabs->currentIndex();
        // Setting the index that is already current changes nothing, so the tab is left for
        // another one first.
        tabs->setCurrentIndex(current == 0 ? 1 : 0);
        tabs->setCurrentIndex(current);
    }

    void checkInvariants() {
        // Adds the seed and the log to a failure that a bare QVERIFY inside the action recorded
        // without them.
        if (QTest::currentTestFailed())
            return failWith(QStringLiteral("the action failed"));
        const DataFolder& folder = fixture_->folder;
        // Asked first, since the queries that follow mean little on a damaged file.
        const QString integrity = faults::integrityOf(folder.dataPath());
        if (integrity != QStringLiteral("ok"))
            return failWith(QStringLiteral("integrity_check: ") + integrity);
        checkMembersRecord();
        if (QTest::currentTestFailed())
            return;
        // Every write is whole or not there: after any action, failed ones included, each
        // count equals the draws that hold its number and every winnings row has its draw.
        const QStringList disagreeing = folder.query(QStringLiteral(
            "SELECT (SELECT count(*) FROM DrawGraph g WHERE Occurences IS NOT (SELECT count(*) "
            "FROM Draws WHERE g.Number IN (Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))), (SELECT "
            "count(*) FROM BonusGraph g WHERE Occurences IS NOT (SELECT count(*) FROM Draws WHERE "
            "g.Number = Bonus)), (SELECT count(*) FROM Winnings w WHERE NOT EXISTS (SELECT 1 FROM "
            "Draws d WHERE d.DrawDate = w.DrawDate))"));
        // The counts are compared with IS NOT, so a NULL count is a disagreement too, where <>
        // would pass over it.
        if (disagreeing != QStringList{QStringLiteral("0|0|0")})
            return failWith(QStringLiteral("main counts off, bonus counts off, winnings without "
                                           "their draw: ") +
                            disagreeing.value(0));
        for (const QString& row : folder.query(QStringLiteral(
                 "SELECT DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, "
                 "DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, Matches FROM Winnings"))) {
            const QStringList f = row.split(u'|');
            // The size is tested first, which keeps expectedMatches and at(13) from reading past
            // the end of a short row.
            if (f.size() != 14 || f.at(13) != expectedMatches(f))
                return failWith(QStringLiteral("wrong Matches in Winnings row ") + row);
        }
        checkCurrentList();
    }

    // The list of the tab in front shows what its table holds, row for row, each row laid out by
    // the view and reachable by scrolling. The lists of the other tabs are rebuilt when their tab
    // is entered, and checked then.
    void checkCurrentList() {
        MainWindow* main = fixture_->run.main();
        const DataFolder& folder = fixture_->folder;
        // Reads six fields starting at from, so the row must have at least from + 6 of them.
        const auto numbers = [](const QStringList& f, int from) {
            SixNumbers six{};
            for (int i = 0; i < 6; ++i)
                six[i] = f.at(from + i).toLongLong();
            return six;
        };
        QStringList expected;
        // Tab::Main and Tab::Analysis have no list to compare and fall to the default.
        switch (Tab(main->SSTab1->currentIndex())) {
        case Tab::Draws:
            if (!main->drawsPage->lstDraws->isEnabled())
                return; // a draw is being entered; the list is refilled when it is saved
            for (const QString& row : folder.query(QStringLiteral(
                     "SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM "
                     "Draws ORDER BY OrderKey"))) {
                const QStringList f = row.split(u'|');
                expected << drawRow(QDate::fromString(f.at(0), Qt::ISODate), numbers(f, 1),
                                    f.at(7).toLongLong());
            }
            return expectSame(laidOutRows(fixture_->list("lstDraws")), expected,
                              QStringLiteral("lstDraws"));
        case Tab::Syndicate:
            if (other_)
                return; // the script adds lines the page lists on its next entry
            for (const QString& row : folder.query(QStringLiteral(
                     "SELECT Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Name FROM Lines ORDER BY "
                     "OrderKey"))) {
                const QStringList f = row.split(u'|');
                // The name is selected last because it may hold the separator. "|pipes|and
                // spaces|" is split into four parts after the six numbers, and joining them from
                // field 6 on gives the name back unchanged.
                expected << lineRow(numbers(f, 0), f.mid(6).join(u'|'));
            }
            return expectSame(laidOutRows(fixture_->list("lstLines")), expected,
                              QStringLiteral("lstLines"));
        case Tab::Winnings:
            for (const QString& row : folder.query(QStringLiteral(
                     "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
                     "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, "
                     "Line6, Amount, LineName FROM Winnings ORDER BY OrderKey"))) {
                const QStringList f = row.split(u'|');
                // Field 14 is the amount as a whole number of units, and the line's name from
                // field 15 on is put together again as for lstLines.
                expected << winningsRow(
                    QDate::fromString(f.at(0), Qt::ISODate), numbers(f, 1), f.at(7).toLongLong(),
                    numbers(f, 8), Money::fromUnits(f.at(14).toLongLong()), f.mid(15).join(u'|'));
            }
            return expectSame(laidOutRows(fixture_->list("lstWinnings")), expected,
                              QStringLiteral("lstWinnings"));
        default:
            return;
        }
    }

    // The one source of chance in the test. An extra draw anywhere shifts all later ones, so an
    // old seed then gives another sequence.
    QRandomGenerator random_;
    // Not owned; points to the fixture of the data row that is running.
    PageFixture* fixture_ = nullptr;
    QString pdfPath_;
    QString csvPath_;
    QStringList log_;
    // The rows of the file at the action's last confirming notice; empty when there was none.
    QStringList confirmed_;
    // Counts actions in which an armed fault really struck, not those in which one was merely
    // armed.
    int diskFaults_ = 0;
    // True from the start of a long hold until secondProgramAfter ends it, within one action.
    bool holding_ = false;
    int refusals_ = 0;
    // The second program's connection, null when the program runs alone. checkCurrentList relies
    // on that to decide whether lstLines can be compared.
    sqlite3* other_ = nullptr;
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
DRAWKEEP_TEST(RandomUseTest)
#include "RandomUseTest.moc"
