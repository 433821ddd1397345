#include "app/AutomaticBackups.h"
#include "app/BackupChooser.h"
#include "app/BackupsWindow.h"
#include "app/StartupWindow.h"
#include "app/TabControl.h"
#include "common/Failures.h"
#include "options/OptionsPage.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "store/BackupCopies.h"
#include "store/Database.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString makeNew = QStringLiteral("Make a new, empty data file");
const QString restoreOne = QStringLiteral("Restore from a backup...");
const QString goOn = QStringLiteral("Go on without a data file");

// Runs answer on the modal window of type T that the next call opens, from inside its own loop.
template <class T> void whenShown(const std::function<void(T*)>& answer) {
    QTimer::singleShot(0, [answer] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY2(window, "the window did not open");
        answer(window);
    });
}

QStringList copyNames(const QString& dataPath) {
    QStringList names;
    for (const QString& path : backupCopies(dataPath))
        names << QFileInfo(path).fileName();
    return names;
}

QString addLine(const DataFolder& folder, const QString& name) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, 1, 2, 3, 4, 5, 6)"),
               {name});
    return name;
}

} // namespace

// The copies the program makes on its own, the copy and the restore the user asks for, and the
// start without a data file.
class BackupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        faults::fillWithRows(*folder, 30);
        files = AppFiles::inFolder(folder->path());
    }
    void cleanup() {
        folder.reset();
        checkNothingLeftBehind();
    }

    // A copy at the first start of a day, of the file as it was found; none at the next start
    // that day; one again the next day.
    void aDailyCopyIsMadeAtTheFirstStartOfADay() {
        const QStringList rows = faults::allRows(*folder);
        {
            RunningApp run(folder->path());
            QVERIFY(run.start());
            // Made beside the start-up: the main window does not wait for it.
            finishDailyBackup();
            QVERIFY(run.scripted.dialogs.boxes.isEmpty());
            QCOMPARE(copyNames(files.DataPath).size(), 1);
            QVERIFY(copyNames(files.DataPath)
                        .first()
                        .startsWith(QStringLiteral("DRAWKEEP-1999-06-07-")));
            QVERIFY(run.exit());
        }
        const QString first = backupCopies(files.DataPath).first();
        QCOMPARE(faults::integrityOf(first), QStringLiteral("ok"));
        addLine(*folder, QStringLiteral("After the copy"));
        {
            RunningApp again(folder->path());
            QVERIFY(again.start());
            finishDailyBackup();
            QCOMPARE(copyNames(files.DataPath).size(), 1);
            QVERIFY(again.exit());
        }
        {
            RunningApp tomorrow(folder->path());
            tomorrow.scripted.clock.date = tomorrow.scripted.clock.date.addDays(1);
            QVERIFY(tomorrow.start());
            finishDailyBackup();
            QCOMPARE(copyNames(files.DataPath).size(), 2);
            QVERIFY(copyNames(files.DataPath)
                        .first()
                        .startsWith(QStringLiteral("DRAWKEEP-1999-06-08-")));
            QVERIFY(tomorrow.exit());
        }
    }

    // The Backups window says where the copies are and lists them; its switch, kept in the data
    // file, stops the daily copy.
    void theDailyCopyCanBeTurnedOff() {
        RunningApp run(folder->path());
        QVERIFY(run.start());
        finishDailyBackup();
        bool shown = false;
        whenShown<BackupsWindow>([&](BackupsWindow* window) {
            shown = window->lblBackupFolder->text().contains(
                        QDir::toNativeSeparators(backupFolderFor(files.DataPath))) &&
                    window->lstBackupCopies->count() == 1 && window->chkDailyBackup->isChecked();
            window->chkDailyBackup->click();
            window->cmdCloseBackups->click();
        });
        run.main()->mnuBackups->trigger();
        QVERIFY(shown);
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        QCOMPARE(folder->query(QStringLiteral("SELECT DailyCopies FROM BackupSettings")),
                 QStringList{QStringLiteral("0")});
        QVERIFY(run.exit());

        RunningApp tomorrow(folder->path());
        tomorrow.scripted.clock.date = tomorrow.scripted.clock.date.addDays(1);
        QVERIFY(tomorrow.start());
        finishDailyBackup();
        QCOMPARE(copyNames(files.DataPath).size(), 1);
        QVERIFY(tomorrow.exit());
    }

    // Repair And Compact, and a restore, are each preceded by a copy of the file as it was.
    void aCopyIsMadeBeforeTheRepair() {
        RunningApp run(folder->path());
        QVERIFY(run.start());
        addLine(*folder, QStringLiteral("Before the repair"));
        const QStringList rows = faults::allRows(*folder);
        run.main()->mnuRepair->trigger();
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        QCOMPARE(copyNames(files.DataPath).size(), 2);
        QCOMPARE(faults::integrityOf(backupCopies(files.DataPath).first()), QStringLiteral("ok"));
        QVERIFY(run.exit());
    }

    // A copy that cannot be made is told once, and neither the start nor the command stops.
    void aCopyThatFailsIsToldAndTheProgramGoesOn() {
        faults::writeBytes(backupFolderFor(files.DataPath), "a file where the folder would be");
        RunningApp run(folder->path());
        run.scripted.dialogs.expectOk();
        QVERIFY(run.start());
        // Told once the copy beside the start-up has failed.
        QVERIFY(QTest::qWaitFor([&] { return run.scripted.dialogs.boxes.size() == 1; }, 5000));
        QVERIFY(run.scripted.dialogs.boxes.first().text.startsWith(
            QStringLiteral(" %1 No backup copy could be made in '%2'")
                .arg(failures::BackupFailed)
                .arg(backupFolderFor(files.DataPath))));
        const QStringList rows = faults::allRows(*folder);
        run.scripted.dialogs.expectOk();
        run.main()->mnuRepair->trigger();
        QCOMPARE(run.scripted.dialogs.boxes.size(), 2);
        QVERIFY(run.scripted.dialogs.boxes.last().text.startsWith(
            QStringLiteral(" %1 ").arg(failures::BackupFailed)));
        QCOMPARE(faults::allRows(*folder).size(), rows.size());
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        QVERIFY(run.exit());
    }

    // Back Up...: a copy to a chosen file, checked, said so.
    void backUpWritesACheckedCopyToTheChosenFile() {
        RunningApp run(folder->path());
        QVERIFY(run.start());
        const QString chosen = folder->path() + QStringLiteral("/Chosen copy.DAT");
        run.scripted.files.answers.enqueue(chosen);
        run.scripted.dialogs.expectOk();
        run.main()->mnuBackup->trigger();
        QCOMPARE(run.scripted.dialogs.texts(),
                 QStringList{QStringLiteral("The Data File Has Been Backed Up To %1...")
                                 .arg(QDir::toNativeSeparators(chosen))});
        QCOMPARE(faults::integrityOf(chosen), QStringLiteral("ok"));
        Database copy;
        copy.openDataFile(chosen);
        copy.close();
        QVERIFY(run.exit());
    }

    // Restore...: the copy chosen from the list is written in; the file as it was is kept as a
    // copy first; the pages show the restored data.
    void restoreWritesTheChosenCopyIn() {
        RunningApp run(folder->path());
        QVERIFY(run.start());
        finishDailyBackup();
        const QStringList copied = faults::allRows(*folder);
        folder->sql(QStringLiteral("UPDATE Options SET \"3Nos\" = 990000"));
        addLine(*folder, QStringLiteral("After the copy"));
        const QStringList current = faults::allRows(*folder);
        QStringList listed;
        whenShown<BackupChooser>([&](BackupChooser* chooser) {
            for (int i = 0; i < chooser->lstBackupCopies->count(); ++i)
                listed << chooser->lstBackupCopies->item(i)->text();
            chooser->cmdRestoreCopy->click();
        });
        const QString daily = backupCopies(files.DataPath).first();
        run.scripted.dialogs.expectOk();
        run.main()->mnuRestore->trigger();
        QCOMPARE(listed, QStringList{QFileInfo(daily).fileName()});
        QCOMPARE(run.scripted.dialogs.texts(),
                 QStringList{QStringLiteral("The Data File Has Been Restored From %1...")
                                 .arg(QDir::toNativeSeparators(daily))});
        QCOMPARE(faults::allRows(*folder), copied);
        // The options shown are the restored file's.
        QCOMPARE(run.main()->optionsPage->txtThreeNumberWin->text(), QStringLiteral("£10.00"));
        // The file as it was, kept as the newest copy.
        const QString before = backupCopies(files.DataPath).first();
        QVERIFY(before != daily);
        QCOMPARE(faults::integrityOf(before), QStringLiteral("ok"));
        QVERIFY(run.exit());
    }

    // A chosen file that is no data file is refused, and nothing changes.
    void restoreRefusesAFileThatIsNoDataFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("Dear diary");
        QTest::newRow("empty") << QByteArray();
    }
    void restoreRefusesAFileThatIsNoDataFile() {
        QFETCH(QByteArray, content);
        RunningApp run(folder->path());
        QVERIFY(run.start());
        finishDailyBackup();
        const QString other = folder->path() + QStringLiteral("/other.DAT");
        faults::writeBytes(other, content);
        const QByteArray data = faults::bytesOf(files.DataPath);
        const QStringList copies = backupCopies(files.DataPath);
        run.scripted.files.answers.enqueue(other);
        whenShown<BackupChooser>([](BackupChooser* chooser) { chooser->cmdOtherFile->click(); });
        run.scripted.dialogs.expectOk();
        run.main()->mnuRestore->trigger();
        QCOMPARE(run.scripted.dialogs.boxes.size(), 1);
        QVERIFY2(run.scripted.dialogs.boxes.first().text.startsWith(
                     QStringLiteral(" %1 '%2' is not a Drawkeep data file")
                         .arg(failures::NotDataFile)
                         .arg(other)),
                 qPrintable(run.scripted.dialogs.boxes.first().text));
        QCOMPARE(faults::bytesOf(files.DataPath), data);
        QCOMPARE(backupCopies(files.DataPath), copies);
        QVERIFY(run.app->context().AppDatabase.isOpen());
        QVERIFY(run.exit());
    }

    // No data file at start: the report and the start-up box, then the choice. Going on without
    // one, every table operation says so in plain words.
    void withoutADataFileTheUserChooses_data() {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<QString>("choice");
        QTest::newRow("new file") << false << makeNew;
        QTest::newRow("go on") << false << QString();
        QTest::newRow("restore") << true << restoreOne;
    }
    void withoutADataFileTheUserChooses() {
        QFETCH(bool, copies);
        QFETCH(QString, choice);
        QStringList copiedRows;
        if (copies) {
            RunningApp first(folder->path());
            QVERIFY(first.start());
            QVERIFY(first.exit());
            copiedRows = faults::allRows(*folder);
        }
        QVERIFY(QFile::remove(files.DataPath));

        RunningApp run(folder->path());
        run.scripted.dialogs.expectOk();
        run.scripted.dialogs.expectChoice(choice);
        // Going on without one, the main window's load reports the options it cannot read.
        if (choice.isEmpty())
            run.scripted.dialogs.expectOk();
        if (choice == restoreOne)
            whenShown<BackupChooser>(
                [](BackupChooser* chooser) { chooser->cmdRestoreCopy->click(); });
        run.app->start();
        QVERIFY(run.app->startup() && run.app->startup()->isVisible());
        QTest::mouseClick(run.app->startup()->cmdOK, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return run.main() && run.main()->isActiveWindow(); }, 5000));
        QCOMPARE(run.scripted.dialogs.boxes.size(), choice.isEmpty() ? 3 : 2);
        QCOMPARE(run.scripted.dialogs.boxes.at(0).text,
                 errorReportText(failures::fileNotFound(files.DataPath)));
        const ScriptedDialogs::Box box = run.scripted.dialogs.boxes.at(1);
        QVERIFY(box.isChoice);
        QCOMPARE(box.buttons,
                 copies ? (QStringList{makeNew, restoreOne, goOn}) : (QStringList{makeNew, goOn}));
        if (choice.isEmpty()) {
            QVERIFY(!QFileInfo::exists(files.DataPath));
            run.scripted.dialogs.expectOk();
            run.main()->mnuDraws->trigger();
            QCOMPARE(run.scripted.dialogs.boxes.size(), 4);
            QCOMPARE(run.scripted.dialogs.boxes.at(2).text, errorReportText(failures::notOpen()));
            QCOMPARE(run.scripted.dialogs.boxes.last().text, errorReportText(failures::notOpen()));
            QVERIFY(run.scripted.dialogs.boxes.last().text.startsWith(
                QStringLiteral(" 3420 There is no data file open: ")));
        } else {
            QVERIFY(run.app->context().AppDatabase.isOpen());
            if (copies)
                QCOMPARE(faults::allRows(*folder), copiedRows);
            else
                QCOMPARE(folder->query(QStringLiteral("SELECT count(*) FROM DrawGraph")),
                         QStringList{QStringLiteral("49")});
            // The main window opened on it as at a normal start: the options row is there.
            QCOMPARE(folder->query(QStringLiteral("SELECT count(*) FROM Options")),
                     QStringList{QStringLiteral("1")});
        }
        QVERIFY(run.exit());
    }

private:
    std::unique_ptr<DataFolder> folder;
    AppFiles files;
};

DRAWKEEP_TEST(BackupsTest)
#include "BackupsTest.moc"
