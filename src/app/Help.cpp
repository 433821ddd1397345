/*
 * Settles on one help file path in SetUpHelp and passes it, with the owner window, to the viewer
 * on each call. SetUpHelp has to run before the others.
 */
#include "app/Help.h"

#include "platform/HelpViewer.h"
#include "store/DataFolderChoice.h"

#include <QDir>
#include <QFileInfo>

QString helpFilePathFor(const QString& appFolder) {
    return appFolder.trimmed().endsWith(u'/') ? appFolder + HelpFileName
                                              : appFolder + u'/' + HelpFileName;
}

void Help::SetUpHelp(QWidget* mainWindow, const QString& appFolder) {
    HelpWindow = mainWindow;
    HelpFilePath = helpFilePathFor(appFolder);
    const QString installed = QDir(sharedFolderFor(appFolder)).filePath(HelpFileName);
    // Looked up only here: a file that appears or vanishes later does not change the path.
    if (!QFileInfo::exists(HelpFilePath) && QFileInfo::exists(installed))
        HelpFilePath = installed;
}

void Help::ShowHelpContents() {
    viewer_.showContents(HelpWindow, HelpFilePath);
}

void Help::ShowHelpTopic(qint32 context) {
    viewer_.showTopic(HelpWindow, HelpFilePath, context);
}

void Help::CloseHelp() {
    viewer_.quit(HelpWindow, HelpFilePath);
}
