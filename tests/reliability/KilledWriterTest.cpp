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

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Clicks a control of the main window when a user could.
void press(RunningApp& run, const QString& name) {
    auto* control = run.find<QWidget>(name);
    if (control->isVisible() && control->isEnabled())
        QTest::mouseClick(control, Qt::LeftButton);
}

// The child: the program on the folder, saving lines, draws and options and repairing, for ever.
[[noreturn]] void writeForever(const QString& folder, quint32 seed) {
    QRandomGenerator random(seed);
    RunningApp run(folder);
    run.scripted.dialogs.onBox = [&run](const ScriptedDialogs::Box& box) {
        if (box.buttons.size() == 2)
            run.scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
        else
            run.scripted.dialogs.expectOk();
    };
    if (!run.start())
        ::_exit(1);
    MainWindow* main = run.main();
    for (int round = 0;; ++round) {
        main->mnuSyndicate->trigger();
        for (int i = 0; i < 6; ++i)
            press(run, QStringLiteral("lblTicket_%1").arg(random.bounded(49)));
        run.find<QLineEdit>(QStringLiteral("txtName"))
            ->setText(QStringLiteral("Line %1").arg(round));
        press(run, QStringLiteral("cmdAddLine"));
        main->mnuDraws->trigger();
        press(run, QStringLiteral("cmdAddDraw"));
        if (main->drawsPage->cboDate->count() > 0) {
            main->drawsPage->cboDate->setCurrentIndex(0);
            for (int i = 0; i < 7; ++i)
                press(run, QStringLiteral("lblDrawnBall_%1").arg(random.bounded(49)));
            press(run, QStringLiteral("cmdSaveDraw"));
        }
        press(run, QStringLiteral("cmdCancelSave"));
        main->mnuMain->trigger();
        auto* amount = run.find<QLineEdit>(QStringLiteral("txtThreeNumberWin"));
        amount->setText(QStringLiteral("£%1.00").arg(random.bounded(100)));
        press(run, QStringLiteral("cmdOptionsUpdate"));
        if (round % 3 == 0)
            main->mnuRepair->trigger();
    }
}

} // namespace

// The program killed at random moments of its writing handlers leaves a whole file it starts on.
class KilledWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aKilledWriterLeavesAWholeFile() {
        const qint64 kills =
            qEnvironmentVariable("DRAWKEEP_CRASH_KILLS", QStringLiteral("200")).toLongLong();
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("%lld kills, seed %u", kills, seed);
        QRandomGenerator random(seed);
        DataFolder folder;
        folder.sql(QStringLiteral(
            "INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", \"5Nos\", "
            "\"6Nos\", Bonus, ToolTips) VALUES (3, 0, 0, 100000, 500000, 10000000, "
            "90000000000, 100000000, 0)"));
        const AppFiles files = AppFiles::inFolder(folder.path());
        int tempLeft = 0;
        const auto writtenSoFar = [&] {
            return folder
                .query(QStringLiteral(
                    "SELECT (SELECT count(*) FROM Lines), (SELECT count(*) FROM Draws)"))
                .value(0);
        };
        // On a slow machine (a sanitizer build on two cores) the first kills may all land in the
        // start-up: until the handlers have written something, the kills come later each time,
        // and stay that late after.
        qint64 lateBy = 0;
        bool nothingYet = true;
        for (qint64 k = 0; k < kills || (nothingYet && k < 5 * kills); ++k) {
            if (nothingYet)
                lateBy = qMin<qint64>(lateBy + 20000, 2000000);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0)
                writeForever(folder.path(), random.generate());
            ::usleep(useconds_t(150000 + random.bounded(400000) + lateBy));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const QString when = QStringLiteral("kill %1, seed %2").arg(k).arg(seed);
            QVERIFY2(WIFSIGNALED(status), qPrintable(when + QStringLiteral(": the child ended")));
            QVERIFY2(QFile::exists(files.DataPath), qPrintable(when + QStringLiteral(": no file")));
            checkStartsOnIt(folder, files, when, tempLeft);
            if (QTest::currentTestFailed())
                return;
            nothingYet = nothingYet && writtenSoFar() == QStringLiteral("0|0");
        }
        const QString written = writtenSoFar();
        qInfo("%lld kills, every file whole; %d repairs cut short reported their ~TEMP.TMP; "
              "lines and draws written: %s",
              kills, tempLeft, qPrintable(written));
        QVERIFY(written != QStringLiteral("0|0"));
    }

private:
    void checkStartsOnIt(const DataFolder& folder, const AppFiles& files, const QString& when,
                         int& tempLeft) {
        const bool temp = QFile::exists(files.TempPath);
        RunningApp run(folder.path());
        QVERIFY2(run.start(), qPrintable(when));
        QVERIFY2(run.scripted.dialogs.boxes.isEmpty(), qPrintable(when));
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        const QString sums =
            folder
                .query(QStringLiteral(
                    "SELECT (SELECT total(Occurences) FROM DrawGraph) = 6 * (SELECT count(*) FROM "
                    "Draws), (SELECT total(Occurences) FROM BonusGraph) = (SELECT count(*) FROM "
                    "Draws), (SELECT count(*) FROM Lines WHERE Name IS NULL OR Ball1 IS NULL OR "
                    "Ball6 IS NULL), (SELECT count(*) FROM Options WHERE \"1Nos\" IS NULL OR "
                    "Bonus IS NULL)"))
                .value(0);
        QVERIFY2(sums == QStringLiteral("1|1|0|0"), qPrintable(when + QStringLiteral(": ") + sums));
        if (temp) {
            // A repair cut short: the next one says so and leaves the file where it was.
            run.scripted.dialogs.expectOk();
            run.main()->mnuRepair->trigger();
            QCOMPARE(run.scripted.dialogs.texts(),
                     QStringList{errorReportText(failures::staleTempFile(files.TempPath))});
            QVERIFY(QFile::exists(files.DataPath));
            QFile::remove(files.TempPath);
            ++tempLeft;
        }
        QVERIFY(run.exit());
    }
};

DRAWKEEP_TEST(KilledWriterTest)
#include "KilledWriterTest.moc"
