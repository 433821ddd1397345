#include "store/BackupCopies.h"

#include "common/Failures.h"
#include "store/BackupSettings.h"
#include "store/Database.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QDateTime noon(QDate(2026, 12, 21), QTime(12, 0));

QStringList namesOf(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

QStringList rowsOf(const QString& path) {
    QStringList rows;
    Database copy;
    copy.openDataFile(path);
    for (const QString& table : faults::tables) {
        sqlite3_stmt* s =
            copy.statement(QStringLiteral("SELECT * FROM \"%1\" ORDER BY OrderKey").arg(table));
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                columns << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
            rows << table + u':' + columns.join(u'|');
        }
        sqlite3_reset(s);
    }
    return rows;
}

} // namespace

// The copies of the data file kept beside it: whole copies of one moment, named by it, written
// under a temporary name, the older ones of each kind removed beyond those kept.
class BackupCopiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        faults::fillWithRows(*folder, 60);
        db = std::make_unique<Database>();
        db->openDataFile(folder->dataPath());
    }
    void cleanup() {
        db.reset();
        folder.reset();
    }

    void aCopyHoldsEveryRowAndIsNamedByItsMoment() {
        const QString copy = makeBackupCopy(*db, BackupKind::Daily, noon);
        QCOMPARE(copy, folder->path() + QStringLiteral("/Backups/DRAWKEEP-2026-12-21-1200.DAT"));
        QCOMPARE(rowsOf(copy), faults::allRows(*folder));
        QCOMPARE(faults::integrityOf(copy), QStringLiteral("ok"));
        QCOMPARE(QDir(backupFolderFor(folder->dataPath())).entryList(QDir::Files),
                 (QStringList{"BACKUPS.TXT", "DRAWKEEP-2026-12-21-1200.DAT"}));
        // A second copy in the same minute is a copy of its own.
        const QString second = makeBackupCopy(*db, BackupKind::BeforeCommand, noon);
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("DRAWKEEP-2026-12-21-1200-2.DAT"));
        QCOMPARE(namesOf(backupCopies(folder->dataPath())),
                 (QStringList{"DRAWKEEP-2026-12-21-1200-2.DAT", "DRAWKEEP-2026-12-21-1200.DAT"}));
    }

    // The copy is of one moment: a write another program has under way is not in it.
    void aWriteUnderWayIsNotCopied() {
        const faults::OtherProgram other(folder->dataPath(),
                                         faults::OtherProgram::Activity::Writing);
        QVERIFY(other.held());
        const QStringList rows = faults::allRows(*folder);
        const QString copy = makeBackupCopy(*db, BackupKind::Daily, noon);
        QCOMPARE(rowsOf(copy), rows);
    }

    // The last 7 daily copies and the last 5 before a command are kept; a file the user put in
    // the folder is never removed, nor a copy of the other kind.
    void theNewestOfEachKindAreKept() {
        const QDir backups(backupFolderFor(folder->dataPath()));
        QVERIFY(QDir().mkpath(backups.path()));
        faults::writeBytes(backups.filePath(QStringLiteral("DRAWKEEP-2000-01-01-0000.DAT")),
                           "the user's own");
        QStringList daily;
        QStringList before;
        for (int i = 0; i < 10; ++i) {
            daily << makeBackupCopy(*db, BackupKind::Daily, noon.addDays(i));
            before << makeBackupCopy(*db, BackupKind::BeforeCommand, noon.addDays(i).addSecs(60));
        }
        QStringList kept = daily.mid(3) + before.mid(5);
        for (const QString& path : daily + before)
            QCOMPARE(QFileInfo::exists(path), kept.contains(path));
        std::sort(kept.begin(), kept.end(), std::greater<>());
        QCOMPARE(backupCopies(folder->dataPath()), kept);
        QCOMPARE(faults::bytesOf(backups.filePath(QStringLiteral("DRAWKEEP-2000-01-01-0000.DAT"))),
                 QByteArray("the user's own"));
    }

    void aDailyCopyIsKnownByItsDay() {
        QVERIFY(!dailyCopyMadeOn(folder->dataPath(), noon.date()));
        makeBackupCopy(*db, BackupKind::BeforeCommand, noon);
        QVERIFY(!dailyCopyMadeOn(folder->dataPath(), noon.date()));
        const QString copy = makeBackupCopy(*db, BackupKind::Daily, noon);
        QVERIFY(dailyCopyMadeOn(folder->dataPath(), noon.date()));
        QVERIFY(!dailyCopyMadeOn(folder->dataPath(), noon.date().addDays(1)));
        // A copy the user took away is no copy.
        QVERIFY(QFile::remove(copy));
        QVERIFY(!dailyCopyMadeOn(folder->dataPath(), noon.date()));
    }

    // A copy cut short (the program killed while writing it) lies under its temporary name: it
    // is never listed and goes at the next copy.
    void aCopyCutShortIsNeverTakenForOne() {
        const QDir backups(backupFolderFor(folder->dataPath()));
        QVERIFY(QDir().mkpath(backups.path()));
        const QString cut = backups.filePath(QStringLiteral("DRAWKEEP-2026-12-21-1159.DAT.part"));
        faults::writeBytes(cut, QByteArray("SQLite format 3\0", 16));
        QVERIFY(backupCopies(folder->dataPath()).isEmpty());
        makeBackupCopy(*db, BackupKind::Daily, noon);
        QVERIFY(!QFileInfo::exists(cut));
        QCOMPARE(backupCopies(folder->dataPath()).size(), 1);
    }

    // Where no copy can be made the failure says why, and nothing is left.
    void aCopyThatCannotBeMadeFailsAndLeavesNothing() {
        faults::writeBytes(backupFolderFor(folder->dataPath()), "a file in the folder's place");
        const QByteArray data = faults::bytesOf(folder->dataPath());
        try {
            makeBackupCopy(*db, BackupKind::Daily, noon);
            QFAIL("a copy was made");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), failures::FileAccess);
        }
        QCOMPARE(faults::bytesOf(folder->dataPath()), data);
    }

    // A copy to a file the user chose replaces what was there only once it is whole and checked.
    void aCopyToAChosenFileIsChecked() {
        const QString chosen = folder->path() + QStringLiteral("/chosen.DAT");
        faults::writeBytes(chosen, "an older file");
        backUpTo(*db, chosen);
        QCOMPARE(rowsOf(chosen), faults::allRows(*folder));
        QVERIFY(!QFileInfo::exists(chosen + QStringLiteral(".part")));
        // A folder that does not exist: the failure, and nothing made.
        const QString nowhere = folder->path() + QStringLiteral("/none/copy.DAT");
        QVERIFY_THROWS_EXCEPTION(Failure, backUpTo(*db, nowhere));
        QVERIFY(!QFileInfo::exists(QFileInfo(nowhere).absolutePath()));
    }

    // A restore writes a checked copy in, and refuses anything else with the file unchanged.
    void aRestoreWritesOnlyADataFileIn() {
        const QString copy = makeBackupCopy(*db, BackupKind::Daily, noon);
        db->close();
        folder->sql(QStringLiteral("DELETE FROM Lines"));
        const QByteArray before = faults::bytesOf(folder->dataPath());
        // An empty file, which the engine takes for an empty database, and text.
        for (const QByteArray& content : {QByteArray(), QByteArray("Dear diary")}) {
            const QString other = folder->path() + QStringLiteral("/other.DAT");
            faults::writeBytes(other, content);
            QVERIFY_THROWS_EXCEPTION(Failure, restoreDataFile(other, folder->dataPath()));
            QCOMPARE(faults::bytesOf(folder->dataPath()), before);
        }
        restoreDataFile(copy, folder->dataPath());
        QCOMPARE(rowsOf(folder->dataPath()), rowsOf(copy));
        QCOMPARE(faults::integrityOf(folder->dataPath()), QStringLiteral("ok"));
        // Where there is no data file, the copy takes its place.
        QVERIFY(QFile::remove(folder->dataPath()));
        restoreDataFile(copy, folder->dataPath());
        QCOMPARE(rowsOf(folder->dataPath()), rowsOf(copy));
    }

    // The daily copy's switch lives in a table of its own, made when it is first changed.
    void theDailySwitchIsKeptInTheDataFile() {
        QVERIFY(dailyBackupsOn(*db));
        setDailyBackups(*db, false);
        QVERIFY(!dailyBackupsOn(*db));
        setDailyBackups(*db, true);
        QVERIFY(dailyBackupsOn(*db));
        QCOMPARE(folder->query(QStringLiteral("SELECT SettingsKey, DailyCopies FROM "
                                              "BackupSettings")),
                 QStringList{QStringLiteral("1|1")});
    }

private:
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Database> db;
};

DRAWKEEP_TEST(BackupCopiesTest)
#include "BackupCopiesTest.moc"
