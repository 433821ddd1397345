#pragma once

#include "common/Failure.h"

#include <QString>
#include <optional>

// Why the data file at dataPath cannot be changed, found by trying as a write would: the file
// itself opened for writing, and a file the size of a few pages written and flushed beside it,
// where the engine keeps its journal. Empty when both can be done. A full disk is told as a full
// disk, a file or folder the program may not write as read-only.
std::optional<Failure> writeProblem(const QString& dataPath);

// The read-only failure of the data file at dataPath, as a write the engine refused tells it:
// the file's own when it is read-only, else its folder's.
Failure readOnlyDataFailure(const QString& dataPath);
