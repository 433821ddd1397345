/*
 * Runs commands that write lines to a real data file and checks the history they leave. A
 * WorkScope holds the transaction, a ChangeNote inside it gathers the values, and the entry can be
 * seen in the file only once the work commits. Results are read, and outside edits made, through
 * the DataFolder rather than through the Database being tested. firstBrokenEntry then walks the
 * stored entries and gives the first that does not match, or nothing when they all do.
 */
#include "store/ChangeHistory.h"

#include "common/Failures.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "store/Savepoint.h"
#include "store/WorkScope.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <sqlite3.h>

namespace {

// Five seconds past the hour, so a stored time that lost its seconds would not match the expected
// text.
const QDateTime Noon(QDate(1999, 6, 9), QTime(12, 0, 5));

// A command of the test's own: one line written, its change noted.
void writeLine(Database& db, const QString& name) {
    // No work is begun here: the caller holds the WorkScope, and so decides whether the line and
    // its note are stored or dropped together. The note's life spans the insert it describes.
    ChangeNote note(db, changeKind::Lines, QStringLiteral("Line added"));
    db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, 1, 2, 3, 4, 5, 6)"),
               {name});
    // Only the after values are given. The before values stay untouched and are stored as {}, as
    // the first test expects.
    note.after() = {{QStringLiteral("name"), name}};
    note.done();
}

// The commit has to be called: a WorkScope that ends without it leaves neither line nor entry,
// which workRolledBackLeavesNoEntry relies on.
void committedLine(Database& db, const QString& name) {
    WorkScope work(db);
    writeLine(db, name);
    work.commit();
}

// One text per entry, its columns joined by a bar, in the order of the ids. Hash and Previous are
// left out, since the tests judge those through firstBrokenEntry.
QStringList entries(const DataFolder& folder) {
    return folder.query(
        QStringLiteral("SELECT EntryId, ChangedAt, Kind, Command, Before, After FROM ChangeHistory "
                       "ORDER BY EntryId"));
}

// Members are destroyed in reverse order, so the database goes before the folder that holds its
// file. The clock function keeps the address of this object, so a History must stay where it was
// made and not be copied or moved.
struct History {
    History() {
        db.open(folder.dataPath());
        // The clock is read at each call and not copied here, so a test moves the time on by
        // assigning to clock between two commands.
        db.setChangeClock([this] { return clock; });
    }
    DataFolder folder;
    Database db;
    QDateTime clock = Noon;
};

} // namespace

