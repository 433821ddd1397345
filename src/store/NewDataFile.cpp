/*
 * Builds a fresh data file straight on an SQLite handle, without Database: schema, indexes,
 * members record and zero rows go in as one transaction, and a Failure on the way closes the
 * handle and removes the file.
 */
#include "store/NewDataFile.h"

#include "common/Failures.h"
#include "store/EngineFailure.h"
#include "store/MembersSchema.h"
#include "store/Schema.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

void run(sqlite3* db, const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineFailure(db);
}

} // namespace

void createDataFile(const QString& path) {
    if (QFileInfo::exists(path))
        throw failures::engine(SQLITE_CANTOPEN, QStringLiteral("%1 already exists.").arg(path));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw engineFailure(db);
        // Without this each statement, the 98 zero rows among them, would be a commit of its own,
        // with its own wait for the disk.
        run(db, QStringLiteral("BEGIN"));
        for (const QString& statement :
             schemaStatements() + indexStatements() + membersSchemaStatements())
            run(db, statement);
        for (const char* table : {"DrawGraph", "BonusGraph"}) {
            for (int number = 1; number <= 49; ++number)
                run(db, QStringLiteral("INSERT INTO %1 (\"Number\", \"Occurences\") VALUES (%2, 0)")
                            .arg(QString::fromLatin1(table))
                            .arg(number));
        }
        run(db, QStringLiteral("COMMIT"));
    } catch (const Failure&) {
        // SQLite wants a handle closed even when its open failed. The close comes before the
        // remove because Windows does not delete an open file.
        sqlite3_close(db);
        QFile::remove(path);
        throw;
    }
    sqlite3_close(db);
}
