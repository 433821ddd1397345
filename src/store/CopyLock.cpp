#include "store/CopyLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CopyLock::~CopyLock() {
    release();
}

// A whole-file lock of its own kind, apart from the engine's locks on ranges of the file: another
// program's reads and writes go on, only another copy's take() is refused. The descriptor stays
// open until the copy is done with the file, since closing one descriptor of a file lets go of
// the engine's range locks on it too.
CopyLock::Outcome CopyLock::take(const QString& path) {
    release();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::NoFile;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Outcome::HeldByOther;
    }
    fd_ = fd;
    return Outcome::Taken;
}

void CopyLock::release() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}
