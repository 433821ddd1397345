#include "store/InterruptedRepair.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/Maintenance.h"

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

// A compaction's copy, whole or cut short: the engine makes the file empty and writes its pages
// into it, so a copy cut short is empty, starts with a page not yet written, or is the engine's
// file that cannot be read in full. An
// engine file that reads as something other than a data file is another program's.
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
        requireDataSchema(db, path);
    } catch (const Failure& failure) {
        return failure.number() != failures::NotDataFile;
    }
    return true;
}

} // namespace

LeftTempFile clearInterruptedRepair(const QString& tempPath, const QString& dataPath) {
    if (!QFileInfo(tempPath).isFile())
        return QFileInfo::exists(tempPath) ? LeftTempFile::Kept : LeftTempFile::None;
    if (!compactionCopy(tempPath) || !wholeDataFile(dataPath))
        return LeftTempFile::Kept;
    return QFile::remove(tempPath) ? LeftTempFile::Removed : LeftTempFile::Kept;
}
