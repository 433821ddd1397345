/*
 * Runs RepairDatabase, CompactDatabase and replaceDatabase on data files that are sound, damaged,
 * held open by another program or left behind by a writer that died. The usual path is to fill a
 * file, note its bytes or rows, bring about one condition, make the call, and compare the failure
 * number and the file with what was noted. Refusals are mostly checked byte for byte, so a call
 * that fails must not have written first. Compaction and replacement belong together:
 * CompactDatabase returns a version of the source, and replaceDatabase takes it to tell whether
 * the file has changed since the copy was made.
 */
#include "common/Failures.h"
#include "store/Maintenance.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using faults::Fault;

// Lets a QVariant carry a Fault, which is how the data table passes it to QFETCH. The macro
// specialises a template of Qt's own, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(faults::Fault)

namespace {

// Turns a throw into a value, so that a test can look at number and description after the call. An
// empty result means that body returned normally, which is why callers check it with QVERIFY
// before they use it. Exceptions of other types are not caught here and pass on to the caller.
std::optional<Failure> failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending. The class has no fields: every test builds its
// own DataFolder, so tests can run alone or in another order.
class RepairTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A sound file needs nothing rebuilt, so not a byte of it is written.
    void repairLeavesASoundFileAsItWas() {
        DataFolder folder;
        faults::fillWithRows(folder);
        const QByteArray before = faults::bytesOf(folder.dataPath());
        RepairDatabase(folder.dataPath());
        QCOMPARE(faults::bytesOf(folder.dataPath()), before);
        // SQLite keeps its rollback journal beside the file under this name while a transaction
        // writes. One found here would mean that the repair had begun to write and not finished.
        QVERIFY(!QFileInfo::exists(folder.dataPath() + QStringLiteral("-journal")));
    }

