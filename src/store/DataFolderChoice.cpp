#include "store/DataFolderChoice.h"

#include "common/Failures.h"
#include "store/NewDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

// The copy is written under a name of its own and renamed into place once it is on the disk,
// so a crash or a full disk never leaves a partial data file, and a data file that appeared
// meanwhile (another start) is kept: the rename does not replace one.
void copyPristine(const QString& pristinePath, const QString& dataPath) {
    QFile pristine(pristinePath);
    if (!pristine.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = pristine.readAll();
    QTemporaryFile copy(dataPath + QStringLiteral(".XXXXXX"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush() ||
        ::fsync(copy.handle()) != 0)
        return;
    if (copy.rename(dataPath))
        copy.setAutoRemove(false);
}

} // namespace

QString sharedFolderFor(const QString& appFolder) {
    return QDir::cleanPath(appFolder + QStringLiteral("/" DRAWKEEP_SHARE_FROM_BIN));
}

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Drawkeep");
}

AppFiles chooseAppFiles(const QString& appFolder, const QString& userFolder) {
    const AppFiles portable = AppFiles::inFolder(appFolder);
    // A data file beside the program that cannot be written is still the user's: it is shown,
    // and start-up says why nothing can be saved, rather than another file taking its place.
    if (QFileInfo(portable.DataPath).isFile())
        return portable;
    const AppFiles installed = AppFiles::withDataIn(appFolder, userFolder);
    if (!QFileInfo::exists(installed.DataPath) && QDir().mkpath(userFolder))
        copyPristine(QDir(sharedFolderFor(appFolder)).filePath(DataFileName), installed.DataPath);
    return installed;
}

void makeNewDataFile(const QString& appFolder, const QString& dataPath) {
    const QString pristine = QDir(sharedFolderFor(appFolder)).filePath(DataFileName);
    if (QFileInfo(pristine).isFile())
        copyPristine(pristine, dataPath);
    else
        createDataFile(dataPath);
    if (!QFileInfo(dataPath).isFile())
        throw failures::fileAccess(QStringLiteral("create"), dataPath);
}
