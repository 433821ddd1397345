/*
 * Drives the program from start to exit and checks what a user would see: windows, message boxes,
 * pointer state and the files left in the data folder. Most tests make a DataFolder, run a
 * RunningApp on it and queue the answers to its boxes beforehand, because a box comes up inside
 * the call that causes it. The queue is filled in the order the boxes appear, and the recorded
 * boxes are then checked by position. Hooks on the pointer and on paint events catch the
 * short-lived splash state, which is gone once the start-up has finished.
 */
#include "app/AutomaticBackups.h"
#include "app/BannerBox.h"
#include "app/StartupWindow.h"
#include "app/TabControl.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

void touch(const QString& path) {
    QFile file(path);
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // calling test function runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The object names of the splash box and of its controls, as each is painted.
class SplashPaints : public QObject {
public:
    // A filter on the application object sees the events of all widgets in the main thread, so the
    // splash box need not exist yet when this is built.
    SplashPaints() { qApp->installEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Going through window() counts a label inside the splash box as well as the box itself.
        // The cast gives null for objects that are not widgets, which also pass through here.
        if (event->type() == QEvent::Paint && widget && widget->window()->objectName() == u"Splash")
            painted << widget->objectName();
        // Returning false lets the event go on to its receiver; true would swallow it and nothing
        // would be painted.
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table of rows
// for the test of the same name. A failed check leaves the current function at once, so the steps
// after it do not run.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void fileNamesInsertTheSeparator_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<QString>("tempPath");
        QTest::addColumn<QString>("lockPattern");
        // The separator goes in even when the folder already ends in one, so "/" plus "/" plus the
        // name gives two slashes.
        QTest::newRow("root") << "/"
                              << "//DRAWKEEP.DAT"
                              << "//~TEMP.TMP"
                              << "//*.LDB";
        QTest::newRow("folder") << "/opt/drawkeep"
                                << "/opt/drawkeep/DRAWKEEP.DAT"
                                << "/opt/drawkeep/~TEMP.TMP"
                                << "/opt/drawkeep/*.LDB";
    }
    void fileNamesInsertTheSeparator() {
        QFETCH(QString, folder);
        const AppFiles files = AppFiles::inFolder(folder);
        QCOMPARE(files.AppFolder, folder);
        QTEST(files.DataPath, "dataPath");
        QTEST(files.TempPath, "tempPath");
        QTEST(files.LockPattern, "lockPattern");
    }

    void normalStartEndsOnTheMainTab() {
        DataFolder folder;
        RunningApp run(folder.path());
        // The splash box is up before the main window's load turns the pointer busy.
        bool splashShownFirst = false;
        // Set before start(), since the moment to catch lies inside that call. Each call
        // overwrites the flag, so a further busy spell with the main window already present would
        // turn it false.
        run.scripted.pointer.onBusy = [&] {
            splashShownFirst = run.app->splash() && run.app->splash()->isVisible() && !run.main();
        };
        QVERIFY(run.start());
        QVERIFY(splashShownFirst);
        MainWindow* main = run.main();
        QCOMPARE(main->objectName(), QStringLiteral("Main"));
        QCOMPARE(main->windowTitle(), QStringLiteral("Drawkeep"));
        QCOMPARE(run.find<TabControl>(QStringLiteral("SSTab1"))->currentIndex(), 0);
        QVERIFY(main->mnuMain->isChecked());
        for (QAction* other :
             {main->mnuDraws, main->mnuSyndicate, main->mnuWinnings, main->mnuAnalysis})
            QVERIFY(!other->isChecked());
        QVERIFY(!run.app->startup());
        // After a normal start the splash box is hidden but still exists, whereas the start-up box
        // was never made.
        QVERIFY(!run.app->splash()->isVisible());
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of slack covers integer rounding: on a screen 1024 wide the centre is 511,
        // while a window 641 wide placed at 192 has its centre at 512.
        QVERIFY(qAbs(main->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(main->frameGeometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(QTest::qWaitFor([&] { return !run.scripted.pointer.isBusy; }, 2000));
        QVERIFY(run.exit());
    }

    // Whether the start-up goes straight on or through the start-up box, the splash box is drawn
    // in full before the main window's load turns the pointer busy, and drawn once.
    void splashIsDrawnBeforeTheMainWindowLoads_data() {
        QTest::addColumn<bool>("dataFile");
        QTest::newRow("data file") << true;
        QTest::newRow("no data file") << false;
    }
    void splashIsDrawnBeforeTheMainWindowLoads() {
        QFETCH(bool, dataFile);
        DataFolder folder(dataFile ? DataFolder::Content::NewDataFile : DataFolder::Content::Empty);
        RunningApp run(folder.path());
        const SplashPaints paints;
        QStringList paintedWhenBusy;
        // Busy spells after the main window exists are ignored, so the list keeps what had been
        // painted before it loaded.
        run.scripted.pointer.onBusy = [&] {
            if (!run.main())
                paintedWhenBusy = paints.painted;
        };
        // Without a data file three boxes follow: the error report during start(), then the file
        // choice and the failed loading of the options once OK is clicked.
        if (!dataFile) {
            run.scripted.dialogs.expectOk();
            run.scripted.dialogs.expectChoice(QString());
            run.scripted.dialogs.expectOk();
        }
        run.app->start();
        if (!dataFile)
            QTest::mouseClick(run.app->startup()->cmdOK, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return run.main() && run.main()->isActiveWindow(); }, 5000));
        // Paint order is not part of the test, so the names are sorted to match the alphabetical
        // list below. A control painted twice would appear twice and fail the comparison.
        paintedWhenBusy.sort();
        QCOMPARE(paintedWhenBusy, (QStringList{"ApplicationLabel", "CopyrightLabel", "Image1",
                                               "Splash", "VersionLabel"}));
        // The filter goes on recording after the snapshot, so a second full drawing of the splash
        // box would give 10 names against 5.
        QCOMPARE(paints.painted.size(), paintedWhenBusy.size());
        QVERIFY(run.exit());
    }

    void splashAndAboutShowNameVersionAndCopyright() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        BannerBox* splash = run.app->splash();
        QCOMPARE(splash->objectName(), QStringLiteral("Splash"));
        QCOMPARE(splash->ApplicationLabel->text(), QStringLiteral("Drawkeep"));
        QCOMPARE(splash->VersionLabel->text(), QStringLiteral("Version 1.01"));
        QVERIFY(splash->CopyrightLabel->text().startsWith(QStringLiteral("\u00A9 ")));
        QVERIFY(!splash->cmdOK);

        // About is modal: answer it from inside its own event loop.
        bool sawAbout = false;
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<BannerBox*>(QApplication::activeModalWidget());
            QVERIFY(about);
            // The findings go into a flag instead of a check, because a failed check would leave
            // the lambda before the click that closes the box.
            sawAbout = about->objectName() == u"About" && about->cmdOK &&
                       about->VersionLabel->text() == u"Version 1.01";
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            sawAbout =
                sawAbout && qAbs(about->frameGeometry().center().x() - screen.center().x()) <= 1;
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        });
        // This call returns only when the modal box closes, so the timer that clicks its OK has to
        // be set first.
        run.main()->mnuAbout->trigger();
        QVERIFY(sawAbout);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(run.exit());
    }

    // A data file that cannot be opened: one error report in the engine's words, the plain
    // start-up box, then the main window without a data file.
    void unusableDataFileShowsTheStartupBoxThenCarriesOn_data() {
        // The report column holds only the beginning of the expected text, leading space included;
        // the rows "empty" and "locked" have their full text compared further on.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("missing") << "missing"
                                 << " 3024 Could not find file";
        QTest::newRow("not a database") << "garbage"
                                        << " 20026 Database engine: file is not a database";
        // The engine takes an empty file for an empty database.
        QTest::newRow("empty") << "empty"
                               << " 3343 ";
        // Held by another program past the wait: the engine's number, told in plain words.
        QTest::newRow("locked") << "locked"
                                << " 20005 Could not use '";
    }
    void unusableDataFileShowsTheStartupBoxThenCarriesOn() {
        QFETCH(QString, fault);
        QFETCH(QString, report);
        DataFolder folder(fault == u"locked" ? DataFolder::Content::NewDataFile
                                             : DataFolder::Content::Empty);
        const QByteArray garbage = QByteArray("Not a data file at all. ").repeated(100);
        // The row "missing" writes nothing, so its folder has no data file, while "empty" leaves a
        // file of zero bytes.
        if (fault == u"garbage" || fault == u"empty") {
            QFile file(folder.dataPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fault == u"garbage" ? garbage : QByteArray());
        }
        sqlite3* other = nullptr;
        if (fault == u"locked") {
            QCOMPARE(sqlite3_open(folder.dataPath().toUtf8().constData(), &other), SQLITE_OK);
            // The open transaction keeps the file locked against the program until the ROLLBACK,
            // so it has to begin before the start-up.
            QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        RunningApp run(folder.path());
        run.scripted.dialogs.expectOk();
        run.app->start();
        // The lock is let go before the start-up box is answered, yet the table operations below
        // still fail: the program does not try the file again by itself.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        QCOMPARE(run.scripted.dialogs.boxes.size(), 1);
        QVERIFY(run.scripted.dialogs.boxes.at(0).isError);
        QVERIFY2(run.scripted.dialogs.boxes.at(0).text.startsWith(report),
                 qPrintable(run.scripted.dialogs.boxes.at(0).text));
        if (fault == u"empty")
            QCOMPARE(run.scripted.dialogs.boxes.at(0).text,
                     errorReportText(failures::notDataFile(
                         folder.dataPath(), QStringLiteral("it holds none of its tables."))));
        if (fault == u"locked")
            QCOMPARE(run.scripted.dialogs.boxes.at(0).text,
                     QStringLiteral(" 20005 Could not use '%1': the file is in use by another "
                                    "program.")
                         .arg(folder.dataPath()));
        StartupWindow* startup = run.app->startup();
        QVERIFY(startup && startup->isVisible());
        QVERIFY(!run.app->splash());
        QVERIFY(!run.main());

        // The main window opens all the same (for a missing file once the user chose to go on
        // without one); loading its options is the first table operation to report its own
        // failure, and every later one does too.
        const int offered = fault == u"missing" ? 1 : 0;
        if (offered)
            run.scripted.dialogs.expectChoice(QString());
        run.scripted.dialogs.expectOk();
        QTest::mouseClick(startup->cmdOK, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return run.main() && run.main()->isVisible(); }, 5000));
        run.scripted.dialogs.expectOk();
        run.main()->mnuDraws->trigger();
        // With a missing file there are four boxes: report at 0, choice at 1, failures at 2 and 3.
        // The other rows have no choice, so the failures are at 1 and 2 of three.
        QCOMPARE(run.scripted.dialogs.boxes.size(), 3 + offered);
        for (int box : {1 + offered, 2 + offered})
            QVERIFY(run.scripted.dialogs.boxes.at(box).text.startsWith(QStringLiteral(" 3420 ")));
        // The menu switches to its tab even though loading the data for it failed.
        QVERIFY(run.main()->mnuDraws->isChecked());
        QVERIFY(run.exit());
        // The program created nothing and changed nothing.
        QCOMPARE(QFile::exists(folder.dataPath()), fault != u"missing");
        // The bytes must match what was written before the start, so an empty file has to stay
        // empty and not be turned into a new database.
        if (fault == u"garbage" || fault == u"empty") {
            QFile file(folder.dataPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), fault == u"garbage" ? garbage : QByteArray());
        }
    }

    // The start-up box is the only way on: Escape, which would close a box, carries the
    // start-up on as OK does, instead of leaving a program with no window.
    void escapeOnTheStartupBoxCarriesOn() {
        DataFolder folder(DataFolder::Content::Empty);
        RunningApp run(folder.path());
        run.scripted.dialogs.expectOk();
        run.app->start();
        StartupWindow* startup = run.app->startup();
        QVERIFY(startup && startup->isVisible());
        QVERIFY(startup->lblNoData->isVisible());
        run.scripted.dialogs.expectChoice(QString());
        run.scripted.dialogs.expectOk();
        QTest::keyClick(startup, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return run.main() && run.main()->isVisible(); }, 5000));
        // The same three boxes as after a click on OK: the report, the choice and the failed
        // loading of the options.
        QCOMPARE(run.scripted.dialogs.boxes.size(), 3);
        QVERIFY(run.exit());
    }

    void exitClosesHelpAndTheFileAndDeletesOnlyLockFiles() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        // The daily copy reads the file beside the start-up, and the engine clears an empty
        // journal it meets: the files are laid down once it is done.
        finishDailyBackup();
        const QDir dir(folder.path());
        // One lock file bears the data file's name and the other does not; both must go, as the
        // deletion works by the pattern *.LDB.
        touch(dir.filePath(QStringLiteral("DRAWKEEP.LDB")));
        touch(dir.filePath(QStringLiteral("OTHER.LDB")));
        // SQLite keeps changes under these two names that it may need to recover the database, so
        // the clean-up at exit has to leave them alone.
        touch(dir.filePath(QStringLiteral("DRAWKEEP.DAT-journal")));
        touch(dir.filePath(QStringLiteral("DRAWKEEP.DAT-wal")));
        QVERIFY(run.exit());
        QCOMPARE(run.scripted.help.calls.last(),
                 QStringLiteral("quit ") + folder.path() + QStringLiteral("/DRAWKEEP.HLP"));
        QCOMPARE(dir.entryList({QStringLiteral("*.LDB")}, QDir::Files), QStringList());
        QVERIFY(dir.exists(QStringLiteral("DRAWKEEP.DAT-journal")));
        QVERIFY(dir.exists(QStringLiteral("DRAWKEEP.DAT-wal")));
        // Exit leaves the application object alive but without its windows, which is why it can
        // still be asked about them and about the closed database.
        QVERIFY(!run.app->mainWindow());
        QVERIFY(!run.app->splash());
        QVERIFY(run.app->context().AppDatabase.isOpen() == false);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that same file, after
// the class.
DRAWKEEP_TEST(StartupTest)
#include "StartupTest.moc"
