/*
 * Runs the real program in a separate process and clicks through its writing handlers until the
 * parent kills it or one round ends. spawnWriter starts the test executable again with its
 * settings in the environment, and runWriter picks them up there, maps the report and hands
 * control to Writer. Writer announces each step in the shared ChildReport before it clicks, and
 * counts work as confirmed when the program's notice appears. The parent must therefore create the
 * report and fill in its starting values before it spawns the child, and can still read it after
 * the child's death.
 */
#include "reliability/KilledWriter.h"

#include "app/BackupChooser.h"
#include "app/MainWindow.h"
#include "draws/DrawsPage.h"
#include "store/AppFiles.h"
#include "support/RunningApp.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "syndicate/TicketNumber.h"
#include "widgets/ListBox.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <numeric>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// On any failure report_ stays null, so callers have to test get() before using it.
SharedReport::SharedReport(const QString& path, Open how) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CLOEXEC | (how == Open::Create ? O_CREAT | O_TRUNC : 0), 0600);
    if (fd < 0)
        return;
    void* page = MAP_FAILED;
    // Create sizes the file before mapping it, because touching a mapped page beyond the end of a
    // file raises SIGBUS. Existing relies on the parent having done this.
    if (how == Open::Existing || ::ftruncate(fd, sizeof(ChildReport)) == 0)
        page = ::mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (page == MAP_FAILED)
        return;
    // Only the creator constructs the report. Constructing it again in the child would reset
    // firstHandler and oneRound, which the parent sets before spawning.
    report_ = how == Open::Create ? new (page) ChildReport
                                  : std::launder(static_cast<ChildReport*>(page));
}

// Only this process's mapping goes; the file and the values in it stay for the other process.
SharedReport::~SharedReport() {
    if (report_)
        ::munmap(report_, sizeof(ChildReport));
}

QString reportPath(const QString& work) {
    return QDir(work).filePath(QStringLiteral("report"));
}

QString logPath(const QString& work) {
    return QDir(work).filePath(QStringLiteral("child.log"));
}

namespace {

const char* const folderSetting = "DRAWKEEP_WRITER_FOLDER";
const char* const workSetting = "DRAWKEEP_WRITER_WORK";
const char* const seedSetting = "DRAWKEEP_WRITER_SEED";

// The child: the program on the folder, running its writing handlers in a loop from the one the
// parent chose, for ever or for one round.
class Writer {
public:
    Writer(const QString& folder, const QString& csvPath, quint32 seed, ChildReport& report)
        : run_(folder), csvPath_(csvPath),
          copyPath_(QFileInfo(csvPath).absoluteDir().filePath(QStringLiteral("copy.DAT"))),
          dataPath_(AppFiles::inFolder(folder).DataPath), random_(seed), report_(report) {}

    // Leaves only through _exit or a kill: status 0 after a full round, 2 from fail().
    [[noreturn]] void writeForever() {
        // Set before start() so that boxes shown during start-up are answered as well.
        run_.scripted.dialogs.onBox = [this](const ScriptedDialogs::Box& box) {
            answer(box);
        };
        if (!run_.start())
            fail("the program did not start");
        main_ = run_.main();
        // The parent takes a child that dies while still in StartingUp, when aimed at a handler,
        // as a failed run, so this marks the end of start-up.
        report_.step = BetweenHandlers;
        const int first = report_.firstHandler;
        for (int i = 0;; ++i) {
            if (report_.oneRound && i == HandlerCount)
                ::_exit(0);
            // Wraps round the handlers from the chosen one. With first = Restore (11) and i = 1,
            // (11 - 2 + 1) % 10 is 0, which gives AddLine (2).
            runHandler(Step(FirstHandler + (first - FirstHandler + i) % HandlerCount));
        }
    }

private:
    [[noreturn]] void fail(const QString& what) {
        // One byte is kept back for the terminator. The copy adds none itself: it relies on the
        // rest of the array still being zero, which holds because the test stops at the first
        // child that reports an error.
        const QByteArray text = what.toUtf8().left(sizeof(report_.error) - 1);
        std::memcpy(report_.error, text.constData(), size_t(text.size()));
        ::_exit(2);
    }

