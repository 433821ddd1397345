#include "reliability/KilledWriter.h"

#include "app/MainWindow.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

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
    // On a file with its indexes, and on an older one without them until a repair adds them.
    void aKilledWriterLeavesAWholeFile_data() {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("with the indexes") << true;
        QTest::newRow("an older file") << false;
    }
    void aKilledWriterLeavesAWholeFile() {
        QFETCH(bool, indexed);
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
        if (!indexed)
            folder.sql(QStringLiteral("DROP INDEX WinningsByDrawDate"));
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
        // A repair cut short: the next start removes its copy and says so, once.
        if (temp)
            run.scripted.dialogs.expectOk();
        QVERIFY2(run.start(), qPrintable(when));
        QCOMPARE(run.scripted.dialogs.texts(),
                 temp ? QStringList{QStringLiteral("A repair that was interrupted has been cleaned "
                                                   "up; your data file is whole.")}
                      : QStringList());
        QVERIFY2(!QFile::exists(files.TempPath), qPrintable(when));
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
            // And the next repair goes on.
            run.main()->mnuRepair->trigger();
            QCOMPARE(run.scripted.dialogs.boxes.size(), 1);
            QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
            ++tally.tempLeft;
        }
        QVERIFY(run.exit());
    }

    QRandomGenerator random_;
};

DRAWKEEP_TEST(KilledWriterTest)
#include "KilledWriterTest.moc"
