#include "draws/DrawsPage.h"
#include "pagebase/AppContext.h"
#include "pagebase/CommittingDialogs.h"
#include "store/Database.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/ScriptedServices.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"
#include "widgets/ClickableLabel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Lines = 1500;
constexpr int CrashedExit = 42;
constexpr int ProgressStep = 50;

enum class Handler { Save, Modify };
enum class Death { None, InsideTheEngine, Killed };

// A syndicate whose every line wins against both the draw saved and the draw modified, and the
// draw of 5 June with its winnings already computed.
void fillFolder(const DataFolder& folder) {
    folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", "
                              "\"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (3, 10000, 20000, "
                              "100000, 1000000, 10000000, 90000000000, 100000000, -1)"));
    folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                              "Ball6, Bonus) VALUES ('1999-06-05', 4, 9, 17, 27, 38, 45, 7)"));
    folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 1 WHERE Number IN "
                              "(4, 9, 17, 27, 38, 45)"));
    folder.sql(QStringLiteral("UPDATE BonusGraph SET Occurences = 1 WHERE Number = 7"));
    folder.sql(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                   "SELECT 'Line ' || i, 4, 9, 17, 23 + i % 4, 31 + i % 5, 40 + i % 9 FROM n"),
               {Lines});
    folder.sql(QStringLiteral(
        "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
        "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
        "Matches, Amount) SELECT '1999-06-05', 4, 9, 17, 27, 38, 45, 7, Ball1, Ball2, Ball3, "
        "Ball4, Ball5, Ball6, Name, ' 3', 100000 FROM Lines"));
}

// One line from the child, or empty once it is gone.
QByteArray readLine(int fd) {
    QByteArray line;
    char c = 0;
    pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, 60000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void writeLine(int fd, const QByteArray& line) {
    const QByteArray text = line + '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
}

struct Progress {
    qint64 steps = 0;
    qint64 dieAt = 0;
};

int countProgress(void* data) {
    auto* progress = static_cast<Progress*>(data);
    if (++progress->steps == progress->dieAt)
        ::_exit(CrashedExit);
    return 0;
}

// The child: the Draws page on the folder, a draw entered or loaded and changed, and the click
// on its button, dying as death says. It tells the parent when the click comes ("click") and,
// if it lives, what it cost ("done STEPS MICROSECONDS") or what went wrong.
[[noreturn]] void runChild(const QString& folder, int fd, Handler handler, Death death,
                           qint64 dieAt) {
    ScriptedServices scripted;
    CommittingDialogs dialogs(scripted.dialogs);
    Services services{dialogs,        scripted.printer,     scripted.help,
                      scripted.clock, scripted.random,      scripted.pointer,
                      scripted.files, scripted.printDialog, scripted.dates};
    AppContext context{services, AppFiles::inFolder(folder), {}, false};
    dialogs.attach(context.AppDatabase);
    context.AppDatabase.setChangeClock([&scripted] { return scripted.clock.now(); });
    context.AppDatabase.open(context.files.DataPath);
    DrawsPage page(context, [] { return DrawDays::Both; });
    page.show();
    page.enter();
    QPushButton* button = nullptr;
    if (handler == Handler::Save) {
        QTest::mouseClick(page.cmdAddDraw, Qt::LeftButton);
        page.cboDate->setCurrentIndex(0);
        for (int n : {30, 4, 17, 45, 9, 22, 11})
            QTest::mouseClick(page.lblDrawnBall[n - 1], Qt::LeftButton);
        // 9 June is after today: the save asks first.
        scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
        scripted.dialogs.expectOk();
        button = page.cmdSaveDraw;
    } else {
        QTest::mouseDClick(page.lstDraws->viewport(), Qt::LeftButton, {},
                           rowRect(page.lstDraws, 0).center());
        QTest::mouseClick(page.lblBall[6], Qt::LeftButton);
        QTest::mouseClick(page.lblDrawnBall[7], Qt::LeftButton);
        scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
        scripted.dialogs.expectOk();
        button = page.cmdModifyDraw;
    }
    Progress progress{0, death == Death::InsideTheEngine ? dieAt : -1};
    sqlite3_progress_handler(context.AppDatabase.handle(), ProgressStep, countProgress, &progress);
    writeLine(fd, "click");
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    const qint64 took = clock.nsecsElapsed() / 1000;
    const QStringList texts = scripted.dialogs.texts();
    // Each handler asks first: the save about a day still to come, the modify to be sure.
    const bool told =
        texts.size() == 2 && (texts.last() == QStringLiteral("Draw Has Been Saved...") ||
                              texts.last() == QStringLiteral("Draw Updated..."));
    writeLine(fd, told ? QByteArray("done ") + QByteArray::number(progress.steps) + ' ' +
                             QByteArray::number(took)
                       : texts.join(u'/').toUtf8());
    ::_exit(0);
}

struct ChildRun {
    int status = 0;
    QList<QByteArray> said;
};

} // namespace

