/*
 * Runs the program's commands through its own pages while the file operations under SQLite are
 * made to fail, and compares the data before and after. command() turns a name into a page, the
 * user's steps and the expected notice; fill() seeds the data, and a Snapshot puts it back before
 * each attempt. A first attempt with no fault gives the expected result and the number of
 * operations, and the loop then fails them by number. The fault settings live outside the fixture,
 * so they are armed just around the click that writes.
 */
#include "app/TabControl.h"
#include "support/DataFileFaults.h"
#include "support/EnvNumber.h"
#include "support/FaultyVfs.h"
#include "support/PageFixture.h"
#include "support/SeedRows.h"
#include "support/TestRegistry.h"
#include "widgets/ClickableLabel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

// The whole content of a data file, held in memory and written back into the file through the
// engine, under the program's feet, as another program's restore would: the program sees the
// file change at its next statement.
class Snapshot {
public:
    // An in-memory database exists only as long as its connection, so held_ stays open from here
    // to the destructor.
    explicit Snapshot(const QString& path) {
        sqlite3_open(":memory:", &held_);
        copy(path, false);
    }
    ~Snapshot() { sqlite3_close(held_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    void restore(const QString& path) { copy(path, true); }

private:
    void copy(const QString& path, bool intoFile) {
        sqlite3* file = nullptr;
        // Without SQLITE_OPEN_CREATE a wrong path is an error here and does not leave a new empty
        // database behind.
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // Waits up to two seconds for a lock held by another connection, such as the program's
        // own, before giving up as busy.
        sqlite3_busy_timeout(file, 2000);
        // The same steps serve both directions: the constructor copies the file into held_,
        // restore() copies held_ over the file.
        sqlite3* to = intoFile ? file : held_;
        sqlite3* from = intoFile ? held_ : file;
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        QVERIFY(backup);
        // A page count of -1 copies all remaining pages in one step, so success is SQLITE_DONE and
        // not SQLITE_OK. The code is kept and checked last, because QCOMPARE returns on failure
        // and would skip the finish and the close.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        sqlite3_close(file);
        QCOMPARE(rc, SQLITE_DONE);
    }

    sqlite3* held_ = nullptr;
};

// What faultyvfs::arm() is told besides k: which error to give, which kinds of operation it
// concerns (a bit mask), and whether the operations after the first failure fail too.
struct FaultKind {
    faultyvfs::Fault fault;
    unsigned kinds;
    bool persists;
};

// One writing command of the program: what a user does before it (nothing written), the click
// that writes, and the notice that confirms it (none: success shows nothing).
struct Command {
    Tab tab;
    std::function<void(PageFixture&)> prepare;
    std::function<void(PageFixture&)> write;
    QString notice;
};

void click(const PageFixture& tab, const QString& name) {
    QTest::mouseClick(tab.find<ClickableLabel>(name), Qt::LeftButton);
}

// Empties the box first, since typing alone would add to the text it already shows.
void retype(const PageFixture& tab, const char* box, const QString& text) {
    auto* edit = tab.find<QLineEdit>(QString::fromLatin1(box));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    tab.type(edit, text);
}

QString importPath(const PageFixture& tab) {
    return QDir(tab.folder.path()).filePath(QStringLiteral("import.csv"));
}

QString exportPath(const PageFixture& tab) {
    return QDir(tab.folder.path()).filePath(QStringLiteral("export.csv"));
}

const QByteArray exported =
    "\"DrawDate\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\",\"Ball 6\",\"Bonus "
    "Ball\"\r\n\"1999-05-29\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\"\r\n\"1999-06-02\",\"3\","
    "\"11\",\"19\",\"27\",\"38\",\"45\",\"7\"\r\n\"1999-06-05\",\"3\",\"11\",\"19\",\"27\",\"38\","
    "\"45\",\"8\"\r\n";

// Looks a command up by the name used in the test's data rows. The steps are returned as functions
// and not run, so that attempt() can repeat prepare without faults and arm them only for write. A
// name that matches none of the branches gives the repair command.
Command command(const QString& name) {
    const auto nothing = [](PageFixture&) {
    };
    if (name == u"save")
        return {Tab::Draws,
                [](PageFixture& tab) {
                    tab.press("cmdAddDraw");
                    QTest::keyClick(tab.find<QComboBox>(QStringLiteral("cboDate")), Qt::Key_Down);
                    for (int i = 0; i < 7; ++i)
                        click(tab, QStringLiteral("lblDrawnBall_%1").arg(i * 6));
                },
                [](PageFixture& tab) { tab.press("cmdSaveDraw"); },
                QStringLiteral("Draw Has Been Saved...")};
    if (name == u"modify")
        return {Tab::Draws,
                [](PageFixture& tab) {
                    tab.doubleClickRow("lstDraws", 2);
                    click(tab, QStringLiteral("lblBall_6"));
                    click(tab, QStringLiteral("lblDrawnBall_48"));
                },
                [](PageFixture& tab) { tab.press("cmdModifyDraw"); },
                QStringLiteral("Draw Updated...")};
    if (name == u"line add")
        return {Tab::Syndicate,
                [](PageFixture& tab) {
                    for (int i = 0; i < 6; ++i)
                        click(tab, QStringLiteral("lblTicket_%1").arg(i * 8));
                    retype(tab, "txtName", QStringLiteral("Newcomers"));
                },
                [](PageFixture& tab) { tab.press("cmdAddLine"); }, QStringLiteral("Line Saved...")};
    if (name == u"line modify")
        return {Tab::Syndicate,
                [](PageFixture& tab) {
                    tab.doubleClickRow("lstLines", 1);
                    click(tab, QStringLiteral("lblTicket_2"));
                    click(tab, QStringLiteral("lblTicket_0"));
                },
                [](PageFixture& tab) { tab.press("cmdModifyLine"); },
                QStringLiteral("Line Updated...")};
    if (name == u"line delete")
        return {Tab::Syndicate, [](PageFixture& tab) { tab.doubleClickRow("lstLines", 1); },
                [](PageFixture& tab) { tab.press("cmdDeleteLine"); },
                QStringLiteral("Line Deleted...")};
    if (name == u"amount correction")
        return {Tab::Winnings,
                [](PageFixture& tab) {
                    tab.doubleClickRow("lstWinnings", 1);
                    retype(tab, "txtAmount", QStringLiteral("£12.34"));
                },
                [](PageFixture& tab) { tab.press("cmdUpdateAmount"); },
                QStringLiteral("Amount Updated...")};
    if (name == u"options update")
        return {Tab::Main,
                [](PageFixture& tab) {
                    retype(tab, "txtThreeNumberWin", QStringLiteral("11"));
                    tab.find<QWidget>(QStringLiteral("optBoth"))->setProperty("checked", true);
                },
                [](PageFixture& tab) { tab.press("cmdOptionsUpdate"); },
                QStringLiteral("Options And Win Amounts Updated...")};
    if (name == u"import")
        return {Tab::Draws,
                [](PageFixture& tab) {
                    // The last draw seeded by fill() is of 1999-06-05. The rows of 06-09 and 06-12
                    // are later and go in, the row of 06-02 is not and is skipped, which gives the
                    // 2 and the 1 in the notice. The file is written here, before the faults are
                    // armed.
                    faults::writeBytes(
                        importPath(tab),
                        "Date,N1,N2,N3,N4,N5,N6,Bonus\n1999-06-09,5,6,7,8,9,10,11\n"
                        "1999-06-12,12,13,14,15,16,17,18\n1999-06-02,1,2,3,4,5,6,7\n");
                    tab.run.scripted.files.answers.enqueue(importPath(tab));
                },
                [](PageFixture& tab) { tab.run.main()->mnuImportDraws->trigger(); },
                QStringLiteral("2 Draws Imported, 1 Skipped As Not Later Than The Last Recorded "
                               "Draw...")};
    if (name == u"export")
        return {Tab::Draws,
                [](PageFixture& tab) {
                    // everything() includes the exported file when it exists, so one left by an
                    // earlier attempt would pass for the result of this one.
                    QFile::remove(exportPath(tab));
                    tab.run.scripted.files.answers.enqueue(exportPath(tab));
                },
                [](PageFixture& tab) { tab.run.main()->mnuExportDraws->trigger(); },
                QStringLiteral("3 Draws Exported...")};
    // Repair has no notice, so its success is judged by the absence of an error box.
    return {Tab::Main, nothing, [](PageFixture& tab) { tab.run.main()->mnuRepair->trigger(); },
            QString()};
}

// Three draws with their counts and winnings, three lines, the options.
void fill(const DataFolder& folder) {
    seed::options(folder, 1, {0, 0, 100000, 1000000, 10000000, 90000000000, 100000000});
    seed::draw(folder, QStringLiteral("1999-05-29"), {1, 2, 3, 4, 5, 6}, 7, seed::Counts::Counted);
    seed::draw(folder, QStringLiteral("1999-06-02"), {3, 11, 19, 27, 38, 45}, 7,
               seed::Counts::Counted);
    seed::draw(folder, QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 8,
               seed::Counts::Counted);
    seed::line(folder, QStringLiteral("Family"), {1, 3, 11, 20, 30, 40});
    seed::line(folder, QStringLiteral("Work"), {3, 11, 19, 27, 40, 49});
    seed::line(folder, QStringLiteral("Pub"), {2, 4, 6, 8, 10, 12});
    const SixNumbers drawn{3, 11, 19, 27, 38, 45};
    // Family shares 3 and 11 with the draw, hence " 2" and no money; Work shares 3, 11, 19 and 27,
    // hence " 4".
    seed::winning(folder, {QStringLiteral("1999-06-05"),
                           drawn,
                           8,
                           {1, 3, 11, 20, 30, 40},
                           QStringLiteral("Family"),
                           QStringLiteral(" 2"),
                           0});
    seed::winning(folder, {QStringLiteral("1999-06-05"),
                           drawn,
                           8,
                           {3, 11, 19, 27, 40, 49},
                           QStringLiteral("Work"),
                           QStringLiteral(" 4"),
                           1000000});
}

// Every row of every table, and the exported file when there is one.
QStringList everything(const PageFixture& tab) {
    QStringList all = faults::allRows(tab.folder);
    if (QFile::exists(exportPath(tab)))
        all << QString::fromUtf8(faults::bytesOf(exportPath(tab)));
    return all;
}

} // namespace

// Each writing command meets a disk that fails at each of its reads, writes and syncs in turn, as
// the engine's own tests do it: the write is in the file whole or not at all, the success notice
// is shown exactly when it is, and once the disk has room again the same command succeeds.
class WriteFaultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the data rows, so the VFS is there when a fixture asks for it by name.
    void initTestCase() { faultyvfs::install(); }
    // Qt Test calls this after each data row, failed ones included, so no armed fault is carried
    // into the next.
    void cleanup() { faultyvfs::disarm(); }

