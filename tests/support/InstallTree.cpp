/*
 * Builds the tree in its constructor and takes the shared folder's place from the program's own
 * sharedFolderFor, so tests follow that rule.
 */
#include "support/InstallTree.h"

#include "store/AppFiles.h"
#include "store/DataFolderChoice.h"
#include "store/NewDataFile.h"

#include <QDir>

InstallTree::InstallTree() {
    QDir().mkpath(binFolder());
    QDir().mkpath(sharedFolder());
    QDir().mkpath(homeFolder());
    // Comes after the folders, since it goes into one.
    createDataFile(pristinePath());
}

QString InstallTree::sharedFolder() const {
    return sharedFolderFor(binFolder());
}

QString InstallTree::pristinePath() const {
    return QDir(sharedFolder()).filePath(DataFileName);
}

QString InstallTree::userDataFolder() const {
    return homeFolder() + QStringLiteral("/.local/share/Drawkeep");
}
