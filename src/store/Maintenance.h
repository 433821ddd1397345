#pragma once

#include <QString>

// The engine's upkeep of a data file that no one has open.

// Checks the file and rebuilds in place what the engine can rebuild (its indexes). A file that
// still fails the check, is not a data file, is read-only or is in use by another program is
// reported and left exactly as it was.
void RepairDatabase(const QString& path);

// Writes a compacted copy of source, every row and the table order kept, to destination, which
// must not exist. On failure nothing is left at destination.
void CompactDatabase(const QString& source, const QString& destination);

// Puts replacement in the place of path in one step, so that path is always one whole file or the
// other, even after a crash. Refused while the engine keeps a journal beside path.
void replaceDatabase(const QString& replacement, const QString& path);