    void everyWriteIsWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        // Each name must be one command() knows. Nine commands with two faults and export with one
        // make 19 rows.
        const QStringList commands = {"save",           "modify",      "line add",
                                      "line modify",    "line delete", "amount correction",
                                      "options update", "import",      "export",
                                      "repair"};
        for (const QString& name : commands) {
            // Export only reads the data file.
            if (name != u"export")
                QTest::newRow(qPrintable(name + QStringLiteral(", disk full"))) << name << 0;
            QTest::newRow(qPrintable(name + QStringLiteral(", I/O error"))) << name << 1;
        }
    }
    void everyWriteIsWholeOrNotAtAll() {
        QFETCH(QString, name);
        QFETCH(int, fault);
        // A full disk refuses every write and sync from the first it refuses until it has room;
        // a failing one fails one read, write or sync.
        const FaultKind kind =
            fault == 0
                ? FaultKind{faultyvfs::Fault::DiskFull, faultyvfs::Write | faultyvfs::Sync, true}
                : FaultKind{faultyvfs::Fault::IoError, faultyvfs::Any, false};
        const Command c = command(name);
        PageFixture tab(c.tab, QString::fromLatin1(faultyvfs::name));
        fill(tab.folder);
        // How many boxes come up depends on where the fault falls, so each is answered as it
        // appears: two buttons are taken as a question and get Yes, other boxes get OK.
        tab.dialogs().onBox = [&tab](const ScriptedDialogs::Box& box) {
            if (box.buttons.size() == 2)
                tab.dialogs().expect(ScriptedDialogs::Answer::Yes);
            else
                tab.dialogs().expectOk();
        };
        QVERIFY(tab.open());
        const QString path = tab.folder.dataPath();
        // Taken after open(), so anything the program writes at its start is part of both the
        // comparison and the snapshot.
        const QStringList before = everything(tab);
        Snapshot original(path);

        // The command once on a sound disk: what it writes, and how many operations it takes.
        const auto attempt = [&](int k) {
            // The order matters: the data is put back, the program reopened on it and the user's
            // steps done, all before arm(), so that k counts operations of the write alone. The
            // faults are off again before anything is read back. Only the boxes shown since the
            // steps were done are returned.
            original.restore(path);
            tab.reopen();
            c.prepare(tab);
            const qsizetype first = tab.dialogs().boxes.size();
            faultyvfs::arm(k, kind.fault, kind.kinds, kind.persists);
            c.write(tab);
            faultyvfs::disarm();
            return tab.dialogs().boxes.mid(first);
        };
        const auto texts = [](const QList<ScriptedDialogs::Box>& boxes) {
            QStringList all;
            for (const auto& box : boxes)
                all << box.text;
            return all.join(QStringLiteral(" / "));
        };
        const auto errors = [](const QList<ScriptedDialogs::Box>& boxes) {
            return std::count_if(boxes.begin(), boxes.end(),
                                 [](const ScriptedDialogs::Box& box) { return box.isError; });
        };
        const auto noticed = [&c](const QList<ScriptedDialogs::Box>& boxes) {
            return c.notice.isEmpty()
                       ? std::none_of(boxes.begin(), boxes.end(),
                                      [](const ScriptedDialogs::Box& box) { return box.isError; })
                       : std::any_of(boxes.begin(), boxes.end(),
                                     [&c](const ScriptedDialogs::Box& box) {
                                         return box.text == c.notice;
                                     });
        };
        // k = 0 fails nothing, as the loop's numbers start at 1, but the operations are still
        // counted, and the count outlives disarm().
        const QList<ScriptedDialogs::Box> clean = attempt(0);
        const int operations = faultyvfs::counted();
        QVERIFY2(noticed(clean) && errors(clean) == 0, qPrintable(texts(clean)));
        const QStringList after = everything(tab);
        QVERIFY(operations > 0);

        // Every k, or as many spread over them as the run is given.
        const qint64 points = envNumber("DRAWKEEP_FAULT_POINTS", 0);
        // With 100 operations and 30 points the step is 100 / 30 = 3, so k is 1, 4, 7 and so on up
        // to 100, which is 34 runs. With more points than operations the division gives 0 and qMax
        // makes it 1, as the loop would otherwise not advance.
        const int step = points > 0 ? int(qMax<qint64>(1, operations / points)) : 1;
        int failedRuns = 0;
        // A failed check inside a helper such as Snapshot::copy() returns from that helper only,
        // so the loop asks for itself whether the test has failed.
        for (int k = 1; k <= operations && !QTest::currentTestFailed(); k += step) {
            const QList<ScriptedDialogs::Box> shown = attempt(k);
            const QString at =
                QStringLiteral("k = %1 of %2: %3").arg(k).arg(operations).arg(texts(shown));
            const QStringList now = everything(tab);
            QVERIFY2(now == before || now == after,
                     qPrintable(QStringLiteral("half a write, ") + at));
            // Equal rows do not show that the file is sound: an index, for one, can disagree with
            // its table.
            QCOMPARE(faults::integrityOf(path), QStringLiteral("ok"));
            // A command that writes nothing (repair) succeeds when it reports nothing.
            const bool done = before == after ? errors(shown) == 0 : now == after;
            // Checked both ways: a notice without the write fails, and so does a finished write
            // without its notice. A fault the engine gets over leaves done true, and then the
            // notice must come.
            QVERIFY2(noticed(shown) == done,
                     qPrintable(QStringLiteral("the notice does not tell the file, ") + at));
            if (!done)
                QVERIFY2(errors(shown) == 1, qPrintable(QStringLiteral("not one report, ") + at));
            // Read before the next attempt() arms the faults again.
            failedRuns += faultyvfs::failed() > 0 ? 1 : 0;

            // The disk has room again: the same command does what it did on a sound disk.
            const QList<ScriptedDialogs::Box> again = attempt(0);
            QVERIFY2(noticed(again) && errors(again) == 0,
                     qPrintable(QStringLiteral("not working after ") + at +
                                QStringLiteral(" then ") + texts(again)));
            QVERIFY2(everything(tab) == after,
                     qPrintable(QStringLiteral("not the same write after ") + at));
        }
        // Guards against a test that passes because no fault was ever met.
        QVERIFY(failedRuns > 0);
        qInfo("%d operations, %d runs with a fault", operations, failedRuns);
    }
};

DRAWKEEP_TEST(WriteFaultTest)
#include "WriteFaultTest.moc"
