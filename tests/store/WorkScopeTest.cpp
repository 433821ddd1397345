#include "store/WorkScope.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <sqlite3.h>

namespace {

void addLine(Database& db, const QString& name) {
    db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, 1, 2, 3, 4, 5, 6)"),
               {name});
}

QStringList storedLines(const DataFolder& folder) {
    return folder.query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey"));
}

} // namespace

// A handler's work is stored whole or not at all.
class WorkScopeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aScopeLeftByAFailureStoresNothing() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        try {
            WorkScope work(db);
            addLine(db, QStringLiteral("first"));
            addLine(db, QStringLiteral("second"));
            throw failures::noCurrentRow();
        } catch (const Failure&) {
        }
        QVERIFY(storedLines(folder).isEmpty());
        QVERIFY(sqlite3_get_autocommit(db.handle()));
        // The file goes on taking work.
        WorkScope work(db);
        addLine(db, QStringLiteral("after"));
        work.commit();
        QCOMPARE(storedLines(folder), QStringList{"after"});
    }

    // An inner scope left without its commit undoes the whole work, not its own part: what an
    // outer scope does after it is a work of its own.
    void anInnerScopeLeftUndoesTheWholeWork() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        WorkScope outer(db);
        addLine(db, QStringLiteral("before"));
        try {
            WorkScope inner(db);
            addLine(db, QStringLiteral("inner"));
            throw failures::noCurrentRow();
        } catch (const Failure&) {
        }
        addLine(db, QStringLiteral("after"));
        outer.commit();
        QCOMPARE(storedLines(folder), QStringList{"after"});
    }

    // What a notice shows as done is committed before it; what an error report interrupts is
    // rolled back before it.
    void pendingWorkIsCommittedOrRolledBack() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        WorkScope work(db);
        addLine(db, QStringLiteral("noticed"));
        db.commitPendingWork();
        QCOMPARE(storedLines(folder), QStringList{"noticed"});
        addLine(db, QStringLiteral("reported"));
        db.rollbackPendingWork();
        QCOMPARE(storedLines(folder), QStringList{"noticed"});
        addLine(db, QStringLiteral("last"));
        work.commit();
        QCOMPARE(storedLines(folder), (QStringList{"noticed", "last"}));
    }

    // The disk is full part-way through the work and the engine rolls the transaction back
    // itself: nothing after that is committed on its own, and the commit says the work is gone.
    void workTheEngineUndidIsNeverTakenForACommit() {
        DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        db.execute(QStringLiteral("PRAGMA max_page_count = 1"));
        const QString line = QStringLiteral("x").repeated(1000);
        WorkScope work(db);
        addLine(db, QStringLiteral("first"));
        int failure = 0;
        for (int i = 0; i < 1000 && failure == 0; ++i)
            failure = failureNumber([&] {
                db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                                          "Ball5, Ball6) VALUES (?, 1, 2, 3, 4, 5, 6)"),
                           {line.left(30) + QString::number(i)});
                db.execute(QStringLiteral("INSERT INTO Winnings (DrawDate, LineName, Matches, "
                                          "Amount) VALUES ('1999-06-05', ?, ' 3', 1)"),
                           {line});
            });
        QCOMPARE(failure, failures::EngineBase + SQLITE_FULL);
        QVERIFY(sqlite3_get_autocommit(db.handle()));
        QCOMPARE(failureNumber([&] { addLine(db, QStringLiteral("alone")); }),
                 failures::WorkUndone);
        QCOMPARE(failureNumber([&] { work.commit(); }), failures::WorkUndone);
        QVERIFY(storedLines(folder).isEmpty());
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Winnings")), QStringList{"0"});

        // With room again the file takes work as before.
        db.execute(QStringLiteral("PRAGMA max_page_count = 1000000"));
        WorkScope again(db);
        addLine(db, QStringLiteral("again"));
        again.commit();
        QCOMPARE(storedLines(folder), QStringList{"again"});
    }
};

DRAWKEEP_TEST(WorkScopeTest)
#include "WorkScopeTest.moc"
