#include "store/Maintenance.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/EngineFailure.h"
#include "store/MembersSchema.h"
#include "store/Schema.h"
#include "store/SyncToDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace {

// The engine's primary result code behind a failure; -1 for the system's own failures.
int engineCode(const Failure& failure) {
    if (failure.number() < failures::EngineBase)
        return -1;
    return (failure.number() - failures::EngineBase) & 0xff;
}

QString columnText(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

// "table Draws", "view SortedDrawsGraph", ... as the file's schema lists them.
QStringList objectsIn(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('table', 'view')", -1, &s,
        nullptr);
    QStringList objects;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            objects << columnText(s, 0);
    }
    const Failure failure = engineFailure(db);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        throw failure;
    return objects;
}

QString summary(const QStringList& problems) {
    if (problems.size() == 1)
        return problems.first();
    return QStringLiteral("%1 (%2 problems in all)").arg(problems.first()).arg(problems.size());
}

// The engine's words for a file it cannot use, told as what they mean for the data file.
Failure repairFailure(const Failure& failure, const QString& path) {
    switch (engineCode(failure)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return failures::dataFileInUse(path);
    case SQLITE_CORRUPT:
        return failures::dataFileDamaged(path, failure.description());
    case SQLITE_NOTADB:
        return failures::notDataFile(path, failure.description());
    default:
        return failure;
    }
}

// The change counter in the file's header, which the engine moves on with every commit while the
// file has a rollback journal. Read through the connection's own descriptor of the file: opening
// and closing another would let go of every lock this process holds on it, the engine's too.
quint32 changeCounter(Database& db, const QString& path) {
    sqlite3_file* file = nullptr;
    db.check(sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file));
    constexpr sqlite3_int64 counterAt = 24;
    unsigned char counter[sizeof(quint32)] = {};
    if (!file || !file->pMethods ||
        file->pMethods->xRead(file, counter, sizeof counter, counterAt) != SQLITE_OK)
        throw failures::fileAccess(QStringLiteral("read"), path);
    return qFromBigEndian<quint32>(counter);
}

// The change counter tells commits only while the file keeps a rollback journal, as the program
// keeps it. A file another program has turned to a write-ahead log is turned back; the engine
// refuses that while someone else has it open.
void keepRollbackJournal(Database& db, const QString& path) {
    sqlite3_stmt* s = db.statement(QStringLiteral("PRAGMA journal_mode = DELETE"));
    const int rc = sqlite3_step(s);
    const QString mode = rc == SQLITE_ROW ? columnText(s, 0) : QString();
    db.finish(s, rc);
    if (mode != QLatin1String("delete"))
        throw failures::dataFileInUse(path);
}

// A pass that reads every page reads them where the system keeps the file, without copying each
// into memory of its own that is handed back when the pass closes and taken again by the next.
void readThroughMap(Database& db) {
    db.execute(QStringLiteral("PRAGMA mmap_size = 1073741824"));
}

} // namespace

QStringList integrityProblems(Database& db) {
    sqlite3_stmt* s = db.statement(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const QString finding = columnText(s, 0);
        if (finding != QLatin1String("ok") && !finding.startsWith(QLatin1String("*** ")))
            problems << finding;
    }
    // A check that breaks off on damage has already named it in the rows before.
    if (problems.isEmpty())
        db.finish(s, rc);
    else
        sqlite3_reset(s);
    return problems;
}

void requireDataSchema(Database& db, const QString& path) {
    const QStringList present = objectsIn(db.handle());
    for (const QString& object : schemaObjects()) {
        if (!present.contains(object, Qt::CaseInsensitive))
            throw failures::notDataFile(path, QStringLiteral("it has no %1.").arg(object));
    }
    // The members record is added whole or not at all, so a file with part of it was damaged.
    QStringList missing;
    for (const QString& table : membersTables()) {
        if (!present.contains(QStringLiteral("table ") + table, Qt::CaseInsensitive))
            missing << table;
    }
    if (!missing.isEmpty() && missing.size() < membersTables().size())
        throw failures::dataFileDamaged(
            path, QStringLiteral("it holds only part of the members record (no %1).")
                      .arg(missing.join(QStringLiteral(", "))));
}