    void repairRebuildsAnIndexThatDisagreesWithItsTable() {
        DataFolder folder;
        faults::fillWithRows(folder, 50);
        // The index is told it covers another column than the one its entries were built from.
        folder.sql(QStringLiteral("CREATE INDEX LinesByName ON Lines (Name)"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(folder.dataPath().toUtf8().constData(), &db), SQLITE_OK);
        // With writable_schema on, sqlite_master can be updated like an ordinary table. Only the
        // text of the definition changes: the entries stay sorted by Name while the definition now
        // speaks of Ball1, and connections opened later read that definition.
        QCOMPARE(sqlite3_exec(db,
                              "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                              "'CREATE INDEX LinesByName ON Lines (Ball1)' "
                              "WHERE name = 'LinesByName'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        // Proves that the damage took hold. Without this check the test would also pass on a sound
        // file, where there is nothing to rebuild.
        QVERIFY(faults::integrityOf(folder.dataPath()) != QStringLiteral("ok"));
        // Read after the damage and before the repair, so the last comparison shows that
        // rebuilding the index left the rows as they were.
        const QStringList rows = faults::allRows(folder);

        RepairDatabase(folder.dataPath());
        QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
        QCOMPARE(faults::allRows(folder), rows);
    }

    // A file made before the indexes gets them, with every row in its place; one that has them
    // keeps them.
    void repairAddsTheIndexesAFileLacks_data() {
        QTest::addColumn<bool>("older");
        QTest::newRow("older file") << true;
        QTest::newRow("file with its indexes") << false;
    }
    // Both data rows must end with the same single index: the older file gains it, the other
    // neither loses it nor gets a second one.
    void repairAddsTheIndexesAFileLacks() {
        QFETCH(bool, older);
        DataFolder folder;
        faults::fillWithRows(folder, 50);
        if (older)
            folder.sql(QStringLiteral("DROP INDEX WinningsByDrawDate"));
        const QStringList rows = faults::allRows(folder);
        RepairDatabase(folder.dataPath());
        // SQLite leaves sql null for the indexes it makes itself for UNIQUE and PRIMARY KEY
        // constraints, so the condition keeps to those made by a CREATE INDEX statement.
        QCOMPARE(folder.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                             "AND sql IS NOT NULL AND tbl_name = 'Winnings'")),
                 QStringList{"WinningsByDrawDate"});
        QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
        QCOMPARE(faults::allRows(folder), rows);
    }

    // Each row gives a fault, the failure number it must lead to and words the description must
    // contain. The words matter where two faults share a number: a file of no bytes is a valid,
    // empty database to SQLite, so it is refused for the table it lacks and not for its format.
    void repairRefusesAFileItCannotMend_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("words");
        QTest::newRow("bytes overwritten in a page")
            << Fault::DamagedPage << failures::DataFileDamaged << "damaged";
        QTest::newRow("cut short") << Fault::Truncated << failures::DataFileDamaged << "damaged";
        QTest::newRow("not a database")
            << Fault::NotADatabase << failures::NotDataFile << "file is not a database";
        QTest::newRow("empty") << Fault::Empty << failures::NotDataFile << "no table Draws";
        QTest::newRow("missing") << Fault::Missing << failures::FileNotFound << "Could not find";
    }
    void repairRefusesAFileItCannotMend() {
        QFETCH(Fault, fault);
        QFETCH(int, number);
        QFETCH(QString, words);
        DataFolder folder;
        faults::fillWithRows(folder);
        faults::apply(fault, folder);
        // A check that fails inside a helper returns from the helper only, so the test has to ask
        // for itself whether to stop. Going on would test the repair on a file without the
        // intended fault.
        if (QTest::currentTestFailed())
            return;
        const QByteArray before = faults::bytesOf(folder.dataPath());

        const std::optional<Failure> failure =
            failureOf([&] { RepairDatabase(folder.dataPath()); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), number);
        QVERIFY2(failure->description().contains(words), qPrintable(failure->description()));
        QVERIFY2(failure->description().contains(folder.dataPath()),
                 qPrintable(failure->description()));
        QCOMPARE(faults::bytesOf(folder.dataPath()), before);
        // SQLite can create a file merely by opening it for writing, so a path that had no file
        // must still have none after the refusal.
        QCOMPARE(QFileInfo::exists(folder.dataPath()), fault != Fault::Missing);
        // Counts hidden files too, so a journal or a half-made copy left in the folder shows up.
        // The data file alone makes 1, and a missing one makes 0.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 fault == Fault::Missing ? 0 : 1);
    }

