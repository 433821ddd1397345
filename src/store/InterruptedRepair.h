#pragma once

#include <QString>

// What was found at the temporary file's name of a compaction.
enum class LeftTempFile {
    None,    // nothing there
    Removed, // a compaction's copy, whole or cut short, beside a whole data file: removed
    Kept,    // anything else: left where it is, for it may be the only copy of the data
};

// A compaction stopped part-way (the program killed) leaves its copy at tempPath. The data file
// is written back whole or not at all, so once it passes the engine's check the copy holds
// nothing the data file lacks.
LeftTempFile clearInterruptedRepair(const QString& tempPath, const QString& dataPath);