    // Every question answered Yes; the notices of committed work counted.
    void answer(const ScriptedDialogs::Box& box) {
        if (box.isError)
            fail(QStringLiteral("an error box: ") + box.text);
        // Two buttons mean a question, whatever its text; a box with any other number goes on to
        // be matched as a notice.
        if (box.buttons.size() == 2) {
            run_.scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
            return;
        }
        run_.scripted.dialogs.expectOk();
        static const QRegularExpression imported(QStringLiteral("^(\\d+) Draws Imported"));
        // Counts rise while the step's pending values still stand. If a line is committed but its
        // notice has not appeared, the parent finds 1 stored, 0 confirmed and 1 pending, and
        // accepts it; after the notice it finds 1 stored and 1 confirmed.
        if (box.text == u"Draw Has Been Saved...")
            ++report_.confirmedDraws;
        else if (box.text == u"Line Saved...")
            ++report_.confirmedLines;
        else if (box.text == u"Options And Win Amounts Updated...")
            report_.confirmedThree = report_.pendingThree.load();
        else if (const auto match = imported.match(box.text); match.hasMatch())
            report_.confirmedDraws += match.captured(1).toLongLong();
        // Any other notice refuses the work: the loop no longer does what it means to.
        else if (box.text != u"Draw Updated..." && box.text != u"Line Updated..." &&
                 box.text != u"Amount Updated..." &&
                 !box.text.startsWith(QLatin1String("The Data File Has Been Backed Up To ")) &&
                 !box.text.startsWith(QLatin1String("The Data File Has Been Restored From ")))
            fail(QStringLiteral("refused: ") + box.text);
    }

    // The control when a user could click it, else null.
    QWidget* clickable(const QString& name) {
        auto* control = run_.find<QWidget>(name);
        return control->isVisible() && control->isEnabled() ? control : nullptr;
    }
    void press(const QString& name) {
        // A control that cannot be clicked is passed over in silence, so the handler goes on with
        // whatever was picked.
        if (QWidget* control = clickable(name))
            QTest::mouseClick(control, Qt::LeftButton);
    }
    // Says which handler starts and what it would add, then starts it with a click.
    void start(Step step, const QString& button, qint64 draws = 0, qint64 lines = 0) {
        // A disabled or hidden button means the step is never announced and the loop moves on to
        // the next handler.
        QWidget* control = clickable(button);
        if (!control)
            return;
        // Announced before the click, so that the parent, which polls step, can time its kill
        // inside the handler.
        announce(step, draws, lines);
        QTest::mouseClick(control, Qt::LeftButton);
        announce(BetweenHandlers, 0, 0);
    }
    // The handler's run is timed from here to the next step, in a full round.
    void announce(Step step, qint64 draws, qint64 lines) {
        // report_.step still holds the step that is ending, so the time lands in its slot. Restore
        // announces itself twice, for its copy and for the write back, and the second time
        // replaces the first.
        if (step == BetweenHandlers && report_.oneRound)
            report_.nanos[report_.step] = timer_.nsecsElapsed();
        // The pending values go in before step, so a parent that sees the new step also sees what
        // it would add.
        report_.pendingDraws = draws;
        report_.pendingLines = lines;
        report_.step = step;
        timer_.start();
    }
    bool openRow(ListBox* list, int row) {
        // The row test also covers an empty list: callers then ask for row 0, which is not below a
        // count of 0.
        if (!list->isVisible() || !list->isEnabled() || row >= list->count())
            return false;
        // The click lands on a position in the viewport, so the row has to be scrolled into view
        // first.
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
        return true;
    }
    // A number from 0 to n - 1.
    int below(int n) { return int(random_.bounded(quint32(n))); }

