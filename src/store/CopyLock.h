#pragma once

#include <QString>

// The mark of the one copy of the program that works on a data file. It is a lock on the file
// itself, not on its name: the same file reached through a link, a hard link or another folder is
// the same lock. The system lets it go when the copy that holds it ends in any way.
class CopyLock {
public:
    enum class Outcome { Taken, HeldByOther, NoFile };

    CopyLock() = default;
    ~CopyLock();
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    // Lets go of any file held before. NoFile: there is no file at path to hold (or it cannot be
    // opened at all), and nothing is held.
    Outcome take(const QString& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
