/*
 * Each file opened here is a File header with the default layer's own file behind it, and each
 * file method finds that inner file and forwards to it. Reads, writes, truncations and syncs first
 * ask injected(), which counts and decides from one global state; a failed operation returns
 * before the inner call, so the disk is left untouched. arm() replaces that state, for files
 * already open as well. Nothing locks it, so arming and database work belong on one thread.
 */
#include "support/FaultyVfs.h"

#include <mutex>
#include <sqlite3.h>

namespace faultyvfs {

namespace {

// One schedule for all files of the layer: the journal and the database file, and several
// connections, advance the same count.
struct State {
    int at = 0;
    Fault fault = Fault::DiskFull;
    unsigned kinds = 0;
    bool persists = true;
    bool armed = false;
    int counted = 0;
    int failed = 0;
};

State state;
// Set by install() before the layer is registered, so it is valid in every callback.
sqlite3_vfs* below = nullptr;

// The default layer's file follows this header in the same allocation.
struct File {
    sqlite3_file base;
    // One File past this is the first byte after the header, which is where the space added to
    // szOsFile in install() begins.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* fileOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// The code this operation ends with: SQLITE_OK when it is to run.
int injected(Operation kind, int ioError) {
    // Unselected kinds leave before the count: with kinds = Write | Sync, reads in between do not
    // shift which operation is the k-th.
    if (!state.armed || !(state.kinds & kind))
        return SQLITE_OK;
    ++state.counted;
    // With at = 3, operations 1 and 2 run; 3 and every later one fail when persists is true,
    // otherwise 3 alone. With at = 0 none fails, so a first run can tell how many values of k
    // there are to try.
    const bool fails =
        state.at > 0 && (state.persists ? state.counted >= state.at : state.counted == state.at);
    if (!fails)
        return SQLITE_OK;
    ++state.failed;
    // A full disk does not hinder reading, so a read picked to fail gives its I/O error even under
    // DiskFull.
    return state.fault == Fault::DiskFull && kind != Read ? SQLITE_FULL : ioError;
}

int xClose(sqlite3_file* f) {
    return fileOf(f)->real()->pMethods->xClose(fileOf(f)->real());
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = injected(Read, SQLITE_IOERR_READ))
        return rc;
    return fileOf(f)->real()->pMethods->xRead(fileOf(f)->real(), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = injected(Write, SQLITE_IOERR_WRITE))
        return rc;
    return fileOf(f)->real()->pMethods->xWrite(fileOf(f)->real(), buffer, amount, offset);
}
// Truncating counts as a Write, so it takes a place in the same sequence and can fail with
// SQLITE_FULL too.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = injected(Write, SQLITE_IOERR_TRUNCATE))
        return rc;
    return fileOf(f)->real()->pMethods->xTruncate(fileOf(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (const int rc = injected(Sync, SQLITE_IOERR_FSYNC))
        return rc;
    return fileOf(f)->real()->pMethods->xSync(fileOf(f)->real(), flags);
}
// From here on the file methods are neither counted nor failed: locks, sizes and shared memory
// behave as in the default layer even while armed.
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return fileOf(f)->real()->pMethods->xFileSize(fileOf(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
    return fileOf(f)->real()->pMethods->xLock(fileOf(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return fileOf(f)->real()->pMethods->xUnlock(fileOf(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* reserved) {
    return fileOf(f)->real()->pMethods->xCheckReservedLock(fileOf(f)->real(), reserved);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return fileOf(f)->real()->pMethods->xFileControl(fileOf(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return fileOf(f)->real()->pMethods->xSectorSize(fileOf(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return fileOf(f)->real()->pMethods->xDeviceCharacteristics(fileOf(f)->real());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** map) {
    return fileOf(f)->real()->pMethods->xShmMap(fileOf(f)->real(), region, size, extend, map);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return fileOf(f)->real()->pMethods->xShmLock(fileOf(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    fileOf(f)->real()->pMethods->xShmBarrier(fileOf(f)->real());
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return fileOf(f)->real()->pMethods->xShmUnmap(fileOf(f)->real(), deleteFlag);
}

// Version 2: no memory-mapped pages, so every read of the file is a read that can fail.
const sqlite3_io_methods methods = {2,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    xShmMap,
                                    xShmLock,
                                    xShmBarrier,
                                    xShmUnmap,
                                    nullptr,
                                    nullptr};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = fileOf(f);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore stays
    // null until the inner open succeeds, or xClose would be forwarded to a file that never
    // opened.
    file->base.pMethods = nullptr;
    const int rc = below->xOpen(below, name, file->real(), flags, outFlags);
    if (rc == SQLITE_OK)
        file->base.pMethods = &methods;
    return rc;
}
// Deleting is not counted, so removing a journal file cannot be made to fail here.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return below->xDelete(below, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return below->xAccess(below, name, flags, result);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return below->xFullPathname(below, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return below->xDlOpen(below, name);
}
void xDlError(sqlite3_vfs*, int size, char* out) {
    below->xDlError(below, size, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return below->xDlSym(below, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    below->xDlClose(below, handle);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return below->xRandomness(below, size, out);
}
int xSleep(sqlite3_vfs*, int microseconds) {
    return below->xSleep(below, microseconds);
}
int xCurrentTime(sqlite3_vfs*, double* now) {
    return below->xCurrentTime(below, now);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return below->xGetLastError(below, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return below->xCurrentTimeInt64(below, now);
}

// SQLite keeps the pointer it is given at registration, so this must live as long as the process.
sqlite3_vfs layer;

} // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        below = sqlite3_vfs_find(nullptr);
        layer.iVersion = 2;
        // SQLite allocates this many bytes for each file it opens; with the header's size alone,
        // the inner file would write past the end of the block.
        layer.szOsFile = int(sizeof(File)) + below->szOsFile;
        layer.mxPathname = below->mxPathname;
        layer.zName = name;
        layer.xOpen = xOpen;
        layer.xDelete = xDelete;
        layer.xAccess = xAccess;
        layer.xFullPathname = xFullPathname;
        layer.xDlOpen = xDlOpen;
        layer.xDlError = xDlError;
        layer.xDlSym = xDlSym;
        layer.xDlClose = xDlClose;
        layer.xRandomness = xRandomness;
        layer.xSleep = xSleep;
        layer.xCurrentTime = xCurrentTime;
        layer.xGetLastError = xGetLastError;
        layer.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps this from becoming the default, so a connection must ask for the layer by
        // name to go through it.
        sqlite3_vfs_register(&layer, 0);
    });
}

void arm(int k, Fault fault, unsigned kinds, bool persists) {
    install();
    // The whole state is replaced, so both counters restart at zero and nothing of an earlier
    // schedule remains.
    state = {k, fault, kinds, persists, true, 0, 0};
}

void disarm() {
    // Counting stops as well, so work done after this, such as checking the file, does not change
    // the totals.
    state.armed = false;
}

int counted() {
    return state.counted;
}

int failed() {
    return state.failed;
}

} // namespace faultyvfs
