/*
 * Checks how a data file is made, opened and written in transactions. A DataFolder supplies the
 * file and reads it beside the Database under test, so pending work stays out of its sight until a
 * commit. Raw SQLite connections play the part of another program that holds a lock. The failures
 * are checked by number, and where it matters by words, and also by what they leave behind: no new
 * file, no open database and no pending work.
 */
#include "common/Failures.h"
#include "store/Database.h"
#include "store/NewDataFile.h"
#include "store/Recordset.h"
#include "store/WorkScope.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

// Each slot makes a DataFolder of its own, so none depends on what another wrote. A slot whose
// name ends in _data supplies the rows for the slot of the same name without it.
class DataFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newFileHasItsTablesViewsAndCountRows() {
        DataFolder folder;
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Draws")), QStringList{"0"});
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Lines")), QStringList{"0"});
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Winnings")), QStringList{"0"});
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Options")), QStringList{"0"});
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM SyndicateGraph")),
                 QStringList{"0"});
        // Both tables start with a row for each ball from 1 to 49 and a count of 0, so row 0 reads
        // "1|0" and row 48 reads "49|0".
        for (const char* table : {"DrawGraph", "BonusGraph"}) {
            const QStringList rows = folder.query(
                QStringLiteral("SELECT Number, Occurences FROM %1").arg(QLatin1String(table)));
            QCOMPARE(rows.size(), 49);
            for (int i = 0; i < 49; ++i)
                QCOMPARE(rows.at(i), QStringLiteral("%1|0").arg(i + 1));
        }
        QCOMPARE(folder.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' "
                                             "ORDER BY name")),
                 (QStringList{"SortedBonusGraph", "SortedDrawsGraph", "SortedSyndicateGraph"}));
        // Indexes that SQLite makes by itself for keys and unique columns have no SQL text, so the
        // null test leaves only those the schema names.
        QCOMPARE(
            folder.query(QStringLiteral("SELECT tbl_name || ' ' || name FROM sqlite_master "
                                        "WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN "
                                        "('Draws', 'Lines', 'Winnings', 'Options')")),
            QStringList{"Winnings WinningsByDrawDate"});
    }

    void neverOverwritesAFile() {
        DataFolder folder;
        folder.sql(QStringLiteral("INSERT INTO Lines (Name) VALUES ('kept')"));
        // The folder already holds a data file at this path, so the call must throw; the line
        // added above then shows that the old content survived.
        QVERIFY_THROWS_EXCEPTION(Failure, createDataFile(folder.dataPath()));
        QCOMPARE(folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"kept"});
    }

    // Opening fails, with the engine's words where it has them, and creates nothing.
    void openFailsOnAFileItCannotUse_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("words");
        // Empty content stands for no file at all: the test writes one only when there is
        // something to put in it.
        QTest::newRow("missing") << QByteArray() << failures::FileNotFound << "Could not find";
        // 32 characters 200 times over make 6400 bytes, well past SQLite's 100-byte header, so the
        // file is refused for what it holds and not for being short.
        QTest::newRow("not a database")
            << QByteArray("Dear diary, today I won nothing.").repeated(200)
            << failures::EngineBase + SQLITE_NOTADB << "file is not a database";
    }
    void openFailsOnAFileItCannotUse() {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QFETCH(QString, words);
        DataFolder folder(DataFolder::Content::Empty);
        // The block ends the QFile's life, which closes it and flushes the text to disk before the
        // database looks at it.
        if (!content.isEmpty()) {
            QFile file(folder.dataPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Database db;
        try {
            db.open(folder.dataPath());
            QFAIL("the file was opened");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), number);
            QVERIFY2(failure.description().contains(words), qPrintable(failure.description()));
        }
        QVERIFY(!db.isOpen());
        // A file that was missing must still be missing: SQLite's plain open would create it.
        QCOMPARE(QFile::exists(folder.dataPath()), !content.isEmpty());
    }

    void lockedFileFailsInsteadOfHanging() {
        DataFolder folder;
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(folder.dataPath().toUtf8().constData(), &other), SQLITE_OK);
        // An exclusive transaction keeps other connections from reading too, so even the first
        // look at the file meets the lock.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Database db;
        try {
            db.open(folder.dataPath());
            QFAIL("a locked file was opened");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), failures::EngineBase + SQLITE_BUSY);
            QCOMPARE(failure.description(),
                     QStringLiteral("Could not use '%1': the file is in use by another program.")
                         .arg(folder.dataPath()));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The same Database object is used again: a failed open must leave it fit for another try
        // once the lock is gone.
        db.open(folder.dataPath());
        QVERIFY(db.isOpen());
    }

    void workCommitsOnceAtTheOuterEnd() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        db.beginWork();
        db.beginWork();
        Recordset lines = db.openRecordset(QStringLiteral("Lines"));
        lines.addNew();
        lines.setValue(QStringLiteral("Name"), QStringLiteral("pending"));
        lines.update();
        // Two beginWork calls need two endWork calls. This one only closes the inner level, so the
        // row stays pending.
        db.endWork();
        // Another connection sees nothing until the outer end commits.
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Lines")), QStringList{"0"});
        db.endWork();
        QCOMPARE(folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"pending"});
    }

    // A handler whose transaction another program's write refuses leaves no work behind it: the
    // next handler's writes are its own transaction again, and a read between them takes no lock.
    void aRefusedBeginLeavesNoWorkOpen() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(folder.dataPath().toUtf8().constData(), &other), SQLITE_OK);
        // An immediate transaction takes the write lock at once but lets others read, so only the
        // beginning of a write is refused.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            // The constructor throws, so C++ never runs this object's destructor. The Database
            // itself must therefore take back the work it had started to count, or the next work
            // would be treated as nested.
            WorkScope refused(db);
            QFAIL("a transaction began beside another program's write");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), failures::EngineBase + SQLITE_BUSY);
        }
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);

        db.openRecordset(QStringLiteral("Lines")).close();
        // This would be refused if the read above had begun a transaction and kept the write lock.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        WorkScope work(db);
        Recordset lines = db.openRecordset(QStringLiteral("Lines"));
        lines.addNew();
        lines.setValue(QStringLiteral("Name"), QStringLiteral("pending"));
        lines.update();
        // No row is visible yet, so the new scope did begin a transaction of its own, and the
        // commit below is its outer end.
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Lines")), QStringList{"0"});
        work.commit();
        QCOMPARE(folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"pending"});
    }
};

DRAWKEEP_TEST(DataFileTest)
#include "DataFileTest.moc"