    // Seven balls, main then bonus: three to six of the anchor's among the main six.
    std::array<int, 7> drawBalls() {
        std::vector<int> anchor(anchorBalls.begin(), anchorBalls.end());
        std::vector<int> others;
        for (int n = 1; n <= 49; ++n) {
            if (std::find(anchor.begin(), anchor.end(), n) == anchor.end())
                others.push_back(n);
        }
        std::shuffle(anchor.begin(), anchor.end(), random_);
        std::shuffle(others.begin(), others.end(), random_);
        // Gives 3 to 6, so the anchor line always matches at least three main balls.
        const int fromAnchor = 3 + below(4);
        std::array<int, 7> balls{};
        // With fromAnchor = 4, the main six are anchor[0] to anchor[3], then others[0] and
        // others[1].
        for (int k = 0; k < 6; ++k)
            balls[k] = k < fromAnchor ? anchor[k] : others[k - fromAnchor];
        // Either choice is a ball not yet used: anchor[fromAnchor] is the first anchor ball left
        // over, and the main six reach no further than others[2]. With all six anchor balls drawn
        // there is none left over, hence the test.
        balls[6] = fromAnchor < 6 && below(2) ? anchor[fromAnchor] : others[6];
        // Sorts the main six only; the bonus has to stay last.
        std::sort(balls.begin(), balls.begin() + 6);
        return balls;
    }
    void pickOnBoard(const std::array<int, 7>& balls) {
        // Balls run from 1 to 49 and the labels from 0 to 48. The bonus is clicked last, after the
        // main six.
        for (const int ball : balls)
            press(QStringLiteral("lblDrawnBall_%1").arg(ball - 1));
    }

    void runHandler(Step handler) {
        switch (handler) {
        case AddLine:
            return addLine();
        case ModifyLine:
            return modifyLine();
        case SaveDraw:
            return saveDraw();
        case ModifyDraw:
            return modifyDraw();
        case UpdateOptions:
            return updateOptions();
        case UpdateAmount:
            return updateAmount();
        case ImportDraws:
            return importDraws();
        case Repair:
            // A menu action has no button for start() to click, so the step is announced by hand
            // on both sides of the trigger.
            announce(Repair, 0, 0);
            main_->mnuRepair->trigger();
            announce(BetweenHandlers, 0, 0);
            return;
        case BackUp:
            return backUp(BackUp);
        case Restore:
            return restore();
        default:
            return;
        }
    }