    // A file that lacks any one of the tables or views is no data file, whatever else it holds.
    void repairRefusesAFileWithoutOneOfItsObjects_data() {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("named");
        QTest::newRow("a table") << "DROP TABLE Winnings"
                                 << "table Winnings";
        QTest::newRow("the last table") << "DROP TABLE SyndicateGraph"
                                        << "table SyndicateGraph";
        QTest::newRow("a view") << "DROP VIEW SortedBonusGraph"
                                << "view SortedBonusGraph";
    }
    void repairRefusesAFileWithoutOneOfItsObjects() {
        QFETCH(QString, drop);
        QFETCH(QString, named);
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        folder.sql(drop);
        // Taken after the object is dropped, because the drop itself writes to the file. The
        // comparison then covers the repair alone.
        const QByteArray before = faults::bytesOf(folder.dataPath());
        const std::optional<Failure> failure =
            failureOf([&] { RepairDatabase(folder.dataPath()); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::NotDataFile);
        QVERIFY2(failure->description().contains(named), qPrintable(failure->description()));
        QCOMPARE(faults::bytesOf(folder.dataPath()), before);
    }

    void repairRefusesAReadOnlyFile() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const QByteArray before = faults::bytesOf(folder.dataPath());
        const faults::ReadOnlyPath readOnly(folder.dataPath());
        // A process with root's rights can write whatever the permission bits say. The refusal
        // cannot be brought about there, so the test is skipped and does not fail.
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any file");
        const std::optional<Failure> failure =
            failureOf([&] { RepairDatabase(folder.dataPath()); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::ReadOnly);
        QCOMPARE(faults::bytesOf(folder.dataPath()), before);
    }

    // Another program that only reads is enough for a refusal: both rows expect the same
    // DataFileInUse.
    void repairRefusesAFileInUse_data() {
        QTest::addColumn<faults::OtherProgram::Activity>("activity");
        QTest::newRow("reading") << faults::OtherProgram::Activity::Reading;
        QTest::newRow("writing") << faults::OtherProgram::Activity::Writing;
    }
    void repairRefusesAFileInUse() {
        QFETCH(faults::OtherProgram::Activity, activity);
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const QByteArray before = faults::bytesOf(folder.dataPath());
        {
            // The inner block bounds the life of this object. The refusal has to be provoked while
            // it exists, and the repair after the block counts on it being gone.
            const faults::OtherProgram other(folder.dataPath(), activity);
            QVERIFY(other.held());
            const std::optional<Failure> failure =
                failureOf([&] { RepairDatabase(folder.dataPath()); });
            QVERIFY(failure);
            QCOMPARE(failure->number(), failures::DataFileInUse);
            QCOMPARE(faults::bytesOf(folder.dataPath()), before);
        }
        // Once the other program has let go, the same file repairs.
        RepairDatabase(folder.dataPath());
    }

    void compactionKeepsEveryRowInItsOrderInLessSpace_data() {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain name") << "copy";
        // The destination reaches the engine as a value, never as text of the statement.
        QTest::newRow("quote in the name") << "O'Brien's copy";
    }
    void compactionKeepsEveryRowInItsOrderInLessSpace() {
        QFETCH(QString, folderName);
        DataFolder folder;
        faults::fillWithRows(folder);
        // Free pages belong to the file but hold no content, and they are what compaction can give
        // back. With none of them the size check further down would have no reason to hold.
        QVERIFY(folder.query(QStringLiteral("PRAGMA freelist_count")).value(0).toInt() > 0);
        const QByteArray source = faults::bytesOf(folder.dataPath());
        // The folder must exist beforehand, since SQLite creates a database file but not the
        // directories above it.
        QVERIFY(QDir(folder.path()).mkdir(folderName));
        const QString destination = folder.path() + u'/' + folderName + QStringLiteral("/DK.DAT");

        CompactDatabase(folder.dataPath(), destination);
        QCOMPARE(faults::bytesOf(folder.dataPath()), source);
        QCOMPARE(faults::integrityOf(destination), QStringLiteral("ok"));
        QVERIFY2(QFileInfo(destination).size() < source.size(),
                 qPrintable(QStringLiteral("%1 bytes, was %2")
                                .arg(QFileInfo(destination).size())
                                .arg(source.size())));
        // The helpers that read rows and run statements work on a DataFolder, so the compacted
        // file is put into one. It starts empty because QFile::copy refuses to write over an
        // existing file.
        DataFolder copy(DataFolder::Content::Empty);
        QVERIFY(QFile::copy(destination, copy.dataPath()));
        QCOMPARE(faults::allRows(copy), faults::allRows(folder));
        // A row added afterwards still comes last.
        copy.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                "Ball6) VALUES ('Newest', 1, 2, 3, 4, 5, 6)"));
        // The INSERT names no OrderKey, so the compacted table has to hand out a key above those
        // already present. Being last in this order shows that it does.
        QCOMPARE(copy.query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey")).last(),
                 QStringLiteral("Newest"));
    }

    // The destination holds bytes that are no database at all, so if they are still there
    // afterwards the call neither replaced nor emptied the file.
    void compactionNeverWritesOverAFile() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const QString destination = folder.path() + QStringLiteral("/~TEMP.TMP");
        faults::writeBytes(destination, "an earlier copy");
        const std::optional<Failure> failure =
            failureOf([&] { CompactDatabase(folder.dataPath(), destination); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::FileExists);
        QCOMPARE(faults::bytesOf(destination), QByteArray("an earlier copy"));
    }

    void compactionLeavesNothingBehindWhenItFails_data() {
        QTest::addColumn<bool>("sourceThere");
        QTest::addColumn<QString>("destinationFolder");
        QTest::addColumn<int>("number");
        QTest::newRow("no source") << false << "" << failures::FileNotFound;
        QTest::newRow("no such folder") << true << "/missing" << failures::FileAccess;
    }
    void compactionLeavesNothingBehindWhenItFails() {
        QFETCH(bool, sourceThere);
        QFETCH(QString, destinationFolder);
        QFETCH(int, number);
        DataFolder folder(sourceThere ? DataFolder::Content::NewDataFile
                                      : DataFolder::Content::Empty);
        // For the second row this gives the folder's path followed by /missing/~TEMP.TMP, whose
        // directory does not exist. For the first row destinationFolder is blank and the file
        // would lie directly in the folder.
        const QString destination =
            folder.path() + destinationFolder + QStringLiteral("/~TEMP.TMP");
        const std::optional<Failure> failure =
            failureOf([&] { CompactDatabase(folder.dataPath(), destination); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), number);
        QVERIFY(!QFileInfo::exists(destination));
        // With a source, the data file alone may remain. Without one the folder must stay empty,
        // which also shows that the missing source was not created by the attempt to open it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 sourceThere ? 1 : 0);
    }

    void compactionReportsAFolderItCannotWriteTo() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        // The folder is made read-only and not the file, because creating a new file needs write
        // permission on the directory that is to hold it.
        const faults::ReadOnlyPath readOnly(folder.path());
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any folder");
        const QString destination = folder.path() + QStringLiteral("/~TEMP.TMP");
        const std::optional<Failure> failure =
            failureOf([&] { CompactDatabase(folder.dataPath(), destination); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::FileAccess);
        // Two paths are involved, and the message has to name the one that could not be written,
        // not the source.
        QVERIFY(failure->description().contains(destination));
        QVERIFY(!QFileInfo::exists(destination));
    }

    // The copy goes into the file itself, so a program that had it open all along goes on with
    // the new content and can still write to it.
    void replacementIsWrittenIntoTheFileItself() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        // Opened before the replacement and kept to the end, since the test is about what a
        // connection that was there all along gets to see.
        const faults::OtherProgram other(folder.dataPath(), faults::OtherProgram::Activity::Idle);
        QVERIFY(other.held());
        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        const quint32 version = CompactDatabase(folder.dataPath(), replacement);
        DataFolder copy(DataFolder::Content::Empty);
        QVERIFY(QFile::copy(replacement, copy.dataPath()));
        // Adds a row that the data file lacks. Otherwise both files would hold the same rows, and
        // nothing would show whether the replacement had happened.
        copy.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                "Ball6) VALUES ('Only in the copy', 1, 2, 3, 4, 5, 6)"));
        // QFile::copy does not overwrite, so the first replacement has to go before the changed
        // one can take its name.
        QVERIFY(QFile::remove(replacement));
        QVERIFY(QFile::copy(copy.dataPath(), replacement));

        // The version was taken from the data file, so it still fits although the replacement has
        // been edited since. The file it describes has not changed.
        replaceDatabase(replacement, folder.dataPath(), version);
        QVERIFY(!QFileInfo::exists(replacement));
        QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
        QCOMPARE(faults::allRows(folder), faults::allRows(copy));
        QCOMPARE(other.value("SELECT Name FROM Lines ORDER BY OrderKey DESC"),
                 QStringLiteral("Only in the copy"));
        // Written through the connection opened at the start and read back by path on the next
        // line. Had the file been swapped by a rename, the old connection would still hold the
        // former file, and the row would not appear under the path.
        QCOMPARE(other.run("INSERT INTO Lines (Name) VALUES ('Written after')"), SQLITE_OK);
        QCOMPARE(folder.query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey")).last(),
                 QStringLiteral("Written after"));
    }

    // A commit made after the copy was taken would be undone by it: the file is left alone.
    void replacementIsRefusedOnceTheFileHasChanged() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        const quint32 version = CompactDatabase(folder.dataPath(), replacement);
        folder.sql(QStringLiteral("INSERT INTO Lines (Name) VALUES ('Committed since')"));
        // Taken after the commit, so the comparison proves that the committed row is still in the
        // file and not merely that the old content is.
        const QByteArray data = faults::bytesOf(folder.dataPath());
        const std::optional<Failure> failure =
            failureOf([&] { replaceDatabase(replacement, folder.dataPath(), version); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::DataFileInUse);
        QCOMPARE(faults::bytesOf(folder.dataPath()), data);
        // A successful replacement uses the file up, but a refused one leaves it in place for the
        // caller.
        QVERIFY(QFileInfo::exists(replacement));
    }

    // Commits to a write-ahead log leave the file's change counter as it was, so the file is
    // turned back to its journal first, which the engine refuses while another program has it
    // open: a commit made meanwhile is never undone by the copy.
    void aWriteAheadLogIsTurnedBackOrTheFileRefused() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        // SQLite records this mode in the database file itself, so connections opened later, those
        // of CompactDatabase included, find the file in it.
        folder.sql(QStringLiteral("PRAGMA journal_mode = WAL"));
        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        {
            const faults::OtherProgram other(folder.dataPath(),
                                             faults::OtherProgram::Activity::Idle);
            QVERIFY(other.held());
            // Either call in the body may be the one that throws. If CompactDatabase refuses, the
            // INSERT is never run and this stays false, so the count expected below is 0. If the
            // INSERT succeeded, its row must still be there and the count is 1.
            bool committed = false;
            const std::optional<Failure> failure = failureOf([&] {
                const quint32 version = CompactDatabase(folder.dataPath(), replacement);
                committed =
                    other.run("INSERT INTO Lines (Name) VALUES ('In the log')") == SQLITE_OK;
                replaceDatabase(replacement, folder.dataPath(), version);
            });
            QVERIFY(failure);
            QCOMPARE(failure->number(), failures::DataFileInUse);
            QCOMPARE(other.value("SELECT count(*) FROM Lines WHERE Name = 'In the log'"),
                     committed ? QStringLiteral("1") : QStringLiteral("0"));
        }
        QVERIFY(!QFileInfo::exists(replacement));
        // Once the other program has let go, the file takes its journal back and compacts.
        CompactDatabase(folder.dataPath(), replacement);
        // The mode is asked for through the folder's own query, so the answer comes from what the
        // file records. SQLite's name for the ordinary rollback journal is delete.
        QCOMPARE(folder.query(QStringLiteral("PRAGMA journal_mode")),
                 QStringList{QStringLiteral("delete")});
    }

    // A writer that died in mid-transaction left its journal: the engine plays it back before
    // the copy is taken, so the copy holds what was committed and nothing more.
    void aDeadWritersJournalIsPlayedBackBeforeTheCopy() {
        DataFolder folder;
        faults::fillWithRows(folder);
        const QStringList rows = faults::allRows(folder);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child plays the writer that dies. It leaves by _exit, which runs no destructors and
        // does not close the connection, so nothing rolls the open transaction back and its
        // journal stays on disk.
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(folder.dataPath().toUtf8().constData(), &db);
            // A small cache spills the changed pages into the file before the commit.
            sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE Lines SET Name = 'Unsaved'",
                         nullptr, nullptr, nullptr);
            ::_exit(0);
        }
        int status = 0;
        // Waits until the child has ended, because its file locks go only then. SQLite plays a
        // journal back only if no live process still holds the lock of a writer.
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Makes sure that the child got as far as writing. Without a journal there would be
        // nothing to play back, and the test would prove nothing.
        QVERIFY(QFileInfo::exists(folder.dataPath() + QStringLiteral("-journal")));

        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        const quint32 version = CompactDatabase(folder.dataPath(), replacement);
        replaceDatabase(replacement, folder.dataPath(), version);
        // The rows match those read before the fork, so no line is named Unsaved, neither from the
        // copy nor from pages the child had already written into the file.
        QCOMPARE(faults::allRows(folder), rows);
        QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
    }
};

// The include below is needed because a class with Q_OBJECT is defined in a .cpp file: the code
// that moc generates has to be compiled where the class is visible.
DRAWKEEP_TEST(RepairTest)
#include "RepairTest.moc"
