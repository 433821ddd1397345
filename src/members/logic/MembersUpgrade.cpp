#include "members/logic/MembersUpgrade.h"

#include "common/Failures.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "store/Savepoint.h"
#include "store/WorkScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The copy is written beside the backup's place and put there only once it is whole on the disk,
// so an earlier backup is never lost to a half-written one.
void writeBackup(const QString& dataPath, const QString& backupPath) {
    const QString partial = backupPath + QStringLiteral(".new");
    QFile::remove(partial);
    bool written = QFile::copy(dataPath, partial);
    if (written) {
        const int fd = ::open(QFile::encodeName(partial).constData(), O_RDONLY | O_CLOEXEC);
        written = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (written && QFileInfo::exists(backupPath))
        written = QFile::remove(backupPath);
    if (written)
        written = QFile::rename(partial, backupPath);
    if (!written) {
        QFile::remove(partial);
        throw failures::backupNotWritten(backupPath);
    }
}

} // namespace

QString membersUpgradeQuestion(const QString& backupName) {
    return QStringLiteral(
               "The Members window keeps its record in new tables of the data file: "
               "members, the lines they play, each draw's roster with its seal and "
               "amendments, payments and the stake. The draws, lines and winnings stay "
               "exactly as they are, and a copy of the data file is kept first as %1.\n\n"
               "Add The Members Record- Are You Sure?")
        .arg(backupName);
}

QString membersBackupPath(const QString& dataPath) {
    return QFileInfo(dataPath).absoluteDir().filePath(QStringLiteral("DRAWKEEP.BAK"));
}

void addMembersRecord(Database& db, const QString& backupPath) {
    writeBackup(db.path(), backupPath);
    WorkScope work(db);
    // A statement refused halfway takes back the tables already added.
    Savepoint whole(db, QStringLiteral("MembersRecord"));
    for (const QString& statement : membersSchemaStatements())
        db.execute(statement);
    // The history's first entry: it is kept from here on, and earlier changes have none.
    ChangeNote note(db, changeKind::DataFile, QStringLiteral("Members record added"));
    note.after() = {{QStringLiteral("backup"), backupPath}};
    note.done();
    whole.release();
    work.commit();
}