    void addLine() {
        main_->mnuSyndicate->trigger();
        std::array<int, 49> numbers{};
        std::iota(numbers.begin(), numbers.end(), 0);
        // Taking the first six of a shuffled 0 to 48 gives six different labels, so no click
        // undoes an earlier one.
        std::shuffle(numbers.begin(), numbers.end(), random_);
        for (int i = 0; i < 6; ++i)
            press(QStringLiteral("lblTicket_%1").arg(numbers[i]));
        main_->syndicatePage->txtName->setText(QStringLiteral("Line %1").arg(below(100000)));
        return start(AddLine, QStringLiteral("cmdAddLine"), 0, 1);
    }
    // One number of a line other than the anchor swapped for another.
    void modifyLine() {
        main_->mnuSyndicate->trigger();
        SyndicatePage* page = main_->syndicatePage;
        const int lines = page->lstLines->count();
        // Row 0 is left alone as the anchor's, since the parent checks every draw against that
        // line's winnings. With 4 lines, 1 + below(3) picks row 1, 2 or 3.
        if (lines < 2 || !openRow(page->lstLines, 1 + below(lines - 1)))
            return;
        std::vector<int> chosen;
        std::vector<int> free;
        for (int i = 0; i < 49; ++i)
            (page->lblTicket[i]->isChosen() ? chosen : free).push_back(i);
        if (chosen.empty() || free.empty())
            return;
        // The old number is released before the new one is picked, so the line never needs a
        // seventh.
        press(QStringLiteral("lblTicket_%1").arg(chosen[below(int(chosen.size()))]));
        press(QStringLiteral("lblTicket_%1").arg(free[below(int(free.size()))]));
        return start(ModifyLine, QStringLiteral("cmdModifyLine"));
    }
    void saveDraw() {
        main_->mnuDraws->trigger();
        press(QStringLiteral("cmdAddDraw"));
        QComboBox* dates = main_->drawsPage->cboDate;
        if (dates->count() == 0)
            return;
        dates->setCurrentIndex(below(int(dates->count())));
        pickOnBoard(drawBalls());
        return start(SaveDraw, QStringLiteral("cmdSaveDraw"), 1);
    }
    // Every ball of a recorded draw taken back and seven others picked.
    void modifyDraw() {
        main_->mnuDraws->trigger();
        ListBox* draws = main_->drawsPage->lstDraws;
        if (!openRow(draws, below(qMax(1, draws->count()))))
            return;
        // The bonus goes first, then the first place is clicked six times, which relies on the
        // remaining balls moving up into it.
        press(QStringLiteral("lblBall_6"));
        for (int k = 0; k < 6; ++k)
            press(QStringLiteral("lblBall_0"));
        pickOnBoard(drawBalls());
        // Nothing is pending, because changing a draw leaves the number of draws as it was.
        return start(ModifyDraw, QStringLiteral("cmdModifyDraw"));
    }
    void updateOptions() {
        main_->mnuMain->trigger();
        // Another amount than the stored one, which Update would refuse as no change.
        int pounds = 0;
        // Amounts are stored as pounds times 10000, and confirmedThree starts as the stored value
        // the parent read. A stored 100000 therefore rules out 10 pounds.
        do
            pounds = 1 + below(99);
        while (pounds * 10000 == report_.confirmedThree);
        // Has to be set before the click: answer() copies it to confirmedThree at the notice, and
        // the parent accepts either value for a child killed in this step.
        report_.pendingThree = pounds * 10000;
        run_.find<QLineEdit>(QStringLiteral("txtThreeNumberWin"))
            ->setText(QStringLiteral("£%1.00").arg(pounds));
        return start(UpdateOptions, QStringLiteral("cmdOptionsUpdate"));
    }
    void updateAmount() {
        main_->mnuWinnings->trigger();
        ListBox* winnings = main_->winningsPage->lstWinnings;
        if (!openRow(winnings, below(qMax(1, winnings->count()))))
            return;
        // The pence are padded to two digits, so 7 and 5 give £7.05.
        main_->winningsPage->txtAmount->setText(
            QStringLiteral("£%1.%2").arg(below(1000)).arg(below(100), 2, 10, QLatin1Char('0')));
        return start(UpdateAmount, QStringLiteral("cmdUpdateAmount"));
    }
    // A few draws after the last one, in a file the chooser answers with.
    void importDraws() {
        QDate last = lastDrawDate();
        // With no draws recorded, the dates count on from the scripted clock's date.
        if (!last.isValid())
            last = run_.scripted.clock.date;
        const int count = 1 + below(3);
        QByteArray csv("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n");
        for (int d = 0; d < count; ++d) {
            // Each date is 3 to 6 days after the one before, so none repeats a recorded draw or
            // another in the same import.
            last = last.addDays(3 + below(4));
            csv += last.toString(Qt::ISODate).toLatin1();
            for (const int ball : drawBalls())
                csv += ',' + QByteArray::number(ball);
            csv += '\n';
        }
        QFile file(csvPath_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size())
            fail(QStringLiteral("could not write ") + csvPath_);
        // Closing flushes the text to disk before the import opens the file by name.
        file.close();
        // Queued before the trigger, because the chooser asks for its answer while the action
        // runs.
        run_.scripted.files.answers.enqueue(csvPath_);
        announce(ImportDraws, count, 0);
        main_->mnuImportDraws->trigger();
        announce(BetweenHandlers, 0, 0);
    }
    // A copy to a file of the work folder, through the chooser.
    void backUp(Step step) {
        // With the old copy gone, restore() can tell from the file's existence that this backup
        // wrote one.
        QFile::remove(copyPath_);
        run_.scripted.files.answers.enqueue(copyPath_);
        announce(step, 0, 0);
        main_->mnuBackup->trigger();
        announce(BetweenHandlers, 0, 0);
    }
    // The copy just made written back in: the data stay as they are, and a kill must leave the
    // file whole.
    void restore() {
        // The copy is announced as Restore, so a kill during it counts for Restore and not for
        // BackUp.
        backUp(Restore);
        if (!QFile::exists(copyPath_))
            fail(QStringLiteral("no copy to restore"));
        run_.scripted.files.answers.enqueue(copyPath_);
        // The trigger below blocks while the chooser is open, so the click is queued beforehand
        // and runs in the chooser's own event loop.
        QTimer::singleShot(0, [] {
            if (auto* chooser = qobject_cast<BackupChooser*>(QApplication::activeModalWidget()))
                chooser->cmdOtherFile->click();
        });
        announce(Restore, 0, 0);
        main_->mnuRestore->trigger();
        announce(BetweenHandlers, 0, 0);
    }
    QDate lastDrawDate() const {
        sqlite3* db = nullptr;
        QDate last;
        if (sqlite3_open_v2(dataPath_.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            // Dates are ISO text, whose alphabetical order is also date order. On an empty table
            // max() still returns one row, holding NULL, so the text is tested too and the date
            // stays invalid.
            if (sqlite3_prepare_v2(db, "SELECT max(DrawDate) FROM Draws", -1, &s, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
                last = QDate::fromString(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                    Qt::ISODate);
            // The statement has to be finalized before the close, which otherwise fails as busy.
            // Both calls accept null, so the failure paths need no branch.
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return last;
    }

    RunningApp run_;
    // Null until writeForever() has started the program.
    MainWindow* main_ = nullptr;
    QElapsedTimer timer_;
    QString csvPath_;
    QString copyPath_;
    QString dataPath_;
    QRandomGenerator random_;
    ChildReport& report_;
};

// The child's routine, on the settings the parent passed it.
int runWriter() {
    const QString work = qEnvironmentVariable(workSetting);
    const SharedReport shared(reportPath(work), SharedReport::Open::Existing);
    // Without a report there is nowhere to put an error text, so the exit status alone tells the
    // parent.
    if (!shared.get())
        return 3;
    Writer(qEnvironmentVariable(folderSetting), QDir(work).filePath(QStringLiteral("draws.csv")),
           quint32(qEnvironmentVariable(seedSetting).toUInt()), *shared.get())
        .writeForever();
}

} // namespace

// The name has to match the DRAWKEEP_CHILD value that spawnWriter sets.
DRAWKEEP_CHILD(KilledWriter, runWriter)

pid_t spawnWriter(const QString& folder, const QString& work, quint32 seed) {
    // Holds its own copies of the strings that envp points into, so it has to outlive the
    // posix_spawn call.
    std::vector<QByteArray> settings;
    for (char** e = environ; *e; ++e)
        settings.emplace_back(*e);
    settings.push_back("DRAWKEEP_CHILD=KilledWriter");
    settings.push_back(QByteArray(folderSetting) + '=' + QFile::encodeName(folder));
    settings.push_back(QByteArray(workSetting) + '=' + QFile::encodeName(work));
    settings.push_back(QByteArray(seedSetting) + '=' + QByteArray::number(seed));
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, so no later push_back can disturb them.
    for (QByteArray& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray log = QFile::encodeName(logPath(work));
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    // Truncated at each spawn, so the log holds the latest child's output alone, which the parent
    // quotes when a run fails.
    posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, log.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added, so stderr follows stdout into the log.
    posix_spawn_file_actions_adddup2(&output, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    // posix_spawn returns an error number instead of setting errno. The caller sees any failure as
    // -1, and otherwise has to wait for the child itself.
    if (posix_spawn(&child, program.constData(), &output, nullptr, argv, envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&output);
    return child;
}
