#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The engine's upkeep of the data file while the program has it closed. Other programs may have
// it open all the while.

// The engine's findings on the open file; empty when it passes the integrity check.
QStringList integrityProblems(Database& db);

// Fails with the not-a-data-file failure unless every table and view of a data file is in db.
void requireDataSchema(Database& db, const QString& path);

// Checks the file, rebuilds in place what the engine can rebuild (its indexes) and adds the
// indexes an older file lacks. A file that still fails the check, is not a data file, is
// read-only or is in use by another program is reported and left exactly as it was. Each
// function here reaches its files through the engine's file layer named vfs, as Database::open
// does.
void RepairDatabase(const QString& path, const QString& vfs = {});

// Writes a compacted copy of source, every row and the table order kept, to destination, which
// must not exist. On failure nothing is left at destination. Returns the version of source that
// was copied (the engine's change counter, which every commit moves on). Fails with the in-use
// failure when another program committed to source while it was copied. The copy is not flushed
// to the disk: it is there for replaceDatabase, which reads it back at once.
quint32 CompactDatabase(const QString& source, const QString& destination, const QString& vfs = {});

// Writes the content of replacement, a data file, into path through the engine: under path's
// exclusive lock and with its journal, so path is one whole file or the other at every instant,
// even after a crash, and programs that have path open go on with the new content. Refused with
// the in-use failure, path untouched, when path is no longer at version: the copy would take back
// what was committed since. replacement is removed once it is in. midway runs when part of
// replacement has been written, before any of it counts (tests stop there).
void replaceDatabase(const QString& replacement, const QString& path, quint32 version,
                     const std::function<void()>& midway = {}, const QString& vfs = {});
