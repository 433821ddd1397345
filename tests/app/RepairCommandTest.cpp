/*
 * Runs the Repair command through its menu item, on a real data file in a folder made for each
 * test. Before triggering it, a test damages the file, makes it read-only, has another program
 * lock or write it, or sets repairStepHook to act at a chosen step; afterwards it checks the
 * messages, the temporary copy, the rows or bytes of the file, and whether the program has it open
 * again. Message boxes have to be announced with expectOk before the trigger. The crash test
 * instead exits the program and runs RepairAndCompact in a forked child, then starts the program
 * again on what is left.
 */
#include "app/RepairAndCompact.h"
#include "app/TabControl.h"
#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Salvage.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using faults::Fault;

// Qt needs these types declared before test data columns can hold them and QFETCH can read them
// back.
Q_DECLARE_METATYPE(faults::Fault)
Q_DECLARE_METATYPE(RepairStep)

namespace {

// Another program, in a process of its own, adds a line to the file named by
// DRAWKEEP_OTHER_DATA_FILE without waiting for a lock: 0 when it committed, 2 when the file was
// locked, 1 for anything else.
int addLineFromAnotherProcess() {
    // The file is opened without the create flag, so a missing data file is an error and no new
    // one is made. No busy handler is set, so a lock held by someone else is reported at once.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qgetenv("DRAWKEEP_OTHER_DATA_FILE").constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return 1;
    // The insert runs outside any transaction and so commits by itself: SQLITE_OK here means that
    // the line is in the file.
    const int rc =
        sqlite3_exec(db,
                     "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                     "VALUES ('Other process', 1, 2, 3, 4, 5, 6)",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc == SQLITE_OK)
        return 0;
    // The low byte of an SQLite result is its primary code. An extended code such as 517
    // (SQLITE_BUSY_SNAPSHOT) gives 517 & 0xff = 5, which is SQLITE_BUSY, and so is also answered
    // with 2.
    return (rc & 0xff) == SQLITE_BUSY ? 2 : 1;
}
// The name here must stay the same as the one runOtherProcess puts into DRAWKEEP_CHILD.
DRAWKEEP_CHILD(RepairRaceWriter, addLineFromAnotherProcess)

int runOtherProcess(const QString& dataPath) {
    // Starts this same test executable again, with the environment telling it to act as the
    // writer. The call blocks until the child ends, so when it is made from a step hook the
    // command stands still at that step meanwhile.
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DRAWKEEP_CHILD"), QStringLiteral("RepairRaceWriter"));
    environment.insert(QStringLiteral("DRAWKEEP_OTHER_DATA_FILE"), dataPath);
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {});
    // A child that does not start, or is not done in ten seconds, gives -1, which cannot be
    // mistaken for the writer's own 0, 1 or 2.
    if (!other.waitForFinished(10000))
        return -1;
    return other.exitCode();
}

// What every tab shows once entered: captions, texts, list rows, choices, chart end points.
QStringList everyTabShows(MainWindow* main) {
    QStringList shown;
    TabControl* tabs = main->SSTab1;
    // Tab 0 comes last so that a walk begun on it changes the tab at each step, which enters every
    // page, and ends where it began.
    for (int tab : {1, 2, 3, 4, 0}) {
        tabs->setCurrentIndex(tab);
        for (const QObject* o : tabs->widget(tab)->findChildren<QObject*>()) {
            // Each entry carries its tab and object name, so two lists that differ show where: a
            // label on tab 3 gives "3 name:text".
            const QString name = QString::number(tab) + u' ' + o->objectName() + u':';
            if (const auto* label = qobject_cast<const QLabel*>(o))
                shown << name + label->text();
            else if (const auto* edit = qobject_cast<const QLineEdit*>(o))
                shown << name + edit->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(o))
                shown << name + button->text() + (button->isChecked() ? u'*' : u' ');
            else if (const auto* combo = qobject_cast<const QComboBox*>(o))
                shown << name + combo->currentText() + u'/' + QString::number(combo->count());
            else if (const auto* list = qobject_cast<const ListBox*>(o)) {
                // A list adds one entry for each row, in the order shown, so a change of order
                // counts as a difference as well as a change of text.
                for (const QString& row : listedRows(list))
                    shown << name + row;
            } else if (o->property("Y2").isValid()) {
                // Chart lines are known by their Y2 property and not by their class; their four
                // end points are compared as text.
                for (const char* end : {"X1", "Y1", "X2", "Y2"})
                    shown << name + o->property(end).toString();
            }
        }
    }
    return shown;
}

