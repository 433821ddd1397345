#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Database;

// The copies of the data file kept in the folder Backups beside it, as
// DRAWKEEP-YYYY-MM-DD-HHMM.DAT (a second copy in the same minute takes "-2", "-3", ... before the
// extension). Each is written under a temporary name and renamed once whole, so a copy cut short
// is never taken for one. The folder's index, BACKUPS.TXT, says which copies the program made
// and why; what else the user puts there is never removed.
enum class BackupKind {
    Daily,         // at a start, at most once a day; the last 7 are kept
    BeforeCommand, // before Repair And Compact, an import or a restore; the last 5 are kept
};

inline const QString BackupFolderName = QStringLiteral("Backups");

QString backupFolderFor(const QString& dataPath);

// A consistent copy of the open data file through the engine's backup API, the older copies of
// kind beyond those kept removed. Returns the copy's full name. Fails, leaving no copy and the
// data file untouched, when the copy cannot be made.
QString makeBackupCopy(Database& db, BackupKind kind, const QDateTime& now);

// A copy of the open data file to path (replaced if there), written under a temporary name and
// renamed once whole and checked: the engine's integrity check, and it opens as a data file.
void backUpTo(Database& db, const QString& path);

// Fails, with the not-a-data-file or the damaged failure, unless the file at path opens as a
// data file with every table and view and passes the engine's integrity check.
void checkDataFileCopy(const QString& path);

// Writes the data file copy at copyPath into the data file at dataPath through the engine, under
// its lock and journal, so dataPath is the old content or the new one at every instant, even
// after a crash. Where there is no data file, the copy is written beside it under a temporary name
// and renamed. The copy is checked first; a copy that fails the check changes nothing.
void restoreDataFile(const QString& copyPath, const QString& dataPath);

// Whether a daily copy was made on date.
bool dailyCopyMadeOn(const QString& dataPath, QDate date);

// The program's copies beside dataPath, the newest first, each as its full name.
QStringList backupCopies(const QString& dataPath);
