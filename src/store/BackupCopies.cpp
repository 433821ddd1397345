/*
 * Makes, prunes, lists, checks and restores copies of the data file. A new copy goes through
 * copyAndRename: the engine's backup API fills a .part file, a check may read it, and it is synced
 * to the disk and renamed. makeBackupCopy then enters the copy in the index, oldest first, and
 * pruning, dailyCopyMadeOn and backupCopies go by that index rather than by a folder listing.
 * restoreDataFile uses the same API the other way, into an existing data file, once
 * checkDataFileCopy has passed the copy.
 */
#include "store/BackupCopies.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/EngineFailure.h"
#include "store/Maintenance.h"
#include "store/SyncToDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

const QString indexName = QStringLiteral("BACKUPS.TXT");
const QString partSuffix = QStringLiteral(".part");
const QString copyPrefix = QStringLiteral("DRAWKEEP-");
constexpr int keptDaily = 7;
constexpr int keptBeforeCommand = 5;

// These words are stored in the index and compared when copies are counted and pruned. With a word
// changed, entries already written under the old one would no longer count as their kind.
QString kindText(BackupKind kind) {
    return kind == BackupKind::Daily ? QStringLiteral("daily") : QStringLiteral("before");
}

struct IndexEntry {
    QString name;
    QString kind;
};

// The copies the program made, in the order it made them.
QList<IndexEntry> readIndex(const QDir& folder) {
    QFile file(folder.filePath(indexName));
    QList<IndexEntry> entries;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        if (fields.size() == 2 && fields.first().startsWith(copyPrefix))
            entries.append({fields.at(0), fields.at(1)});
    }
    return entries;
}

void writeIndex(const QDir& folder, const QList<IndexEntry>& entries) {
    QSaveFile file(folder.filePath(indexName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw failures::fileAccess(QStringLiteral("create"), file.fileName());
    for (const IndexEntry& entry : entries)
        file.write((entry.name + u'\t' + entry.kind + u'\n').toUtf8());
    // The old index stays in place until commit() renames the new one over it. An error in an
    // earlier write makes commit() fail, so the writes need no check of their own.
    if (!file.commit())
        throw failures::fileAccess(QStringLiteral("write"), file.fileName());
}

QString uniqueName(const QDir& folder, const QDateTime& now) {
    const QString stem = copyPrefix + now.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    QString name = stem + QStringLiteral(".DAT");
    for (int n = 2; QFileInfo::exists(folder.filePath(name)) ||
                    QFileInfo::exists(folder.filePath(name + partSuffix));
         ++n)
        name = stem + QStringLiteral("-%1.DAT").arg(n);
    return name;
}

// The whole of db into a new file at path through the engine's backup API: one step, so the copy
// is of one moment. The copy keeps no journal of its own: until it is renamed it is nothing.
void copyInto(Database& db, const QString& path) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The engine can hand back a handle even when opening fails, so it is owned before rc is
    // looked at. The failures thrown below read their message from it while it is still open.
    const auto closeCopy = std::unique_ptr<sqlite3, int (*)(sqlite3*)>(copy, sqlite3_close_v2);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw engineFailure(copy);
    // A failure to start a backup is recorded in the destination's handle, here copy, not in db's.
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db.handle(), "main");
    if (!backup)
        throw engineFailure(copy);
    rc = sqlite3_backup_step(backup, -1);
    // Finished before either result is judged, so the backup object is released on the failing
    // paths too.
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw db.lastFailure(rc);
    if (finished != SQLITE_OK)
        throw engineFailure(copy);
}

// A copy at part, written whole and on the disk, renamed to path.
void copyAndRename(Database& db, const QString& part, const QString& path,
                   const std::function<void(const QString&)>& check) {
    // The engine would open a leftover file at this name as an existing database instead of
    // starting a new one.
    QFile::remove(part);
    try {
        copyInto(db, part);
        if (check)
            check(part);
        // The content has to reach the disk before the rename; otherwise a crash could leave the
        // final name on an incomplete file.
        syncToDisk(part);
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) !=
            0)
            throw failures::fileAccess(QStringLiteral("rename"), part);
    } catch (...) {
        // A failure in the copy, the check, the sync or the rename ends here, with whatever stood
        // at path before still there.
        QFile::remove(part);
        throw;
    }
    // Syncs the folder, since the rename is a change to the folder and not to the file.
    syncToDisk(QFileInfo(path).absolutePath());
}

// Works from the front of the index, where the oldest entries are, and stops once kept of the kind
// remain. With eight daily entries and kept at 7, the first daily one goes and entries of the
// other kind are stepped over. An entry whose file is already gone is dropped without an error.
void removeOlderCopies(const QDir& folder, QList<IndexEntry>& entries, const QString& kind,
                       int kept) {
    int ofKind = int(std::count_if(entries.cbegin(), entries.cend(),
                                   [&](const IndexEntry& e) { return e.kind == kind; }));
    for (auto it = entries.begin(); it != entries.end() && ofKind > kept;) {
        if (it->kind != kind) {
            ++it;
            continue;
        }
        const QString path = folder.filePath(it->name);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw failures::fileAccess(QStringLiteral("delete"), path);
        it = entries.erase(it);
        --ofKind;
    }
}

} // namespace

