#pragma once

// A file layer for the database engine, as its own test suite builds them: it passes every call to
// the default layer and, once armed, fails the k-th counted write, sync or read the way a full disk
// or a failing one does. Files opened through it (by the name below) are counted; files opened
// through the default layer are not.
namespace faultyvfs {

inline constexpr const char* name = "drawkeep-faulty";

// The operations counted, as flags.
enum Operation : unsigned { Read = 1, Write = 2, Sync = 4, Any = Read | Write | Sync };

enum class Fault {
    DiskFull, // a write or a sync fails with SQLITE_FULL
    IoError,  // it fails with the I/O error of its kind
};

// Registers the layer under name, once per process; the default layer stays the default.
void install();

// From now on counts the operations of kinds and fails the k-th (1 for the first), and when
// persists every later one too, as a disk that stays full; k = 0 only counts.
void arm(int k, Fault fault = Fault::DiskFull, unsigned kinds = Any, bool persists = true);
// Passes every call again: the disk has room. The count is kept.
void disarm();
// The operations counted since the last arm.
int counted();
// How many operations were failed since the last arm.
int failed();

} // namespace faultyvfs
