#include "app/TabControl.h"
#include "common/Failures.h"
#include "draws/DrawsPage.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "syndicate/TicketNumber.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <numeric>
#include <sched.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// What the child is doing. The handlers are the writing ones a user starts.
enum Step : int {
    StartingUp,
    BetweenHandlers,
    AddLine,
    ModifyLine,
    SaveDraw,
    ModifyDraw,
    UpdateOptions,
    UpdateAmount,
    ImportDraws,
    Repair,
    StepCount
};
constexpr int FirstHandler = AddLine;
constexpr int HandlerCount = StepCount - FirstHandler;
const char* const stepNames[StepCount] = {
    "start-up",    "between handlers", "Add Line",      "Modify Line",  "Save Draw",
    "Modify Draw", "Update options",   "Update amount", "Import Draws", "Repair And Compact"};

// Every draw the child makes wins on this line, which it never changes: a draw without its
// winnings shows at once.
const std::array<int, 6> anchorBalls{5, 12, 19, 26, 33, 40};
const QString anchorName = QStringLiteral("Anchor");

static_assert(std::atomic<qint64>::is_always_lock_free);

// What the child tells the parent, in memory both processes share: the step under way, what it
// would add, what the program has confirmed (its notices come once the work is committed), and
// how long each handler took in the last full round.
struct ChildReport {
    std::atomic<int> step{StartingUp};
    std::atomic<int> firstHandler{FirstHandler};
    std::atomic<bool> oneRound{false};
    std::atomic<qint64> pendingDraws{0};
    std::atomic<qint64> pendingLines{0};
    std::atomic<qint64> pendingThree{0};
    std::atomic<qint64> confirmedDraws{0};
    std::atomic<qint64> confirmedLines{0};
    std::atomic<qint64> confirmedThree{0};
    std::array<std::atomic<qint64>, StepCount> nanos{};
    char error[1024]{};
};

// The ChildReport in a file both processes map, created by the parent, which the child then opens.
class SharedReport {
public:
    enum class Open { Create, Existing };
    SharedReport(const QString& path, Open how) {
        const int fd =
            ::open(QFile::encodeName(path).constData(),
                   O_RDWR | O_CLOEXEC | (how == Open::Create ? O_CREAT | O_TRUNC : 0), 0600);
        if (fd < 0)
            return;
        void* page = MAP_FAILED;
        if (how == Open::Existing || ::ftruncate(fd, sizeof(ChildReport)) == 0)
            page = ::mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (page == MAP_FAILED)
            return;
        report_ = how == Open::Create ? new (page) ChildReport
                                      : std::launder(static_cast<ChildReport*>(page));
    }
    ~SharedReport() {
        if (report_)
            ::munmap(report_, sizeof(ChildReport));
    }
    SharedReport(const SharedReport&) = delete;
    SharedReport& operator=(const SharedReport&) = delete;

    ChildReport* get() const { return report_; }

private:
    ChildReport* report_ = nullptr;
};

const char* const folderSetting = "DRAWKEEP_WRITER_FOLDER";
const char* const workSetting = "DRAWKEEP_WRITER_WORK";
const char* const seedSetting = "DRAWKEEP_WRITER_SEED";

QString reportPath(const QString& work) {
    return QDir(work).filePath(QStringLiteral("report"));
}
QString logPath(const QString& work) {
    return QDir(work).filePath(QStringLiteral("child.log"));
}

// The child: the program on the folder, running its writing handlers in a loop from the one the
// parent chose, for ever or for one round.
class Writer {
public:
    Writer(const QString& folder, const QString& csvPath, quint32 seed, ChildReport& report)
        : run_(folder), csvPath_(csvPath), dataPath_(AppFiles::inFolder(folder).DataPath),
          random_(seed), report_(report) {}

    [[noreturn]] void writeForever() {
        run_.scripted.dialogs.onBox = [this](const ScriptedDialogs::Box& box) {
            answer(box);
        };
        if (!run_.start())
            fail("the program did not start");
        main_ = run_.main();
        report_.step = BetweenHandlers;
        const int first = report_.firstHandler;
        for (int i = 0;; ++i) {
            if (report_.oneRound && i == HandlerCount)
                ::_exit(0);
            runHandler(Step(FirstHandler + (first - FirstHandler + i) % HandlerCount));
        }
    }

private:
    [[noreturn]] void fail(const QString& what) {
        const QByteArray text = what.toUtf8().left(sizeof(report_.error) - 1);
        std::memcpy(report_.error, text.constData(), size_t(text.size()));
        ::_exit(2);
    }

