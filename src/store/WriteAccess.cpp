#include "store/WriteAccess.h"

#include "common/Failures.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough for the journal of a small write: a page of the engine's header and a few changed ones.
constexpr int probeBytes = 64 * 1024;

bool noRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool mayNotWrite(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The folder's answer to a file written and flushed in it: 0, or the system's error number.
int probeFolder(const QString& folder) {
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/.drawkeep-probe-XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    const QByteArray bytes(probeBytes, '\0');
    qsizetype written = 0;
    while (error == 0 && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0)
            error = errno;
        else
            written += n;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(name.constData());
    return error;
}

} // namespace

std::optional<Failure> writeProblem(const QString& dataPath) {
    const QString folder = QFileInfo(dataPath).absolutePath();
    // Asked, not opened: closing a descriptor of the data file would let go of the engine's locks
    // on it.
    const int fileError = ::access(QFile::encodeName(dataPath).constData(), W_OK) == 0 ? 0 : errno;
    if (mayNotWrite(fileError))
        return failures::readOnlyDataFile(dataPath);
    const int folderError = probeFolder(folder);
    if (noRoom(folderError))
        return failures::diskFull(folder);
    if (mayNotWrite(folderError))
        return failures::readOnlyFolder(folder);
    return std::nullopt;
}

Failure readOnlyDataFailure(const QString& dataPath) {
    const QFileInfo file(dataPath);
    if (file.exists() && !file.isWritable())
        return failures::readOnlyDataFile(dataPath);
    return failures::readOnlyFolder(file.absolutePath());
}
