/*
 * Checks the members record as tables in the data file: present in a new file, added to an older
 * one after a backup, and carried through repair. An older file is imitated by dropping the
 * record's tables with removeMembersRecord. membersRecordIn tells the three states apart, Whole,
 * None and Partial, and the tests follow each of them through the upgrade or the repair.
 */
#include "common/Failures.h"
#include "members/logic/MembersData.h"
#include "members/logic/MembersUpgrade.h"
#include "store/Database.h"
#include "store/Maintenance.h"
#include "store/MembersSchema.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace {

// A file that cannot be opened reads as empty, so a missing backup differs from the bytes of a
// real data file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the Failure itself, so that tests can look at both its number and its description.
std::optional<Failure> failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

// Opens the file just to classify it. Opening does not add missing tables, which is why an older
// file still answers None.
MembersRecord recordOf(const DataFolder& folder) {
    Database db;
    db.open(folder.dataPath());
    return membersRecordIn(db);
}

} // namespace

class MembersDataFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewDataFileHoldsTheWholeRecord() {
        DataFolder folder;
        QCOMPARE(recordOf(folder), MembersRecord::Whole);
        QCOMPARE(folder.query(QStringLiteral("SELECT Id, Version FROM SchemaVersion")),
                 QStringList{QStringLiteral("1|1")});
        // The stake a new file starts with; RostersTest expects the same 10000 units in a seal.
        QCOMPARE(folder.query(QStringLiteral("SELECT StakePerLine FROM MembersSettings")),
                 QStringList{QStringLiteral("10000")});
        // The Parts' tables are as they always were: no key or index of the record touches them.
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                             "'index' AND tbl_name IN ('Draws', 'Lines', "
                                             "'Winnings', 'Options') AND name <> "
                                             "'WinningsByDrawDate'")),
                 QStringList{QStringLiteral("0")});
    }

    void theRecordKeepsItsKeys() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        // A payment of nobody, a second settings row and a second version row are refused.
        QVERIFY(failureOf([&] {
            // Ann is the one member, so ann + 1 belongs to nobody.
            data.db.execute(QStringLiteral("INSERT INTO Payments (MemberId, PaidOn, Amount) "
                                           "VALUES (?, '1999-06-01', 10000)"),
                            {ann + 1});
        }));
        QVERIFY(failureOf([&] {
            // The row with Id 1 is there from the start; another Id must be refused so that the
            // table keeps a single row.
            data.db.execute(
                QStringLiteral("INSERT INTO MembersSettings (Id, StakePerLine) VALUES (2, 1)"));
        }));
        QVERIFY(failureOf(
            [&] { data.db.execute(QStringLiteral("INSERT INTO SchemaVersion VALUES (2, 1)")); }));
    }

    void anOlderFileGetsTheRecordAfterABackup() {
        DataFolder folder;
        removeMembersRecord(folder);
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES ('Family', 1, 2, 3, 4, 5, 6)"));
        // Read before the upgrade, as the backup has to equal the file byte for byte as it was
        // then.
        const QByteArray before = bytesOf(folder.dataPath());
        QCOMPARE(recordOf(folder), MembersRecord::None);

        Database db;
        db.open(folder.dataPath());
        const QString backup = membersBackupPath(folder.dataPath());
        QCOMPARE(QFileInfo(backup).fileName(), QStringLiteral("DRAWKEEP.BAK"));
        QCOMPARE(QFileInfo(backup).absolutePath(), QFileInfo(folder.dataPath()).absolutePath());
        addMembersRecord(db, backup);
        QCOMPARE(membersRecordIn(db), MembersRecord::Whole);
        // Equal bytes also show the order of steps: a copy taken after the tables were added would
        // contain them.
        QCOMPARE(bytesOf(backup), before);
        QCOMPARE(folder.query(QStringLiteral("SELECT Name FROM Lines")),
                 QStringList{QStringLiteral("Family")});
        // No file may stay behind under the backup's name with .new added.
        QVERIFY(!QFileInfo::exists(backup + QStringLiteral(".new")));
    }

    void anEarlierBackupGivesWayToTheNewOne() {
        DataFolder folder;
        removeMembersRecord(folder);
        const QString backup = membersBackupPath(folder.dataPath());
        QFile old(backup);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Plain text that is no database, so the check below can tell old content from new.
        old.write("an older backup");
        old.close();
        Database db;
        db.open(folder.dataPath());
        addMembersRecord(db, backup);
        // An SQLite database file begins with these characters.
        QVERIFY(bytesOf(backup).startsWith("SQLite format 3"));
    }

    void aBackupThatCannotBeWrittenChangesNothing() {
        DataFolder folder;
        removeMembersRecord(folder);
        const QByteArray before = bytesOf(folder.dataPath());
        const QString backup = membersBackupPath(folder.dataPath());
        // A folder in the backup's place cannot be replaced by a file, whoever runs the test.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("DRAWKEEP.BAK/inside")));
        Database db;
        db.open(folder.dataPath());
        // The backup comes before the first change to the data file, so a failure here has to
        // leave the file without the record.
        const std::optional<Failure> failure = failureOf([&] { addMembersRecord(db, backup); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::BackupNotWritten);
        QVERIFY(failure->description().contains(backup));
        QCOMPARE(membersRecordIn(db), MembersRecord::None);
        // Closed first, so that the bytes compared are those left on disk when the connection is
        // done.
        db.close();
        QCOMPARE(bytesOf(folder.dataPath()), before);
        QVERIFY(QFileInfo(backup).isDir());
    }

    void repairKeepsTheRecord() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        data.db.execute(QStringLiteral("INSERT INTO Payments (MemberId, PaidOn, Amount, Note) "
                                       "VALUES (?, '1999-06-01', 25000, 'cash')"),
                        {ann});
        // The file is repaired, renamed and rewritten below, so the test's own connection must be
        // closed by then.
        data.db.close();
        const QString temp = data.folder.path() + QStringLiteral("/~TEMP.TMP");
        RepairDatabase(data.folder.dataPath());
        // Compacting reads from one path and writes to another: the data file moves aside and the
        // compacted copy takes its name.
        QVERIFY(QFile::rename(data.folder.dataPath(), temp));
        const quint32 version = CompactDatabase(temp, data.folder.dataPath());
        QVERIFY(QFile::remove(temp));
        Q_UNUSED(version);
        QCOMPARE(recordOf(data.folder), MembersRecord::Whole);
        // The join finds the payment only if MemberId still agrees in both tables after the copy.
        QCOMPARE(data.stored(QStringLiteral("SELECT m.Name, p.Amount, p.Note FROM Payments p "
                                            "JOIN Members m USING (MemberId)")),
                 QStringList{QStringLiteral("Ann|25000|cash")});
        // Indexes have to be carried over as well as rows.
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                            "'index' AND name = 'PaymentsByMember'")),
                 QStringList{QStringLiteral("1")});
    }

    void repairAcceptsAFileWithoutTheRecord() {
        DataFolder folder;
        removeMembersRecord(folder);
        RepairDatabase(folder.dataPath());
        // None is a proper state, so repair neither refuses the file nor adds the record.
        QCOMPARE(recordOf(folder), MembersRecord::None);
    }

    void repairCallsAFileWithPartOfTheRecordDamaged() {
        DataFolder folder;
        // Two tables go, so that the message must list more than one missing name.
        folder.sql(QStringLiteral("DROP TABLE Amendments"));
        folder.sql(QStringLiteral("DROP TABLE Payments"));
        QCOMPARE(recordOf(folder), MembersRecord::Partial);
        const std::optional<Failure> failure =
            failureOf([&] { RepairDatabase(folder.dataPath()); });
        QVERIFY(failure);
        // Some tables without the others is damage, unlike having none of them.
        QCOMPARE(failure->number(), failures::DataFileDamaged);
        QVERIFY2(failure->description().contains(QStringLiteral("no Amendments, Payments")),
                 qPrintable(failure->description()));
    }
};

DRAWKEEP_TEST(MembersDataFileTest)

#include "MembersDataFileTest.moc"
