/*
 * Opens the path read-only, which works for a folder too, and closes it again before reporting a
 * failed fsync.
 */
#include "store/SyncToDisk.h"

#include "common/Failures.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

void syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw failures::fileAccess(QStringLiteral("write"), path);
}
