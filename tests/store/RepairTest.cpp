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

using faults::Fault;

Q_DECLARE_METATYPE(faults::Fault)

namespace {

std::optional<Failure> failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

} // namespace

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
        QVERIFY(!QFileInfo::exists(folder.dataPath() + QStringLiteral("-journal")));
    }

    void repairRebuildsAnIndexThatDisagreesWithItsTable() {
        DataFolder folder;
        faults::fillWithRows(folder, 50);
        // The index is told it covers another column than the one its entries were built from.
        folder.sql(QStringLiteral("CREATE INDEX LinesByName ON Lines (Name)"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(folder.dataPath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                              "'CREATE INDEX LinesByName ON Lines (Ball1)' "
                              "WHERE name = 'LinesByName'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        QVERIFY(faults::integrityOf(folder.dataPath()) != QStringLiteral("ok"));
        const QStringList rows = faults::allRows(folder);

        RepairDatabase(folder.dataPath());
        QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
        QCOMPARE(faults::allRows(folder), rows);
    }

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
        QCOMPARE(QFileInfo::exists(folder.dataPath()), fault != Fault::Missing);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 fault == Fault::Missing ? 0 : 1);
    }

    void repairRefusesAReadOnlyFile() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const QByteArray before = faults::bytesOf(folder.dataPath());
        const faults::ReadOnlyPath readOnly(folder.dataPath());
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any file");
        const std::optional<Failure> failure =
            failureOf([&] { RepairDatabase(folder.dataPath()); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::ReadOnly);
        QCOMPARE(faults::bytesOf(folder.dataPath()), before);
    }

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
        QVERIFY(folder.query(QStringLiteral("PRAGMA freelist_count")).value(0).toInt() > 0);
        const QByteArray source = faults::bytesOf(folder.dataPath());
        QVERIFY(QDir(folder.path()).mkdir(folderName));
        const QString destination = folder.path() + u'/' + folderName + QStringLiteral("/DK.DAT");

        CompactDatabase(folder.dataPath(), destination);
        QCOMPARE(faults::bytesOf(folder.dataPath()), source);
        QCOMPARE(faults::integrityOf(destination), QStringLiteral("ok"));
        QVERIFY2(QFileInfo(destination).size() < source.size(),
                 qPrintable(QStringLiteral("%1 bytes, was %2")
                                .arg(QFileInfo(destination).size())
                                .arg(source.size())));
        DataFolder copy(DataFolder::Content::Empty);
        QVERIFY(QFile::copy(destination, copy.dataPath()));
        QCOMPARE(faults::allRows(copy), faults::allRows(folder));
        // A row added afterwards still comes last.
        copy.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                "Ball6) VALUES ('Newest', 1, 2, 3, 4, 5, 6)"));
        QCOMPARE(copy.query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey")).last(),
                 QStringLiteral("Newest"));
    }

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
        const QString destination =
            folder.path() + destinationFolder + QStringLiteral("/~TEMP.TMP");
        const std::optional<Failure> failure =
            failureOf([&] { CompactDatabase(folder.dataPath(), destination); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), number);
        QVERIFY(!QFileInfo::exists(destination));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 sourceThere ? 1 : 0);
    }

    void compactionReportsAFolderItCannotWriteTo() {
        DataFolder folder;
        faults::fillWithRows(folder, 10);
        const faults::ReadOnlyPath readOnly(folder.path());
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any folder");
        const QString destination = folder.path() + QStringLiteral("/~TEMP.TMP");
        const std::optional<Failure> failure =
            failureOf([&] { CompactDatabase(folder.dataPath(), destination); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::FileAccess);
        QVERIFY(failure->description().contains(destination));
        QVERIFY(!QFileInfo::exists(destination));
    }

    void replacementTakesTheFilesPlace() {
        DataFolder folder;
        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        faults::writeBytes(replacement, "the compacted copy");
        replaceDatabase(replacement, folder.dataPath());
        QCOMPARE(faults::bytesOf(folder.dataPath()), QByteArray("the compacted copy"));
        QVERIFY(!QFileInfo::exists(replacement));
    }

    // A journal beside the file means a writer is not done; the engine would play it into the
    // replacement.
    void replacementWaitsForAJournal_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("rollback journal") << "-journal";
        QTest::newRow("write-ahead log") << "-wal";
    }
    void replacementWaitsForAJournal() {
        QFETCH(QString, suffix);
        DataFolder folder;
        const QByteArray data = faults::bytesOf(folder.dataPath());
        const QString replacement = folder.path() + QStringLiteral("/~TEMP.TMP");
        faults::writeBytes(replacement, "the compacted copy");
        faults::writeBytes(folder.dataPath() + suffix, "a writer's journal");
        const std::optional<Failure> failure =
            failureOf([&] { replaceDatabase(replacement, folder.dataPath()); });
        QVERIFY(failure);
        QCOMPARE(failure->number(), failures::DataFileInUse);
        QCOMPARE(faults::bytesOf(folder.dataPath()), data);
        QCOMPARE(faults::bytesOf(replacement), QByteArray("the compacted copy"));
        QCOMPARE(faults::bytesOf(folder.dataPath() + suffix), QByteArray("a writer's journal"));
    }
};

DRAWKEEP_TEST(RepairTest)
#include "RepairTest.moc"