void RepairDatabase(const QString& path, const QString& vfs) {
    try {
        Database db;
        db.open(path, vfs);
        readThroughMap(db);
        if (sqlite3_db_readonly(db.handle(), "main") == 1)
            throw failures::readOnly(path);
        // Holding the file alone keeps other programs out while it is checked and rebuilt, and the
        // transaction takes back a rebuild that does not cure the damage.
        db.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        QStringList problems = integrityProblems(db);
        if (!problems.isEmpty()) {
            db.execute(QStringLiteral("REINDEX"));
            problems = integrityProblems(db);
        }
        if (!problems.isEmpty())
            throw failures::dataFileDamaged(path, summary(problems));
        requireDataSchema(db, path);
        // A file made before the program searched by index gets its indexes here.
        for (const QString& statement : indexStatements())
            db.execute(statement);
        db.execute(QStringLiteral("COMMIT"));
    } catch (const Failure& failure) {
        // The file was closed on the way out, its transaction rolled back.
        throw repairFailure(failure, path);
    }
}

quint32 CompactDatabase(const QString& source, const QString& destination, const QString& vfs) {
    if (QFileInfo::exists(destination))
        throw failures::fileExists(destination);
    Database db;
    db.open(source, vfs);
    readThroughMap(db);
    quint32 before = 0;
    quint32 after = 0;
    try {
        keepRollbackJournal(db, source);
        // The copy takes the engine's flushes from source's connection. It is only a stage on the
        // way back into source, read back at once, and source is written under its own journal
        // and flushed as every commit is: flushing the copy too would keep nothing safer.
        db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        before = changeCounter(db, source);
        db.execute(QStringLiteral("VACUUM INTO ?"), {destination});
        after = changeCounter(db, source);
    } catch (const Failure& failure) {
        db.close();
        // destination did not exist before: whatever stands there is this call's broken copy.
        QFile::remove(destination);
        if (engineCode(failure) == SQLITE_CANTOPEN || failure.number() == failures::ReadOnlyFolder)
            throw failures::fileAccess(QStringLiteral("create"), destination);
        throw repairFailure(failure, source);
    }
    db.close();
    // The copy is of one moment between the two readings only when no commit fell between them.
    if (before != after) {
        QFile::remove(destination);
        throw failures::dataFileInUse(source);
    }
    return after;
}

void replaceDatabase(const QString& replacement, const QString& path, quint32 version,
                     const std::function<void()>& midway, const QString& vfs) {
    Database copy;
    copy.open(replacement, vfs);
    readThroughMap(copy);
    Database target;
    target.open(path, vfs);
    // Finishing a backup that is not done rolls back what it wrote into path.
    std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> backup(
        sqlite3_backup_init(target.handle(), "main", copy.handle(), "main"), sqlite3_backup_finish);
    if (!backup)
        throw target.lastFailure(sqlite3_errcode(target.handle()));
    // A step of no pages takes path's exclusive lock, held until the copy is in: from here on no
    // one commits to path, so a counter still at version says nothing was committed since the
    // copy was made.
    int rc = sqlite3_backup_step(backup.get(), 0);
    if (rc == SQLITE_OK && changeCounter(target, path) != version)
        throw failures::dataFileInUse(path);
    if (rc == SQLITE_OK)
        rc = sqlite3_backup_step(backup.get(),
                                 std::max(1, sqlite3_backup_remaining(backup.get()) / 2));
    if (rc == SQLITE_OK && midway)
        midway();
    if (rc == SQLITE_OK)
        rc = sqlite3_backup_step(backup.get(), -1);
    if (rc != SQLITE_DONE) {
        sqlite3_backup_finish(backup.release());
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw failures::dataFileInUse(path);
        throw target.lastFailure(rc);
    }
    target.check(sqlite3_backup_finish(backup.release()));
    target.close();
    copy.close();
    if (!QFile::remove(replacement))
        throw failures::fileAccess(QStringLiteral("delete"), replacement);
    syncToDisk(QFileInfo(path).absolutePath());
}