QString backupFolderFor(const QString& dataPath) {
    return QFileInfo(dataPath).absoluteDir().filePath(BackupFolderName);
}

QString makeBackupCopy(Database& db, BackupKind kind, const QDateTime& now) {
    const QString folderPath = backupFolderFor(db.path());
    if (!QDir().mkpath(folderPath))
        throw failures::fileAccess(QStringLiteral("create"), folderPath);
    const QDir folder(folderPath);
    // What a copy cut short by a crash left.
    for (const QString& left : folder.entryList({copyPrefix + u'*' + partSuffix}, QDir::Files))
        QFile::remove(folder.filePath(left));
    // Chosen after the leftover .part files are removed, so that they do not push the name on to
    // "-2".
    const QString name = uniqueName(folder, now);
    const QString path = folder.filePath(name);
    copyAndRename(db, path + partSuffix, path, {});
    QList<IndexEntry> entries = readIndex(folder);
    // Entries whose copy the user has taken away are dropped.
    entries.removeIf(
        [&](const IndexEntry& e) { return !QFileInfo::exists(folder.filePath(e.name)); });
    // Appended before pruning, so the new copy counts towards the number kept and, being last, is
    // the last of its kind to be removed. Missing copies were dropped just above, so they do not
    // use up a place.
    entries.append({name, kindText(kind)});
    removeOlderCopies(folder, entries, kindText(BackupKind::Daily), keptDaily);
    removeOlderCopies(folder, entries, kindText(BackupKind::BeforeCommand), keptBeforeCommand);
    writeIndex(folder, entries);
    return path;
}

// Callers get one kind of failure for an unusable copy: a NotDataFile failure passes unchanged,
// and any other Failure from opening, the schema or the integrity check is turned into one that
// carries its description. Of several integrity problems the first is reported.
void checkDataFileCopy(const QString& path) {
    Database copy;
    QStringList problems;
    try {
        copy.openDataFile(path);
        requireDataSchema(copy, path);
        problems = integrityProblems(copy);
    } catch (const Failure& failure) {
        if (failure.number() == failures::NotDataFile)
            throw;
        throw failures::notDataFile(path, failure.description());
    }
    if (!problems.isEmpty())
        throw failures::notDataFile(path,
                                    QStringLiteral("it is damaged (%1).").arg(problems.first()));
}

void backUpTo(Database& db, const QString& path) {
    // The check runs on the .part file before the rename, so a copy that fails it does not replace
    // an older file at path.
    copyAndRename(db, path + partSuffix, path, checkDataFileCopy);
}

void restoreDataFile(const QString& copyPath, const QString& dataPath) {
    checkDataFileCopy(copyPath);
    Database copy;
    copy.open(copyPath);
    if (!QFileInfo::exists(dataPath)) {
        copyAndRename(copy, dataPath + partSuffix, dataPath, checkDataFileCopy);
        return;
    }
    Database target;
    target.open(dataPath);
    // The destination comes first in this call: pages go from copy into target, the reverse of
    // copyInto.
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", copy.handle(), "main");
    if (!backup)
        throw target.lastFailure(sqlite3_errcode(target.handle()));
    const int rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    // The low byte holds the primary code, so extended codes match too: 517, a form of busy, gives
    // 5, SQLITE_BUSY. These two are tested on the step's result because sqlite3_backup_finish does
    // not report them.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw failures::dataFileInUse(dataPath);
    if (rc != SQLITE_DONE)
        throw target.lastFailure(rc);
    target.check(finished);
}

// The day is read from the name in the index, not from the file's time. A copy the user has
// deleted does not count, so the answer for that day turns false again.
bool dailyCopyMadeOn(const QString& dataPath, QDate date) {
    const QDir folder(backupFolderFor(dataPath));
    const QString stem = copyPrefix + date.toString(QStringLiteral("yyyy-MM-dd-"));
    const QList<IndexEntry> entries = readIndex(folder);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const IndexEntry& e) {
        return e.kind == kindText(BackupKind::Daily) && e.name.startsWith(stem) &&
               QFileInfo::exists(folder.filePath(e.name));
    });
}

QStringList backupCopies(const QString& dataPath) {
    const QDir folder(backupFolderFor(dataPath));
    QStringList copies;
    // The index lists them in the order they were made.
    const QList<IndexEntry> entries = readIndex(folder);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (QFileInfo::exists(folder.filePath(it->name)))
            copies << folder.filePath(it->name);
    }
    return copies;
}