    // Every question answered Yes; the notices of committed work counted.
    void answer(const ScriptedDialogs::Box& box) {
        if (box.isError)
            fail(QStringLiteral("an error box: ") + box.text);
        if (box.buttons.size() == 2) {
            run_.scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
            return;
        }
        run_.scripted.dialogs.expectOk();
        static const QRegularExpression imported(QStringLiteral("^(\\d+) Draws Imported"));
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
                 box.text != u"Amount Updated...")
            fail(QStringLiteral("refused: ") + box.text);
    }

    // The control when a user could click it, else null.
    QWidget* clickable(const QString& name) {
        auto* control = run_.find<QWidget>(name);
        return control->isVisible() && control->isEnabled() ? control : nullptr;
    }
    void press(const QString& name) {
        if (QWidget* control = clickable(name))
            QTest::mouseClick(control, Qt::LeftButton);
    }
    // Says which handler starts and what it would add, then starts it with a click.
    void start(Step step, const QString& button, qint64 draws = 0, qint64 lines = 0) {
        QWidget* control = clickable(button);
        if (!control)
            return;
        announce(step, draws, lines);
        QTest::mouseClick(control, Qt::LeftButton);
        announce(BetweenHandlers, 0, 0);
    }
    // The handler's run is timed from here to the next step, in a full round.
    void announce(Step step, qint64 draws, qint64 lines) {
        if (step == BetweenHandlers && report_.oneRound)
            report_.nanos[report_.step] = timer_.nsecsElapsed();
        report_.pendingDraws = draws;
        report_.pendingLines = lines;
        report_.step = step;
        timer_.start();
    }
    bool openRow(QListWidget* list, int row) {
        if (!list->isVisible() || !list->isEnabled() || row >= list->count())
            return false;
        QListWidgetItem* item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(item).center());
        return true;
    }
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
        const int fromAnchor = 3 + below(4);
        std::array<int, 7> balls{};
        for (int k = 0; k < 6; ++k)
            balls[k] = k < fromAnchor ? anchor[k] : others[k - fromAnchor];
        balls[6] = fromAnchor < 6 && below(2) ? anchor[fromAnchor] : others[6];
        std::sort(balls.begin(), balls.begin() + 6);
        return balls;
    }
    void pickOnBoard(const std::array<int, 7>& balls) {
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
            announce(Repair, 0, 0);
            main_->mnuRepair->trigger();
            announce(BetweenHandlers, 0, 0);
            return;
        default:
            return;
        }
    }

    void addLine() {
        main_->mnuSyndicate->trigger();
        std::array<int, 49> numbers{};
        std::iota(numbers.begin(), numbers.end(), 0);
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
        if (lines < 2 || !openRow(page->lstLines, 1 + below(lines - 1)))
            return;
        std::vector<int> chosen;
        std::vector<int> free;
        for (int i = 0; i < 49; ++i)
            (page->lblTicket[i]->isChosen() ? chosen : free).push_back(i);
        if (chosen.empty() || free.empty())
            return;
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
        QListWidget* draws = main_->drawsPage->lstDraws;
        if (!openRow(draws, below(qMax(1, draws->count()))))
            return;
        press(QStringLiteral("lblBall_6"));
        for (int k = 0; k < 6; ++k)
            press(QStringLiteral("lblBall_0"));
        pickOnBoard(drawBalls());
        return start(ModifyDraw, QStringLiteral("cmdModifyDraw"));
    }
    void updateOptions() {
        main_->mnuMain->trigger();
        // Another amount than the stored one, which Update would refuse as no change.
        int pounds = 0;
        do
            pounds = 1 + below(99);
        while (pounds * 10000 == report_.confirmedThree);
        report_.pendingThree = pounds * 10000;
        run_.find<QLineEdit>(QStringLiteral("txtThreeNumberWin"))
            ->setText(QStringLiteral("£%1.00").arg(pounds));
        return start(UpdateOptions, QStringLiteral("cmdOptionsUpdate"));
    }
    void updateAmount() {
        main_->mnuWinnings->trigger();
        QListWidget* winnings = main_->winningsPage->lstWinnings;
        if (!openRow(winnings, below(qMax(1, winnings->count()))))
            return;
        main_->winningsPage->txtAmount->setText(
            QStringLiteral("£%1.%2").arg(below(1000)).arg(below(100), 2, 10, QLatin1Char('0')));
        return start(UpdateAmount, QStringLiteral("cmdUpdateAmount"));
    }
    // A few draws after the last one, in a file the chooser answers with.
    void importDraws() {
        QDate last = lastDrawDate();
        if (!last.isValid())
            last = run_.scripted.clock.date;
        const int count = 1 + below(3);
        QByteArray csv("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n");
        for (int d = 0; d < count; ++d) {
            last = last.addDays(3 + below(4));
            csv += last.toString(Qt::ISODate).toLatin1();
            for (const int ball : drawBalls())
                csv += ',' + QByteArray::number(ball);
            csv += '\n';
        }
        QFile file(csvPath_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size())
            fail(QStringLiteral("could not write ") + csvPath_);
        file.close();
        run_.scripted.files.answers.enqueue(csvPath_);
        announce(ImportDraws, count, 0);
        main_->mnuImportDraws->trigger();
        announce(BetweenHandlers, 0, 0);
    }
    QDate lastDrawDate() const {
        sqlite3* db = nullptr;
        QDate last;
        if (sqlite3_open_v2(dataPath_.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT max(DrawDate) FROM Draws", -1, &s, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
                last = QDate::fromString(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                    Qt::ISODate);
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return last;
    }

    RunningApp run_;
    MainWindow* main_ = nullptr;
    QElapsedTimer timer_;
    QString csvPath_;
    QString dataPath_;
    QRandomGenerator random_;
    ChildReport& report_;
};

// The child's routine, on the settings the parent passed it.
int runWriter() {
    const QString work = qEnvironmentVariable(workSetting);
    const SharedReport shared(reportPath(work), SharedReport::Open::Existing);
    if (!shared.get())
        return 3;
    Writer(qEnvironmentVariable(folderSetting), QDir(work).filePath(QStringLiteral("draws.csv")),
           quint32(qEnvironmentVariable(seedSetting).toUInt()), *shared.get())
        .writeForever();
}

// The test executable started again as a writer, its output to the log of the work folder.
pid_t spawnWriter(const QString& folder, const QString& work, quint32 seed) {
    std::vector<QByteArray> settings;
    for (char** e = environ; *e; ++e)
        settings.emplace_back(*e);
    settings.push_back("DRAWKEEP_CHILD=KilledWriter");
    settings.push_back(QByteArray(folderSetting) + '=' + QFile::encodeName(folder));
    settings.push_back(QByteArray(workSetting) + '=' + QFile::encodeName(work));
    settings.push_back(QByteArray(seedSetting) + '=' + QByteArray::number(seed));
    std::vector<char*> envp;
    for (QByteArray& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray log = QFile::encodeName(logPath(work));
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, log.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&output, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    if (posix_spawn(&child, program.constData(), &output, nullptr, argv, envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&output);
    return child;
}

void sleepNanos(qint64 nanos) {
    timespec wait{time_t(nanos / 1000000000), long(nanos % 1000000000)};
    while (::nanosleep(&wait, &wait) != 0) {
    }
}

// Where the kills landed: in which step, how many of them while a write was under way, and how
// many cut a repair short after its copy was written.
struct Tally {
    std::array<int, StepCount> landed{};
    std::array<int, StepCount> midWrite{};
    int tempLeft = 0;
};

// What a file holds that each kill may change: draws, lines and the three-number amount.
const QString holdings = QStringLiteral(
    "SELECT (SELECT count(*) FROM Draws), (SELECT count(*) FROM Lines), (SELECT \"3Nos\" FROM "
    "Options)");

// Each a count that is 0 on a whole file: the ways its rows can disagree with each other.
const QString rowFaults = QStringLiteral(
    // each number's count against the draws that hold it
    "SELECT (SELECT count(*) FROM DrawGraph g WHERE Occurences IS NOT (SELECT count(*) FROM Draws "
    "WHERE g.Number IN (Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))) + (SELECT count(*) FROM "
    "BonusGraph g WHERE Occurences IS NOT (SELECT count(*) FROM Draws WHERE g.Number = Bonus)) + "
    "abs((SELECT count(*) FROM DrawGraph) - 49) + abs((SELECT count(*) FROM BonusGraph) - 49), "
    // half-written rows: a draw or line without six ascending numbers, winnings or options with
    // a field left out
    "(SELECT count(*) FROM Draws WHERE NOT coalesce(DrawDate IS NOT NULL AND Ball1 >= 1 AND "
    "Ball1 < Ball2 AND Ball2 < Ball3 AND Ball3 < Ball4 AND Ball4 < Ball5 AND Ball5 < Ball6 AND "
    "Ball6 <= 49 AND Bonus BETWEEN 1 AND 49 AND Bonus NOT IN (Ball1, Ball2, Ball3, Ball4, Ball5, "
    "Ball6), 0)) + (SELECT count(*) FROM Lines WHERE NOT coalesce(Name IS NOT NULL AND "
    "Ball1 >= 1 AND Ball1 < Ball2 AND Ball2 < Ball3 AND Ball3 < Ball4 AND Ball4 < Ball5 AND "
    "Ball5 < Ball6 AND Ball6 <= 49, 0)) + (SELECT count(*) FROM Winnings WHERE DrawDate IS NULL "
    "OR DrawnBall1 IS NULL OR DrawnBall6 IS NULL OR DrawnBonus IS NULL OR LineName IS NULL OR "
    "Line1 IS NULL OR Line6 IS NULL OR Matches IS NULL OR Amount IS NULL) + abs((SELECT count(*) "
    "FROM Options WHERE Draws IS NOT NULL AND \"1Nos\" IS NOT NULL AND \"2Nos\" IS NOT NULL AND "
    "\"3Nos\" IS NOT NULL AND \"4Nos\" IS NOT NULL AND \"5Nos\" IS NOT NULL AND \"6Nos\" IS NOT "
    "NULL AND Bonus IS NOT NULL AND ToolTips IS NOT NULL) - 1) + abs((SELECT count(*) FROM "
    "Options) - 1)");

// Each draw as its date and seven numbers, and the draws that the winnings rows were computed
// for: all of them, and those of the anchor's rows.
const QString drawnNumbers =
    QStringLiteral("SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus FROM Draws");
const QString winningsDraws = QStringLiteral(
    "SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, "
    "DrawnBonus FROM Winnings");
const QString anchorWinningsDraws = QStringLiteral(
    "SELECT w.DrawDate, w.DrawnBall1, w.DrawnBall2, w.DrawnBall3, w.DrawnBall4, w.DrawnBall5, "
    "w.DrawnBall6, w.DrawnBonus FROM Lines l, Winnings w WHERE l.Name = ? AND w.LineName = l.Name "
    "AND w.Line1 = l.Ball1 AND w.Line2 = l.Ball2 AND w.Line3 = l.Ball3 AND w.Line4 = l.Ball4 AND "
    "w.Line5 = l.Ball5 AND w.Line6 = l.Ball6");

// How many of rows are not among those.
qsizetype missingFrom(const QStringList& rows, const QStringList& among) {
    const QSet<QString> known(among.begin(), among.end());
    return std::count_if(rows.begin(), rows.end(),
                         [&known](const QString& row) { return !known.contains(row); });
}

} // namespace

// The program killed at random moments of its writing handlers leaves a whole file it starts on,
// holding every write it confirmed.
class KilledWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aKilledWriterLeavesAWholeFile() {
        const qint64 kills =
            qEnvironmentVariable("DRAWKEEP_CRASH_KILLS", QStringLiteral("200")).toLongLong();
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("%lld kills, seed %u", kills, seed);
        random_.seed(seed);
        // The moments a kill is timed to are well under the usual slack of a sleep.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        const QTemporaryDir work;
        const SharedReport shared(reportPath(work.path()), SharedReport::Open::Create);
        QVERIFY(shared.get());
        ChildReport& report = *shared.get();
        DataFolder folder;
        folder.sql(QStringLiteral(
            "INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", \"5Nos\", "
            "\"6Nos\", Bonus, ToolTips) VALUES (3, 0, 0, 100000, 500000, 10000000, "
            "90000000000, 100000000, 0)"));
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {anchorName, anchorBalls[0], anchorBalls[1], anchorBalls[2], anchorBalls[3],
                    anchorBalls[4], anchorBalls[5]});
        const AppFiles files = AppFiles::inFolder(folder.path());
        Tally tally;
        std::array<int, StepCount>& landed = tally.landed;
        for (qint64 k = 0; k < kills; ++k) {
            // A full round now and then times the handlers on the file as it has grown.
            if (k % 25 == 0) {
                checkAfter(folder, files, report, seed, work.path(), -1, random_.generate(), tally);
                if (QTest::currentTestFailed())
                    return;
            }
            // The handler the fewest kills have landed in so far.
            int target = FirstHandler + int(random_.bounded(quint32(HandlerCount)));
            for (int h = FirstHandler; h < StepCount; ++h) {
                if (landed[h] < landed[target])
                    target = h;
            }
            const int at = checkAfter(folder, files, report, seed, work.path(), target,
                                      random_.generate(), tally);
            if (QTest::currentTestFailed())
                return;
            ++landed[at];
        }
        QStringList where;
        for (int s = StartingUp; s < StepCount; ++s)
            where << QStringLiteral("%1 %2 (%3 mid-write)")
                         .arg(QLatin1String(stepNames[s]))
                         .arg(landed[s])
                         .arg(tally.midWrite[s]);
        const QStringList held = folder.query(QStringLiteral(
            "SELECT (SELECT count(*) FROM Draws), (SELECT count(*) FROM Lines), (SELECT count(*) "
            "FROM Winnings)"));
        qInfo("%lld kills, every file whole; landed in: %s; %d repairs cut short reported their "
              "~TEMP.TMP; draws, lines and winnings written: %s",
              kills, qPrintable(where.join(QStringLiteral(", "))), tally.tempLeft,
              qPrintable(held.value(0)));
        // Enough kills reach every handler: the fewest-landed handler is aimed at next.
        if (kills >= 4 * HandlerCount) {
            for (int h = FirstHandler; h < StepCount; ++h)
                QVERIFY2(landed[h] > 0, stepNames[h]);
        }
    }

private:
    // Runs a child from handler target and kills it at a random moment of that handler, or with
    // target -1 lets it run one full round timing each handler; then checks the file it left.
    // Returns the step the child was in when it died.
    int checkAfter(const DataFolder& folder, const AppFiles& files, ChildReport& report,
                   quint32 seed, const QString& work, int target, quint32 childSeed, Tally& tally) {
        const QStringList before = folder.query(holdings).value(0).split(u'|');
        report.step = StartingUp;
        // Up to a round of other handlers first, so the file grows as a user's does.
        report.firstHandler = target < 0
                                  ? FirstHandler
                                  : FirstHandler + (target - FirstHandler + HandlerCount -
                                                    int(random_.bounded(quint32(HandlerCount)))) %
                                                       HandlerCount;
        report.oneRound = target < 0;
        report.confirmedDraws = 0;
        report.confirmedLines = 0;
        report.confirmedThree = before.value(2).toLongLong();
        report.pendingThree = 0;
        report.error[0] = '\0';
        const QString when =
            QStringLiteral("seed %1, aimed at %2")
                .arg(seed)
                .arg(QLatin1String(target < 0 ? "a full round" : stepNames[target]));
        const pid_t child = spawnWriter(folder.path(), work, childSeed);
        if (child < 0) {
            QTest::qFail("the writer did not start", __FILE__, __LINE__);
            return StartingUp;
        }
        int status = 0;
        pid_t ended = 0;
        QElapsedTimer waited;
        waited.start();
        if (target < 0) {
            while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 60000)
                ::usleep(1000);
        } else {
            while (report.step != target && (ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
                   waited.elapsed() < 60000)
                ::usleep(100);
            if (ended == 0 && report.step == target && random_.bounded(2) == 0) {
                // A moment of the handler's run as the last round timed it, or just past its end.
                const qint64 nanos = qMax<qint64>(report.nanos[target], 1000000);
                sleepNanos(qint64(random_.bounded(1.2 * double(nanos))));
            } else if (ended == 0 && report.step == target) {
                // A moment of its write: the engine's journal stands from the first row changed
                // until the commit is done.
                const QByteArray journal = QFile::encodeName(files.DataPath) + "-journal";
                while (report.step == target && ::access(journal.constData(), F_OK) != 0 &&
                       waited.elapsed() < 60000)
                    ::sched_yield();
                // A small write commits within a millisecond.
                sleepNanos(random_.bounded(1000000));
            }
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ended = ::waitpid(child, &status, 0);
        }
        const int at = report.step;
        if (ended != child) {
            QTest::qFail(qPrintable(when + QStringLiteral(": the child was lost")), __FILE__,
                         __LINE__);
            return at;
        }
        const QString error = QString::fromUtf8(report.error);
        if (!error.isEmpty() || (target < 0) != (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
            (target >= 0 && at == StartingUp)) {
            QTest::qFail(
                qPrintable(QStringLiteral("%1: the child ended in %2, status %3 %4\n%5")
                               .arg(when, QLatin1String(stepNames[at]))
                               .arg(status)
                               .arg(error, QString::fromLocal8Bit(faults::bytesOf(logPath(work))))),
                __FILE__, __LINE__);
            return at;
        }
        checkFile(folder, files, report, before,
                  when + QStringLiteral(", died in ") + QLatin1String(stepNames[at]), at, tally);
        return at;
    }

    void checkFile(const DataFolder& folder, const AppFiles& files, const ChildReport& report,
                   const QStringList& before, const QString& when, int at, Tally& tally) {
        QVERIFY2(QFile::exists(files.DataPath), qPrintable(when + QStringLiteral(": no file")));
        const bool temp = QFile::exists(files.TempPath);
        // The engine's journal is there only while a write is under way: this kill cut one short.
        tally.midWrite[at] += QFile::exists(files.DataPath + QStringLiteral("-journal")) ? 1 : 0;
        RunningApp run(folder.path());
        QVERIFY2(run.start(), qPrintable(when));
        QVERIFY2(run.scripted.dialogs.boxes.isEmpty(), qPrintable(when));
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        const QStringList wrong = folder.query(rowFaults).value(0).split(u'|');
        QVERIFY2(wrong == QStringList({"0", "0"}),
                 qPrintable(QStringLiteral("%1: counts wrong %2, half-written rows %3")
                                .arg(when, wrong.value(0), wrong.value(1))));
        const QStringList drawn = folder.query(drawnNumbers);
        const qsizetype withoutWinnings =
            missingFrom(drawn, folder.query(anchorWinningsDraws, {anchorName}));
        const qsizetype withoutDraw = missingFrom(folder.query(winningsDraws), drawn);
        QVERIFY2(withoutWinnings == 0 && withoutDraw == 0,
                 qPrintable(QStringLiteral("%1: %2 draws without their winnings, %3 winnings rows "
                                           "without their draw")
                                .arg(when)
                                .arg(withoutWinnings)
                                .arg(withoutDraw)));
        const QStringList after = folder.query(holdings).value(0).split(u'|');
        // Every confirmed write is there, and the one under way is all there or not at all.
        const qint64 draws = after.value(0).toLongLong() - before.value(0).toLongLong();
        const qint64 lines = after.value(1).toLongLong() - before.value(1).toLongLong();
        const qint64 three = after.value(2).toLongLong();
        const auto confirmedOrUnderWay = [](qint64 stored, qint64 confirmed, qint64 underWay) {
            return stored == confirmed || stored == confirmed + underWay;
        };
        QVERIFY2(confirmedOrUnderWay(draws, report.confirmedDraws, report.pendingDraws),
                 qPrintable(QStringLiteral("%1: %2 draws added, %3 confirmed")
                                .arg(when)
                                .arg(draws)
                                .arg(report.confirmedDraws)));
        QVERIFY2(confirmedOrUnderWay(lines, report.confirmedLines, report.pendingLines),
                 qPrintable(QStringLiteral("%1: %2 lines added, %3 confirmed")
                                .arg(when)
                                .arg(lines)
                                .arg(report.confirmedLines)));
        QVERIFY2(three == report.confirmedThree ||
                     (at == UpdateOptions && three == report.pendingThree),
                 qPrintable(QStringLiteral("%1: 3Nos %2, %3 confirmed")
                                .arg(when)
                                .arg(three)
                                .arg(report.confirmedThree)));
        if (temp) {
            // A repair cut short: the next one says so and leaves the file where it was.
            run.scripted.dialogs.expectOk();
            run.main()->mnuRepair->trigger();
            QCOMPARE(run.scripted.dialogs.texts(),
                     QStringList{errorReportText(failures::staleTempFile(files.TempPath))});
            QVERIFY(QFile::exists(files.DataPath));
            QFile::remove(files.TempPath);
            ++tally.tempLeft;
        }
        QVERIFY(run.exit());
    }

    QRandomGenerator random_;
};

DRAWKEEP_TEST(KilledWriterTest)
DRAWKEEP_CHILD(KilledWriter, runWriter)
#include "KilledWriterTest.moc"