Q_DECLARE_METATYPE(Handler)

class SaveCrashTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A save or a modification killed at any instant leaves a sound file that holds either the
    // whole draw, with its counts and every winnings row, or nothing of it.
    void aCrashLeavesTheWholeDrawOrNone_data() {
        QTest::addColumn<Handler>("handler");
        QTest::newRow("save") << Handler::Save;
        QTest::newRow("modify") << Handler::Modify;
    }
    void aCrashLeavesTheWholeDrawOrNone() {
        QFETCH(Handler, handler);
        DataFolder folder;
        fillFolder(folder);
        const QByteArray pristine = faults::bytesOf(folder.dataPath());
        const QStringList before = faults::allRows(folder);

        const ChildRun whole = run(folder, handler, Death::None, 0);
        QCOMPARE(whole.status, 0);
        QCOMPARE(whole.said.size(), 2);
        QVERIFY2(whole.said.at(1).startsWith("done "), whole.said.at(1).constData());
        const QList<QByteArray> cost = whole.said.at(1).split(' ');
        const qint64 steps = cost.at(1).toLongLong();
        const qint64 micros = cost.at(2).toLongLong();
        const QStringList saved = faults::allRows(folder);
        QVERIFY(saved != before);
        QCOMPARE(saved.size() - before.size(), handler == Handler::Save ? Lines + 1 : 0);

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("%lld engine steps of %d, %lld us; seed %u", steps, ProgressStep, micros, seed);
        QRandomGenerator random(seed);
        int none = 0;
        int all = 0;
        const auto check = [&](const ChildRun& child, const QString& when) {
            QVERIFY2((WIFEXITED(child.status) && WEXITSTATUS(child.status) == CrashedExit) ||
                         (WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) ||
                         (WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0),
                     qPrintable(when));
            // The next start opens the file, which rolls back what a dead handler left.
            Database reopened;
            reopened.open(folder.dataPath());
            reopened.close();
            QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
            const QStringList rows = faults::allRows(folder);
            QVERIFY2(rows == before || rows == saved, qPrintable(when));
            ++(rows == before ? none : all);
            faults::writeBytes(folder.dataPath(), pristine);
            QFile::remove(folder.dataPath() + QStringLiteral("-journal"));
        };
        faults::writeBytes(folder.dataPath(), pristine);

        // Inside the engine, at moments spread over the whole click, commit included.
        for (int i = 0; i < 16; ++i) {
            const qint64 at = 1 + qint64(random.bounded(steps * (i + 1) / 16));
            check(run(folder, handler, Death::InsideTheEngine, at),
                  QStringLiteral("died at step %1").arg(at));
            if (QTest::currentTestFailed())
                return;
        }
        // Killed from outside at random moments of the click.
        for (int i = 0; i < 16; ++i) {
            const qint64 after = qint64(random.bounded(quint32(micros * 5 / 4 + 1)));
            check(run(folder, handler, Death::Killed, after),
                  QStringLiteral("killed after %1 us").arg(after));
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d times nothing, %d times the whole draw", none, all);
        QVERIFY(none > 0);
    }

private:
    // Forks a child that runs the handler; for Death::Killed it is killed after that many
    // microseconds of the click, for Death::InsideTheEngine it dies at that engine step.
    ChildRun run(const DataFolder& folder, Handler handler, Death death, qint64 moment) {
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            runChild(folder.path(), fds[1], handler, death, moment);
        }
        ::close(fds[1]);
        ChildRun result;
        const QByteArray first = readLine(fds[0]);
        result.said << first;
        if (death == Death::Killed && first == "click") {
            ::usleep(useconds_t(moment));
            ::kill(child, SIGKILL);
        }
        for (QByteArray line = readLine(fds[0]); !line.isEmpty(); line = readLine(fds[0]))
            result.said << line;
        ::close(fds[0]);
        ::waitpid(child, &result.status, 0);
        return result;
    }
};

DRAWKEEP_TEST(SaveCrashTest)
#include "SaveCrashTest.moc"
