#include "store/Maintenance.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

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
    const Failure failure =
        failures::engine(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        throw failure;
    return objects;
}

// What a new data file holds, read from one built in memory so the list follows the schema.
QStringList expectedObjects() {
    sqlite3* db = nullptr;
    QStringList objects;
    try {
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            throw failures::internal(QStringLiteral("no memory for the schema"));
        for (const QString& statement : schemaStatements()) {
            if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) !=
                SQLITE_OK)
                throw failures::internal(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        objects = objectsIn(db);
    } catch (const Failure&) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return objects;
}

void checkSchema(Database& db, const QString& path) {
    const QStringList present = objectsIn(db.handle());
    for (const QString& object : expectedObjects()) {
        if (!present.contains(object, Qt::CaseInsensitive))
            throw failures::notDataFile(path, QStringLiteral("it has no %1.").arg(object));
    }
}

// The engine's findings on the file; empty when it passes the check.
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

// What was written at path (a file or a folder's entries) is on the disk when this returns.
void syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw failures::fileAccess(QStringLiteral("write"), path);
}

} // namespace

void RepairDatabase(const QString& path) {
    try {
        Database db;
        db.open(path);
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
        checkSchema(db, path);
        db.execute(QStringLiteral("COMMIT"));
    } catch (const Failure& failure) {
        // The file was closed on the way out, its transaction rolled back.
        throw repairFailure(failure, path);
    }
}

void CompactDatabase(const QString& source, const QString& destination) {
    if (QFileInfo::exists(destination))
        throw failures::fileExists(destination);
    Database db;
    db.open(source);
    try {
        db.execute(QStringLiteral("VACUUM INTO ?"), {destination});
    } catch (const Failure& failure) {
        db.close();
        // destination did not exist before: whatever stands there is this call's broken copy.
        QFile::remove(destination);
        if (engineCode(failure) == SQLITE_CANTOPEN || failure.number() == failures::ReadOnlyFolder)
            throw failures::fileAccess(QStringLiteral("create"), destination);
        throw;
    }
    db.close();
    syncToDisk(destination);
}

void replaceDatabase(const QString& replacement, const QString& path) {
    // A journal beside the file belongs to a writer that has not finished; the engine would play
    // it into the replacement.
    for (const char* suffix : {"-journal", "-wal"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            throw failures::dataFileInUse(path);
    }
    if (std::rename(QFile::encodeName(replacement).constData(),
                    QFile::encodeName(path).constData()) != 0)
        throw failures::fileAccess(QStringLiteral("rename"), replacement);
    syncToDisk(QFileInfo(path).absolutePath());
}