// The history as the write road keeps it: one entry per command, in the command's transaction,
// chained so that an edit from outside is found.
class ChangeHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCommittedCommandHasOneEntryWithItsTimeAndValues() {
        History h;
        committedLine(h.db, QStringLiteral("Ann"));
        // Ninety seconds after 12:00:05 is 12:01:35, the time expected in the second entry.
        h.clock = Noon.addSecs(90);
        committedLine(h.db, QStringLiteral("Bob"));
        QCOMPARE(entries(h.folder),
                 (QStringList{"1|1999-06-09T12:00:05|Lines|Line added|{}|{\"name\":\"Ann\"}",
                              "2|1999-06-09T12:01:35|Lines|Line added|{}|{\"name\":\"Bob\"}"}));
        // No broken entry means that both hashes match their content and that the second entry
        // follows on from the first.
        QCOMPARE(firstBrokenEntry(h.db), std::nullopt);
    }

    // A note inside another's command (a draw saved by an import) makes no entry of its own.
    void aNoteInsideAnotherIsPartOfItsCommand() {
        History h;
        WorkScope work(h.db);
        // The outer note is open before either line is written, which is what makes the two notes
        // in writeLine inner ones. Both are done before the outer one is.
        ChangeNote outer(h.db, changeKind::Draws, QStringLiteral("Draws imported"));
        writeLine(h.db, QStringLiteral("Ann"));
        writeLine(h.db, QStringLiteral("Bob"));
        outer.after() = {{QStringLiteral("draws imported"), 2}};
        outer.done();
        work.commit();
        // A single row is expected, with the outer command's words and values: neither Ann nor Bob
        // appears in it, though both notes were completed.
        QCOMPARE(h.folder.query(QStringLiteral("SELECT Command, After FROM ChangeHistory")),
                 QStringList{"Draws imported|{\"draws imported\":2}"});
    }

    void workRolledBackLeavesNoEntry() {
        History h;
        try {
            WorkScope work(h.db);
            writeLine(h.db, QStringLiteral("Ann"));
            // Any Failure would serve. It leaves the block before a commit is reached, so the
            // WorkScope is destroyed with its work still pending.
            throw failures::noCurrentRow();
        } catch (const Failure&) {
        }
        QVERIFY(entries(h.folder).isEmpty());
        // Nor does its note turn up with the next command's.
        committedLine(h.db, QStringLiteral("Bob"));
        // Ann's note had been done before the rollback, so it must have been dropped with the
        // work; otherwise two rows, or Ann's values, would show here.
        QCOMPARE(h.folder.query(QStringLiteral("SELECT After FROM ChangeHistory")),
                 QStringList{"{\"name\":\"Bob\"}"});
    }

    void aSavepointUndoneTakesItsNotesOnly() {
        History h;
        WorkScope work(h.db);
        writeLine(h.db, QStringLiteral("kept"));
        {
            // The savepoint is never told to keep its work, so the end of this inner block undoes
            // the line and its note. The block must close before the commit below, or the piece
            // would still be open then.
            Savepoint piece(h.db, QStringLiteral("piece"));
            writeLine(h.db, QStringLiteral("undone"));
        }
        work.commit();
        QCOMPARE(h.folder.query(QStringLiteral("SELECT After FROM ChangeHistory")),
                 QStringList{"{\"name\":\"kept\"}"});
        QCOMPARE(h.folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"kept"});
    }

    // A notice in the middle of a handler commits the work so far: its entry goes with it.
    void workCommittedPartWayTakesItsEntries() {
        History h;
        WorkScope work(h.db);
        writeLine(h.db, QStringLiteral("Ann"));
        h.db.commitPendingWork();
        // The entry is already in the file although the WorkScope has not been committed yet.
        QCOMPARE(entries(h.folder).size(), 1);
        // Bob's line belongs to the work that goes on after the part-way commit, so the rollback
        // below takes that line and its note but can no longer reach Ann's.
        writeLine(h.db, QStringLiteral("Bob"));
        h.db.rollbackPendingWork();
        // Nothing is pending by now, and a commit with nothing noted must add no entry: the count
        // stays at one.
        work.commit();
        QCOMPARE(entries(h.folder).size(), 1);
        QCOMPARE(h.folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"Ann"});
    }

    // An older file without the record keeps working as before, with no history.
    void aFileWithoutTheHistoryWritesAsBefore() {
        History h;
        // The table is dropped while the database is already open, so the absence has to be
        // noticed at the write and not only on opening.
        h.folder.sql(QStringLiteral("DROP TABLE ChangeHistory"));
        committedLine(h.db, QStringLiteral("Ann"));
        QCOMPARE(h.folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"Ann"});
        QVERIFY(!keepsHistory(h.db));
        // With no table to read, the answer is the same as for a whole chain, not a failure.
        // keepsHistory is what tells the two apart.
        QCOMPARE(firstBrokenEntry(h.db), std::nullopt);
    }

    // The disk full while the entry is written: the write goes with it, nothing is stored.
    void anEntryThatCannotBeWrittenTakesTheWriteBack() {
        History h;
        committedLine(h.db, QStringLiteral("Ann"));
        // Far more text than one page of SQLite's default 4096 bytes holds, so storing the entry
        // needs new pages.
        const QString big(20000, u'x');
        try {
            WorkScope work(h.db);
            ChangeNote note(h.db, changeKind::Lines, QStringLiteral("Line added"));
            h.db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                                        "Ball5, Ball6) VALUES ('Bob', 1, 2, 3, 4, 5, 6)"));
            note.after() = {{QStringLiteral("filler"), big}};
            note.done();
            // The file may not grow by another page: the entry does not fit.
            sqlite3_stmt* count = h.db.statement(QStringLiteral("PRAGMA page_count"));
            sqlite3_step(count);
            const qint64 pages = sqlite3_column_int64(count, 0);
            // Resetting ends the read, so that no statement is still running when the limit is set
            // and the work commits.
            sqlite3_reset(count);
            h.db.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            work.commit();
            QFAIL("the commit stored an entry that did not fit");
        } catch (const Failure& failure) {
            // Engine failures are numbered EngineBase plus SQLite's own code, so a number above
            // the base shows that the refusal came from the engine.
            QVERIFY2(failure.number() > failures::EngineBase, qPrintable(failure.description()));
        }
        // The limit belongs to the open connection, so it has to be raised again before Cy's line
        // can be written through the same database.
        h.db.execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        // Bob's insert had succeeded by itself; it is gone because the commit it shared with the
        // entry failed.
        QCOMPARE(h.folder.query(QStringLiteral("SELECT Name FROM Lines")), QStringList{"Ann"});
        QCOMPARE(entries(h.folder).size(), 1);
        // The failed commit must not leave its note or a half-advanced chain behind: Cy's entry is
        // the second and follows directly on Ann's.
        committedLine(h.db, QStringLiteral("Cy"));
        QCOMPARE(entries(h.folder).size(), 2);
        QCOMPARE(firstBrokenEntry(h.db), std::nullopt);
    }

    // Outside edits, each found at the first entry that no longer matches.
    void anOutsideEditIsFoundAndNamed_data() {
        // Each row holds the edit, with statements parted by a semicolon and a space, and the id
        // expected to be named. The ids assume the four entries that the test writes first.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<qint64>("named");
        QTest::newRow("values changed") << "UPDATE ChangeHistory SET After = "
                                           "'{\"name\":\"Zed\"}' WHERE EntryId = 2"
                                        << qint64(2);
        QTest::newRow("time changed")
            << "UPDATE ChangeHistory SET ChangedAt = '1999-06-10T12:00:05' WHERE EntryId = 3"
            << qint64(3);
        // Entry 3 is untouched, but the hash it names as its previous one belonged to entry 2, so
        // the gap shows at the entry after it.
        QTest::newRow("entry removed")
            << "DELETE FROM ChangeHistory WHERE EntryId = 2" << qint64(3);
        // Entry 2 is now the first one, yet still names a previous hash, which the true first
        // entry would not share.
        QTest::newRow("first entry removed")
            << "DELETE FROM ChangeHistory WHERE EntryId = 1" << qint64(2);
        // The ids run 1, 2, 3 again without a gap, but the new 2 is the old 3, which was hashed
        // under its old number and after another entry.
        QTest::newRow("renumbered over a removed one")
            << "DELETE FROM ChangeHistory WHERE EntryId = 2; "
               "UPDATE ChangeHistory SET EntryId = EntryId - 1 WHERE EntryId > 2"
            << qint64(2);
        // The hash put in is entry 4's: well formed, but not the hash of entry 3's changed
        // content.
        QTest::newRow("hash made again for the edit")
            << "UPDATE ChangeHistory SET Command = 'Line gone', Hash = "
               "(SELECT Hash FROM ChangeHistory WHERE EntryId = 4) WHERE EntryId = 3"
            << qint64(3);
        // No later entry names the last one's hash, so this edit shows only when the entry's own
        // content is hashed again.
        QTest::newRow("last entry changed")
            << "UPDATE ChangeHistory SET Kind = 'Draws' WHERE EntryId = 4" << qint64(4);
    }
    void anOutsideEditIsFoundAndNamed() {
        QFETCH(QString, edit);
        QFETCH(qint64, named);
        History h;
        for (const char* name : {"Ann", "Bob", "Cy", "Di"})
            committedLine(h.db, QString::fromLatin1(name));
        // The edits go to the file one statement at a time, behind the open database's back.
        for (const QString& statement : edit.split(QStringLiteral("; ")))
            h.folder.sql(statement);
        const std::optional<HistoryEntry> broken = firstBrokenEntry(h.db);
        // Stops the test when nothing was found, before the optional is read below.
        QVERIFY(broken);
        QCOMPARE(broken->id, named);
    }

    // An entry taken out by one who knows how each is hashed: the later ones renumbered and
    // hashed again over their own content still name a previous hash that is no longer there.
    void anEntryTakenOutAndTheRestHashedAgainIsFound() {
        History h;
        for (const char* name : {"Ann", "Bob", "Cy", "Di"})
            committedLine(h.db, QString::fromLatin1(name));
        h.folder.sql(QStringLiteral("DELETE FROM ChangeHistory WHERE EntryId = 2"));
        h.folder.sql(
            QStringLiteral("UPDATE ChangeHistory SET EntryId = EntryId - 1 WHERE EntryId > 2"));
        // The rows are all read before the first update. The first is skipped, since entry 1 kept
        // both its number and its content.
        for (const QString& row :
             h.folder
                 .query(QStringLiteral(
                     "SELECT EntryId, ChangedAt, Kind, Command, Before, After, Previous "
                     "FROM ChangeHistory"))
                 .mid(1)) {
            // Splitting at the bar works because none of the values written here contains one; the
            // seven columns become f[0] to f[6].
            const QStringList f = row.split(u'|');
            // Previous is passed on just as stored, so the old entry 3 still names the hash of the
            // removed entry 2. The entry's own hash is left blank, being what is worked out next.
            const HistoryEntry entry{f[0].toLongLong(),
                                     QDateTime::fromString(f[1], Qt::ISODate),
                                     f[2],
                                     f[3],
                                     f[4],
                                     f[5],
                                     f[6],
                                     {}};
            h.folder.sql(QStringLiteral("UPDATE ChangeHistory SET Hash = ? WHERE EntryId = ?"),
                         {historyHash(entry), entry.id});
        }
        const std::optional<HistoryEntry> broken = firstBrokenEntry(h.db);
        QVERIFY(broken);
        QCOMPARE(broken->id, qint64(2));
        // Cy was written third and renumbered to 2, so the entry named is the one that followed
        // the removed Bob.
        QCOMPARE(broken->after, QStringLiteral("{\"name\":\"Cy\"}"));
    }

    // The hash is of the entry as stored: the same content gives the same hash, any field
    // changed another.
    void theHashCoversEveryField() {
        const HistoryEntry entry{3,
                                 Noon,
                                 QStringLiteral("Lines"),
                                 QStringLiteral("Line added"),
                                 QStringLiteral("{}"),
                                 QStringLiteral("{\"name\":\"Ann\"}"),
                                 QStringLiteral("ab"),
                                 {}};
        const QString hash = historyHash(entry);
        QCOMPARE(hash.size(), 64);
        // Hashing twice shows that nothing but the entry goes into the hash, such as the present
        // time.
        QCOMPARE(historyHash(entry), hash);
        // Seven copies, each with one field altered below. A field added to what is hashed needs a
        // copy of its own and a larger count here.
        std::vector<HistoryEntry> changed(7, entry);
        changed[0].id = 4;
        changed[1].changedAt = Noon.addSecs(1);
        changed[2].kind = QStringLiteral("Draws");
        changed[3].command = QStringLiteral("Line changed");
        // The same empty JSON object written with a space: the stored text is hashed, not its
        // meaning.
        changed[4].before = QStringLiteral("{ }");
        changed[5].after = QStringLiteral("{\"name\":\"An\"}");
        changed[6].previous = QStringLiteral("ac");
        for (const HistoryEntry& other : changed)
            QVERIFY(historyHash(other) != hash);
        // Field ends keep two fields from reading as one.
        HistoryEntry shifted = entry;
        // Kind and command joined end to end read "LinesLine added" in both entries, so a hash
        // over the bare joined text could not tell them apart.
        shifted.kind = QStringLiteral("LinesLine added");
        shifted.command.clear();
        QVERIFY(historyHash(shifted) != hash);
    }

    void valuesReadTheSameInEveryLocale_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        // Units are ten-thousandths of a pound: 125000 / 10000 is 12.5, written with two decimals
        // as 12.50.
        QTest::newRow("pounds") << qint64(125000) << "12.50";
        QTest::newRow("nothing") << qint64(0) << "0.00";
        // The one unit over 12.50 is kept: two decimals are the least that is written, and more
        // appear when the value needs them.
        QTest::newRow("part of a penny") << qint64(125001) << "12.5001";
        QTest::newRow("pence only") << qint64(500) << "0.05";
        QTest::newRow("below nothing") << qint64(-10000) << "-1.00";
        // The point is a full stop and the thousands are not grouped, whatever a locale would do.
        QTest::newRow("large") << qint64(90000000000) << "9000000.00";
    }
    void valuesReadTheSameInEveryLocale() {
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(moneyValue(Money::fromUnits(units)), text);
    }

    // The record's tables and the history among them: a file with part of it is damaged.
    void theHistoryIsPartOfTheMembersRecord() {
        QVERIFY(membersTables().contains(ChangeHistoryTable));
        History h;
        QCOMPARE(membersRecordIn(h.db), MembersRecord::Whole);
        // One missing table is enough to turn Whole into Partial, and the answer comes from the
        // file as it is now, not as it was when opened.
        h.folder.sql(QStringLiteral("DROP TABLE ChangeHistory"));
        QCOMPARE(membersRecordIn(h.db), MembersRecord::Partial);
    }
};

// A Q_OBJECT class defined in a source file needs its generated moc code included after the class
// is complete.
DRAWKEEP_TEST(ChangeHistoryTest)
#include "ChangeHistoryTest.moc"
