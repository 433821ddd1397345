#include "store/InterruptedRepair.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Maintenance.h"
#include "store/MembersSchema.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// The first bytes of every file the engine writes.
const QByteArray engineMagic("SQLite format 3\0", 16);

bool passesQuickCheck(Database& db) {
    sqlite3_stmt* s = db.statement(QStringLiteral("PRAGMA quick_check"));
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_ROW &&
                    QLatin1String(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) ==
                        QLatin1String("ok") &&
                    sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    return ok;
}

bool wholeDataFile(const QString& path) {
    try {
        Database db;
        db.open(path);
        requireDataSchema(db, path);
        return passesQuickCheck(db);
    } catch (const Failure&) {
        return false;
    }
}

// A table or view of the data file's own: the schema's, the members record's, the backup switch's.
bool dataFileObject(const QString& name) {
    return findTable(name) || membersTables().contains(name, Qt::CaseInsensitive) ||
           name.compare(QLatin1String("BackupSettings"), Qt::CaseInsensitive) == 0 ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// The compaction makes the data file's tables one after another and its views last, and a large
// copy reaches the disk before it is done: a copy cut short holds some of the data file's objects
// and nothing else. A schema that cannot be read is a copy cut short too.
bool holdsOnlyDataFileObjects(Database& db) {
    sqlite3_stmt* s = db.statement(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"));
    bool own = true;
    while (own && sqlite3_step(s) == SQLITE_ROW)
        own = dataFileObject(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    sqlite3_reset(s);
    return own;
}

// A compaction's copy, whole or cut short: the engine makes the file empty and writes its pages
// into it, so a copy cut short is empty, starts with a page not yet written, or is the engine's
// file that cannot be read in full. An engine file with a table or view of its own is another
// program's.
bool compactionCopy(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(engineMagic.size());
    file.close();
    if (start.isEmpty() || start == QByteArray(engineMagic.size(), '\0'))
        return true;
    if (start != engineMagic)
        return false;
    try {
        Database db;
        db.open(path);
        return holdsOnlyDataFileObjects(db);
    } catch (const Failure& failure) {
        return failure.number() != failures::NotDataFile;
    }
}

} // namespace

LeftTempFile clearInterruptedRepair(const QString& tempPath, const QString& dataPath) {
    if (!QFileInfo(tempPath).isFile())
        return QFileInfo::exists(tempPath) ? LeftTempFile::Kept : LeftTempFile::None;
    if (!compactionCopy(tempPath) || !wholeDataFile(dataPath))
        return LeftTempFile::Kept;
    return QFile::remove(tempPath) ? LeftTempFile::Removed : LeftTempFile::Kept;
}
