/*
 * Builds the full paths of the program's files from its folders; the portable layout is the
 * installed one with both folders the same.
 */
#include "store/AppFiles.h"

AppFiles AppFiles::inFolder(const QString& appFolder) {
    return withDataIn(appFolder, appFolder);
}

AppFiles AppFiles::withDataIn(const QString& appFolder, const QString& dataFolder) {
    const QString folder = dataFolder + u'/';
    return {appFolder,
            folder + DataFileName,
            folder + TempFileName,
            folder + LockFilePattern,
            dataFolder,
            QString()};
}
