#include "store/AppFiles.h"

AppFiles AppFiles::inFolder(const QString& appFolder) {
    const QString folder = appFolder + u'/';
    return {appFolder, folder + DataFileName, folder + TempFileName, folder + LockFilePattern,
            folder + CopyLockFileName};
}