// The data file in the program's folder opens, and holds rows.
void checkDataFileHolds(const DataFolder& folder, const QStringList& rows) {
    // The Database lives only inside the try block, so it is closed again before the checks below
    // read the file. A failed check returns from this function only: the calling test goes on,
    // though it is marked as failed.
    try {
        Database reopened;
        reopened.open(folder.dataPath());
    } catch (const Failure& failure) {
        QFAIL(qPrintable(failure.description()));
    }
    QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
    QCOMPARE(faults::allRows(folder), rows);
}

// Differs from the 0 with which the child ends when the command finishes or throws without
// reaching the chosen step, so the parent can tell that the crash took place where it was meant
// to.
constexpr int CrashedExit = 42;

} // namespace

class RepairCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        faults::fillWithRows(*folder);
        files = AppFiles::inFolder(folder->path());
        run = std::make_unique<RunningApp>(folder->path());
        QVERIFY(run->start());
        // Starting the program may change the pointer; clearing the record leaves only what the
        // command itself does.
        run->scripted.pointer.changes.clear();
    }
    void cleanup() {
        // A test that has already exited the program leaves no main window, and it must not be
        // exited twice.
        if (run->main())
            QVERIFY(run->exit());
        // The program goes before the folder, so that it no longer has the data file open when the
        // folder is removed.
        run.reset();
        folder.reset();
        checkNothingLeftBehind();
    }

    void healthyFileComesBackCompactedWithoutAWord() {
        // This walk ends on tab 0, so the tab remembered below is 0. It may also change the
        // pointer, which is why the record is cleared again before the command.
        const QStringList shownBefore = everyTabShows(run->main());
        const QStringList rows = faults::allRows(*folder);
        const qint64 size = QFileInfo(folder->dataPath()).size();
        const int tab = run->main()->SSTab1->currentIndex();
        run->scripted.pointer.changes.clear();

        run->main()->mnuRepair->trigger();

        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QCOMPARE(run->scripted.pointer.changes,
                 (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
        QCOMPARE(faults::allRows(*folder), rows);
        // The filled file has to hold space that compacting can free; if the test rows were ever
        // written without any, the size would stay the same and this would fail.
        QVERIFY2(QFileInfo(folder->dataPath()).size() < size,
                 qPrintable(QStringLiteral("%1 bytes, was %2")
                                .arg(QFileInfo(folder->dataPath()).size())
                                .arg(size)));
        QVERIFY(!QFileInfo::exists(files.TempPath));
        QCOMPARE(run->main()->SSTab1->currentIndex(), tab);
        QCOMPARE(everyTabShows(run->main()), shownBefore);
    }

    // A record set kept open across the command (the winnings amount edit keeps one between its
    // two clicks) was closed with the file; a new one works.
    void recordSetsOpenedBeforeFailAfterwards() {
        Database& db = run->app->context().AppDatabase;
        // The edit is begun before the command and finished after it, so the set is caught with a
        // change still pending.
        Recordset before = db.openRecordset(QStringLiteral("Winnings"));
        before.moveFirst();
        before.edit();

        run->main()->mnuRepair->trigger();
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());

        try {
            before.setValue(QStringLiteral("Amount"), QStringLiteral("£5.00"));
            before.update();
            QFAIL("the record set outlived its file");
        } catch (const Failure& failure) {
            // The error may come from setValue or from update; either way it must be the one for a
            // closed file, not a write into the new file.
            QCOMPARE(failure.number(), failures::NotOpen);
        }
        Recordset after = db.openRecordset(QStringLiteral("Winnings"));
        after.moveFirst();
        // The pending £5.00 never reached the file: the first winnings row still has its £10.
        QCOMPARE(after.money(QStringLiteral("Amount")), *Money::fromWhole(10));
    }

    void programExitsNormallyAfterTheCommand() {
        // The second run also shows that the first left no temporary copy behind, since one lying
        // there would stop it with a message.
        run->main()->mnuRepair->trigger();
        run->main()->mnuRepair->trigger();
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QVERIFY(run->exit());
        QVERIFY(run->ended);
        QVERIFY(!QFileInfo::exists(files.TempPath));
    }

    void fileItCannotMendIsReportedAndKept_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("opensAgain");
        // The copy made before the command cannot be made of a file the engine cannot read.
        // A file the engine can read in part is salvaged (aFileTheEngineCannotMendIsSalvaged).
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("not a database")
            << Fault::NotADatabase << failures::NotDataFile << false << true;
        // SQLite takes a file of no bytes for an empty database. So the copy beforehand succeeds
        // and the file can be opened again, although the command refuses it as no data file.
        QTest::newRow("empty") << Fault::Empty << failures::NotDataFile << true << false;
        QTest::newRow("gone") << Fault::Missing << failures::FileNotFound << false << false;
    }
    void fileItCannotMendIsReportedAndKept() {
        QFETCH(Fault, fault);
        QFETCH(int, number);
        QFETCH(bool, opensAgain);
        QFETCH(bool, copyFails);
        // A check that fails inside apply does not end this test, so it is asked for here;
        // otherwise the command would run on a file without the intended fault.
        faults::apply(fault, *folder);
        if (QTest::currentTestFailed())
            return;
        const QByteArray before = faults::bytesOf(files.DataPath);

        // Where the copy beforehand fails, its message comes first and the command goes on to a
        // second one with the real reason; both must be announced.
        run->scripted.dialogs.expectOk(copyFails ? 2 : 1);
        run->main()->mnuRepair->trigger();

        QCOMPARE(run->scripted.dialogs.boxes.size(), copyFails ? 2 : 1);
        // An error text starts with a space, its number and a space. The space after the number
        // keeps a number from matching a longer one that begins with the same digits.
        if (copyFails)
            QVERIFY(run->scripted.dialogs.boxes.first().text.startsWith(
                QStringLiteral(" %1 ").arg(failures::BackupFailed)));
        const ScriptedDialogs::Box box = run->scripted.dialogs.boxes.last();
        QVERIFY(box.isError);
        QVERIFY2(box.text.startsWith(QStringLiteral(" %1 ").arg(number)), qPrintable(box.text));
        QVERIFY2(box.text.contains(files.DataPath), qPrintable(box.text));
        QCOMPARE(run->scripted.pointer.changes.last(), QStringLiteral("normal"));
        QCOMPARE(faults::bytesOf(files.DataPath), before);
        // The command must not make a new, empty data file in place of one that is gone.
        QCOMPARE(QFileInfo::exists(files.DataPath), fault != Fault::Missing);
        QVERIFY(!QFileInfo::exists(files.TempPath));
        // Opened again where the engine can still open it, so the tabs go on showing what they can.
        QCOMPARE(run->app->context().AppDatabase.isOpen(), opensAgain);
        QVERIFY(run->exit());
    }

    // A file the engine cannot mend: kept under a name of its own, every row that can still be
    // read saved into a new data file under the old name, the counts recounted, and what was kept
    // told. The copy before the command is made where the engine can still read the file.
    void aFileTheEngineCannotMendIsSalvaged_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("bytes overwritten in a page") << Fault::DamagedPage << false;
        QTest::newRow("cut short") << Fault::Truncated << true;
    }
    void aFileTheEngineCannotMendIsSalvaged() {
        QFETCH(Fault, fault);
        QFETCH(bool, copyFails);
        // Read while the file is still sound, to be compared with what the salvage saves.
        const QStringList draws = folder->query(QStringLiteral("SELECT * FROM Draws"));
        faults::apply(fault, *folder);
        if (QTest::currentTestFailed())
            return;
        const QByteArray before = faults::bytesOf(files.DataPath);
        run->scripted.dialogs.expectOk(copyFails ? 2 : 1);
        run->main()->mnuRepair->trigger();
        QCOMPARE(run->scripted.dialogs.boxes.size(), copyFails ? 2 : 1);
        const ScriptedDialogs::Box box = run->scripted.dialogs.boxes.last();
        QVERIFY(!box.isError);
        QVERIFY2(box.text.startsWith(QStringLiteral("Repaired: ")), qPrintable(box.text));
        const QStringList kept =
            QDir(folder->path()).entryList({QStringLiteral("DRAWKEEP.DAMAGED-*.DAT")});
        // A second file of this name would mean that the damaged file was kept twice.
        QCOMPARE(kept.size(), 1);
        const QString keptPath = QDir(folder->path()).filePath(kept.first());
        // The date in the name comes from the scripted clock, not from the machine's, so the test
        // does not depend on the day it is run. What follows the date is left open.
        QVERIFY(kept.first().startsWith(
            QStringLiteral("DRAWKEEP.DAMAGED-%1-")
                .arg(run->scripted.clock.date.toString(QStringLiteral("yyyyMMdd")))));
        QVERIFY2(
            box.text.endsWith(QStringLiteral(" The damaged file was kept as %1.").arg(keptPath)),
            qPrintable(box.text));
        // The file is set aside byte for byte as it was, so nothing the salvage could not read is
        // lost with it.
        QCOMPARE(faults::bytesOf(keptPath), before);
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        QCOMPARE(run->scripted.pointer.changes.last(), QStringLiteral("normal"));
        // The counts agree with the draws saved; the draws a damaged page of lines did not hold
        // are all there.
        const QStringList saved = folder->query(QStringLiteral("SELECT * FROM Draws"));
        // Only the damaged page is known to lie outside the draws. A file cut short may have lost
        // some, so there the counts are checked against the draws that were saved.
        if (fault == Fault::DamagedPage)
            QCOMPARE(saved, draws);
        // There is one row for each of the 49 numbers, and each draw adds six to the sum, the
        // bonus ball not being counted. With 100 draws saved the answer would be "49|600".
        QCOMPARE(folder->query(QStringLiteral("SELECT count(*), sum(Occurences) FROM DrawGraph")),
                 QStringList{QStringLiteral("49|%1").arg(6 * saved.size())});
        QVERIFY(run->app->context().AppDatabase.isOpen());
        // Entering these pages makes them read the new file; the number of boxes staying the same
        // shows that neither had anything to report.
        run->main()->mnuWinnings->trigger();
        run->main()->mnuSyndicate->trigger();
        QCOMPARE(run->scripted.dialogs.boxes.size(), copyFails ? 2 : 1);
        QVERIFY(run->exit());
    }

    void theSalvageReportSaysWhatWasKept() {
        SalvageOutcome outcome;
        // Each entry gives a table, the rows saved and the rows lost. For the winnings 29876 + 124
        // makes the 30,000 in the text; a table with nothing lost is given as a plain count, and
        // Options is not mentioned.
        outcome.tables = {{QStringLiteral("Draws"), 5000, 0},
                          {QStringLiteral("Lines"), 12, 0},
                          {QStringLiteral("Winnings"), 29876, 124},
                          {QStringLiteral("Options"), 1, 0}};
        outcome.damagedPath = QStringLiteral("/data/DRAWKEEP.DAMAGED-20261221-023015.DAT");
        QCOMPARE(salvageReport(outcome),
                 QStringLiteral("Repaired: 5,000 draws, 12 lines and 29,876 of 30,000 winnings "
                                "rows were saved; 124 winnings rows could not be read. The "
                                "damaged file was kept as "
                                "/data/DRAWKEEP.DAMAGED-20261221-023015.DAT."));
        // Covers the small numbers: 1 saved and 1 lost gives "1 of 2 draws" and the singular "1
        // draw". Lines, absent from the list, is still told as 0 lines. The path is the one set
        // above.
        outcome.tables = {{QStringLiteral("Draws"), 1, 1}, {QStringLiteral("Winnings"), 0, 0}};
        QCOMPARE(salvageReport(outcome),
                 QStringLiteral("Repaired: 1 of 2 draws, 0 lines and 0 winnings rows were saved; "
                                "1 draw could not be read. The damaged file was kept as "
                                "/data/DRAWKEEP.DAMAGED-20261221-023015.DAT."));
    }

    void fileInUseIsReportedAndKept() {
        const QStringList rows = faults::allRows(*folder);
        const QByteArray before = faults::bytesOf(files.DataPath);
        {
            // The other program's unfinished write lasts until the end of this block, so the
            // command meets a locked file throughout.
            const faults::OtherProgram other(files.DataPath,
                                             faults::OtherProgram::Activity::Writing);
            QVERIFY(other.held());
            run->scripted.dialogs.expectOk();
            run->main()->mnuRepair->trigger();
            QCOMPARE(run->scripted.dialogs.texts(),
                     QStringList{errorReportText(failures::dataFileInUse(files.DataPath))});
            QCOMPARE(faults::bytesOf(files.DataPath), before);
            QVERIFY(!QFileInfo::exists(files.TempPath));
        }
        // The file is open again: once the other program is done, the program goes on with it.
        Recordset lines = run->app->context().AppDatabase.openRecordset(QStringLiteral("Lines"));
        // Reading the last line through the program's own database shows that the refused command
        // opened the file again.
        lines.moveLast();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Line 600"));
        run->main()->mnuRepair->trigger();
        // No box is announced for this second run: the one counted is still the earlier refusal.
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QCOMPARE(faults::allRows(*folder), rows);
        QVERIFY(run->exit());
    }

    void readOnlyIsReportedAndKept_data() {
        QTest::addColumn<bool>("wholeFolder");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");
        // The command fails at a different place in each case. A read-only data file is itself
        // named in the error; in a read-only folder it is the temporary copy that cannot be made,
        // so that is the file named.
        QTest::newRow("data file") << false << failures::ReadOnly << "DRAWKEEP.DAT";
        QTest::newRow("program's folder") << true << failures::FileAccess << "~TEMP.TMP";
    }
    void readOnlyIsReportedAndKept() {
        QFETCH(bool, wholeFolder);
        QFETCH(int, number);
        QFETCH(QString, named);
        const QByteArray before = faults::bytesOf(files.DataPath);
        const faults::ReadOnlyPath readOnly(wholeFolder ? folder->path() : files.DataPath);
        // Permissions do not bind every user, root for one. Where the path can still be written,
        // the case cannot be set up and is skipped.
        if (!readOnly.made())
            QSKIP("this machine lets the test write anywhere");
        run->scripted.dialogs.expectOk();
        run->main()->mnuRepair->trigger();
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        const QString text = run->scripted.dialogs.boxes.first().text;
        QVERIFY2(text.startsWith(QStringLiteral(" %1 ").arg(number)), qPrintable(text));
        QVERIFY2(text.contains(named), qPrintable(text));
        QCOMPARE(faults::bytesOf(files.DataPath), before);
        QVERIFY(!QFileInfo::exists(files.TempPath));
        QVERIFY(run->app->context().AppDatabase.isOpen());
        QVERIFY(run->exit());
    }

    // Another program has the file open all through the command (without waiting for locks, and
    // without waiting for the disk either) and commits a line after one of its steps: the line is
    // kept, the file stays sound, and the other program goes on writing to the file the program
    // uses. While the copy is being written back, the file is locked and the other is refused.
    void anotherProgramsCommitsDuringTheCommandAreKept_data() {
        QTest::addColumn<RepairStep>("step");
        QTest::addColumn<bool>("refused");
        QTest::newRow("closed") << RepairStep::Closed << false;
        QTest::newRow("repaired") << RepairStep::Repaired << false;
        // A commit at this step comes after the copy was made and is not in it, so the line
        // survives only if the command notices and makes the copy again.
        QTest::newRow("compacted") << RepairStep::Compacted << false;
        QTest::newRow("copying back") << RepairStep::CopyingBack << true;
        QTest::newRow("replaced") << RepairStep::Replaced << false;
        QTest::newRow("reopened") << RepairStep::Reopened << false;
    }
    void anotherProgramsCommitsDuringTheCommandAreKept() {
        QFETCH(RepairStep, step);
        QFETCH(bool, refused);
        const QStringList rows = faults::allRows(*folder);
        // An idle program has the file open but holds no lock, so the command is free to run, and
        // the connection is still there to be used by the hook and after the command.
        const faults::OtherProgram other(files.DataPath, faults::OtherProgram::Activity::Idle);
        QVERIFY(other.held());
        QCOMPARE(other.run("PRAGMA synchronous = OFF"), SQLITE_OK);
        // No SQLite result is negative, so -1 means that nothing has been tried yet. The hook
        // therefore inserts once, even when the command goes back and reaches the same step again.
        int committed = -1;
        run->main()->repairStepHook = [&](RepairStep done) {
            if (done == step && committed < 0)
                committed = other.run("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                                      "Ball5, Ball6) VALUES ('Other', 1, 2, 3, 4, 5, 6)");
        };

        run->main()->mnuRepair->trigger();
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QCOMPARE(committed, refused ? SQLITE_BUSY : SQLITE_OK);
        QVERIFY(!QFileInfo::exists(files.TempPath));
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        const QStringList after = faults::allRows(*folder);
        for (const QString& row : rows)
            QVERIFY2(after.contains(row), qPrintable(row));
        // Together with the loop above this shows that no row was lost or doubled: one more than
        // before, or none more where the other program was refused.
        QCOMPARE(after.size(), rows.size() + (refused ? 0 : 1));

        // This connection was opened before the command. Had the command put a new file in place
        // of the old one, the line would go into the old file and the program would not find it
        // below.
        QCOMPARE(other.run("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                           "VALUES ('Other again', 1, 2, 3, 4, 5, 6)"),
                 SQLITE_OK);
        Recordset lines = run->app->context().AppDatabase.openRecordset(QStringLiteral("Lines"));
        lines.moveLast();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Other again"));
        // Both sides count the same table through their own connections, so they must be using one
        // and the same file.
        QCOMPARE(other.value("SELECT count(*) FROM Lines"), QString::number(lines.recordCount()));
        QVERIFY(run->exit());
    }

    // Another program in a process of its own commits at a step of the command: before the copy
    // is written back its commit is kept (the copy is made again), and once the command holds the
    // file it is refused; what the other program was told it committed is never undone.
    void anotherProcesssCommitIsNeverUndone_data() {
        QTest::addColumn<RepairStep>("step");
        QTest::newRow("compacted") << RepairStep::Compacted;
        QTest::newRow("copying back") << RepairStep::CopyingBack;
        QTest::newRow("replaced") << RepairStep::Replaced;
    }
    void anotherProcesssCommitIsNeverUndone() {
        QFETCH(RepairStep, step);
        const QStringList rows = faults::allRows(*folder);
        int other = -1;
        // The writer runs in a process of its own because on Unix SQLite's file locks belong to a
        // process; here the command's lock is met as a separate program would meet it.
        run->main()->repairStepHook = [&](RepairStep done) {
            if (done == step && other < 0)
                other = runOtherProcess(files.DataPath);
        };
        run->main()->mnuRepair->trigger();
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        // 0 is a commit and 2 a refusal. Any other value means that the writer itself failed or
        // did not end in time, and the checks below would say nothing.
        QVERIFY2(other == 0 || other == 2, qPrintable(QString::number(other)));
        QCOMPARE(other, step == RepairStep::CopyingBack ? 2 : 0);
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        // The writer's answer and the file must agree: a line it was told it had committed is
        // there once, and a refused one is not there at all.
        QCOMPARE(folder->query(
                     QStringLiteral("SELECT count(*) FROM Lines WHERE Name = 'Other process'")),
                 QStringList{other == 0 ? QStringLiteral("1") : QStringLiteral("0")});
        QCOMPARE(faults::allRows(*folder).size(), rows.size() + (other == 0 ? 1 : 0));
        QVERIFY(run->exit());
    }

    // Another program that commits each time the copy has been made: the command gives up with
    // the in-use message, and every one of those commits is kept.
    void aCommitAfterEveryCopyFailsTheCommandAndIsKept() {
        const QStringList rows = faults::allRows(*folder);
        int commits = 0;
        // Unlike the hooks above, this one commits each time the step is reached, so every new
        // copy is out of date again as soon as it is made.
        run->main()->repairStepHook = [&](RepairStep done) {
            if (done == RepairStep::Compacted && runOtherProcess(files.DataPath) == 0)
                ++commits;
        };
        run->scripted.dialogs.expectOk();
        run->main()->mnuRepair->trigger();
        QCOMPARE(run->scripted.dialogs.texts(),
                 QStringList{errorReportText(failures::dataFileInUse(files.DataPath))});
        // How often the command tries before giving up is left open; it is enough that it was
        // disturbed at least once and that the file holds exactly as many lines as were committed.
        QVERIFY(commits >= 1);
        QCOMPARE(folder->query(
                     QStringLiteral("SELECT count(*) FROM Lines WHERE Name = 'Other process'")),
                 QStringList{QString::number(commits)});
        QCOMPARE(faults::allRows(*folder).size(), rows.size() + commits);
        QVERIFY(!QFileInfo::exists(files.TempPath));
        QVERIFY(run->app->context().AppDatabase.isOpen());
        QVERIFY(run->exit());
    }

    // Another program's write is under way when the copy is done, and commits while the command
    // waits for the file: the copy, older than that commit, is made again.
    void aWriteUnderWayWhenTheCopyIsDoneIsKept() {
        const QStringList rows = faults::allRows(*folder);
        std::unique_ptr<faults::BriefWriter> other;
        // The writer is started only at the first copy. The second copy is then left undisturbed
        // and the command can finish.
        run->main()->repairStepHook = [&](RepairStep done) {
            if (done == RepairStep::Compacted && !other)
                other = std::make_unique<faults::BriefWriter>(
                    files.DataPath,
                    QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                   "Ball6) VALUES ('Other', 1, 2, 3, 4, 5, 6)"),
                    300);
        };
        run->main()->mnuRepair->trigger();
        // Makes sure that the case took place: the writer had the file when the hook returned, and
        // its line was committed before the command ended.
        QVERIFY(other && other->held() && other->committed());
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        QCOMPARE(folder->query(QStringLiteral("SELECT count(*) FROM Lines WHERE Name = 'Other'")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(faults::allRows(*folder).size(), rows.size() + 1);
    }

    // The copy left by an earlier run may be the only one: it stops the command and stays.
    void earlierCopyStopsTheCommandAndStays() {
        const QByteArray before = faults::bytesOf(files.DataPath);
        // The text is not a database, so any attempt to use, repair or overwrite the earlier copy
        // would show in the bytes compared below.
        faults::writeBytes(files.TempPath, "an earlier run's copy");
        run->scripted.dialogs.expectOk();
        run->main()->mnuRepair->trigger();
        QCOMPARE(run->scripted.dialogs.texts(),
                 QStringList{errorReportText(failures::staleTempFile(files.TempPath))});
        QCOMPARE(faults::bytesOf(files.TempPath), QByteArray("an earlier run's copy"));
        QCOMPARE(faults::bytesOf(files.DataPath), before);
        QVERIFY(run->app->context().AppDatabase.isOpen());
        QVERIFY(run->exit());
        // Leaving the program must not clear the copy away either.
        QVERIFY(QFileInfo::exists(files.TempPath));
    }

    void failureAfterAnyStepLeavesTheDataFileOpen_data() {
        QTest::addColumn<RepairStep>("step");
        QTest::newRow("closed") << RepairStep::Closed;
        QTest::newRow("repaired") << RepairStep::Repaired;
        QTest::newRow("compacted") << RepairStep::Compacted;
        QTest::newRow("copying back") << RepairStep::CopyingBack;
        QTest::newRow("replaced") << RepairStep::Replaced;
        QTest::newRow("reopened") << RepairStep::Reopened;
    }
    void failureAfterAnyStepLeavesTheDataFileOpen() {
        QFETCH(RepairStep, step);
        const QStringList rows = faults::allRows(*folder);
        const Failure injected = failures::internal(QStringLiteral("the disk was pulled out"));
        // The failure is thrown out of the hook into the command, as if the step just done had
        // failed, and must come out unchanged as the one message shown.
        run->main()->repairStepHook = [&](RepairStep done) {
            if (done == step)
                throw injected;
        };
        run->scripted.dialogs.expectOk();
        run->main()->mnuRepair->trigger();
        QCOMPARE(run->scripted.dialogs.texts(), QStringList{errorReportText(injected)});
        QCOMPARE(run->scripted.pointer.changes.last(), QStringLiteral("normal"));
        QVERIFY(!QFileInfo::exists(files.TempPath));
        // Holds for the steps after the file was replaced as well, since repairing and compacting
        // change how the rows are stored and not the rows themselves.
        QCOMPARE(faults::allRows(*folder), rows);
        Recordset lines = run->app->context().AppDatabase.openRecordset(QStringLiteral("Lines"));
        lines.moveLast();
        QCOMPARE(lines.text(QStringLiteral("Name")), QStringLiteral("Line 600"));
        QVERIFY(run->exit());
    }

    // The command run by a child process that dies after the step, as a crash or a power cut
    // would end it; in mid-copy the copy is left half written. A file larger than the engine's
    // cache has part of the copy written into it when the child dies in copying back.
    void crashAtAnyStepLeavesAWholeDataFile_data() {
        QTest::addColumn<RepairStep>("step");
        QTest::addColumn<bool>("midCopy");
        QTest::addColumn<int>("moreLines");
        QTest::newRow("closed") << RepairStep::Closed << false << 0;
        QTest::newRow("repaired") << RepairStep::Repaired << false << 0;
        // Uses the same step as "compacted"; the child cuts the finished copy to half its length
        // before it dies, which leaves what an interrupted copy would.
        QTest::newRow("in mid-copy") << RepairStep::Compacted << true << 0;
        QTest::newRow("compacted") << RepairStep::Compacted << false << 0;
        QTest::newRow("copying back") << RepairStep::CopyingBack << false << 0;
        // With this many more lines the copy no longer fits in the cache, so SQLite has to write
        // pages into the data file before the commit, with the journal holding what they replace.
        QTest::newRow("copying back past the cache") << RepairStep::CopyingBack << false << 300000;
        QTest::newRow("replaced") << RepairStep::Replaced << false << 0;
        QTest::newRow("reopened") << RepairStep::Reopened << false << 0;
    }
    void crashAtAnyStepLeavesAWholeDataFile() {
        QFETCH(RepairStep, step);
        QFETCH(bool, midCopy);
        QFETCH(int, moreLines);
        // The program must be closed before the fork: an SQLite connection may not be carried into
        // a child process, and the child has to be the only one using the file.
        QVERIFY(run->exit());
        // The number is bound twice. The recursion gives the row 1 even for a limit of 0, and the
        // last condition drops it: 0 adds no lines, 300000 adds exactly that many.
        folder->sql(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                "SELECT 'More ' || i, 1, 2, 3, 4, 5, 6 FROM n WHERE ? > 0"),
            {moreLines, moreLines});
        const QStringList rows = faults::allRows(*folder);
        const QByteArray before = faults::bytesOf(files.DataPath);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child never returns into the test framework. It leaves by _exit, which runs no
        // destructors, so open files, the temporary copy and the journal stay as a sudden end
        // would leave them.
        if (child == 0) {
            ScriptedServices scripted;
            AppContext context{scripted.services(), files, {}, false};
            try {
                context.AppDatabase.open(files.DataPath);
                // An exception from the command is swallowed, and the child then ends with 0,
                // which the parent takes as a failure of the test.
                RepairAndCompact(context, [&](RepairStep done) {
                    if (done != step)
                        return;
                    if (midCopy)
                        ::truncate(QFile::encodeName(files.TempPath).constData(),
                                   QFileInfo(files.TempPath).size() / 2);
                    ::_exit(CrashedExit);
                });
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), CrashedExit);
        // Proves that the child died with the file partly overwritten: its bytes have changed, and
        // the journal needed to put them back lies beside it.
        if (moreLines > 0) {
            QVERIFY(faults::bytesOf(files.DataPath) != before);
            QVERIFY(QFileInfo::exists(files.DataPath + QStringLiteral("-journal")));
        }

        // Opening the file is what makes SQLite play back a journal left by the crash, so here the
        // old rows must be restored before they are compared.
        checkDataFileHolds(*folder, rows);
        // The next start finds it as well, and clears away the copy a crash left, saying so.
        const bool copyLeft = QFileInfo::exists(files.TempPath);
        // Whether a copy was left is noted before this start, which removes it; a crash at some
        // steps leaves none, and then no message may appear.
        RunningApp again(folder->path());
        if (copyLeft)
            again.scripted.dialogs.expectOk();
        QVERIFY(again.start());
        QCOMPARE(again.scripted.dialogs.texts(),
                 copyLeft ? QStringList{QStringLiteral("A repair that was interrupted has been "
                                                       "cleaned up; your data file is whole.")}
                          : QStringList());
        QVERIFY(!QFileInfo::exists(files.TempPath));
        // Checked a second time because the start that cleaned up must not have changed the data
        // file.
        checkDataFileHolds(*folder, rows);
        QVERIFY(again.exit());
    }

private:
    // Declared before run, so that if cleanup does not get as far as resetting them, the program
    // is still destroyed before its folder.
    std::unique_ptr<DataFolder> folder;
    AppFiles files;
    std::unique_ptr<RunningApp> run;
};

DRAWKEEP_TEST(RepairCommandTest)
#include "RepairCommandTest.moc"
