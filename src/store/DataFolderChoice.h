#pragma once

#include "store/AppFiles.h"

// The share folder of an installed program, beside the folder of its executable (from
// /usr/bin, /usr/share/drawkeep). It holds the help file and the pristine data file.
QString sharedFolderFor(const QString& appFolder);

// The user's data folder, ~/.local/share/Drawkeep (under XDG_DATA_HOME when that is set): the
// application data folder of a program named Drawkeep, spelt out so that naming an
// organisation or renaming the application later cannot move a user's data.
QString userDataFolder();

// The files of the program in appFolder. A program folder that holds a data file, writable or
// not, is a portable copy and keeps everything there. Otherwise the program is installed, its
// folder is not the user's to write, and the data lives in userFolder (userDataFolder(), taken as
// given and joined to the names with a separator always put in, as the program's folder is): on the
// first start the folder is made and a copy of the pristine data file put in it; a data file
// already there is never touched. When the folder cannot be made or the copy fails, no data
// file is there, and opening it reports the missing file by its full name.
AppFiles chooseAppFiles(const QString& appFolder, const QString& userFolder);

// A new, empty data file at dataPath, where there is none: the pristine file that the package
// ships beside the program, copied in, or, for a copy of the program that has none (a portable
// copy), the file the build makes. Fails with the file-access failure when none can be made.
void makeNewDataFile(const QString& appFolder, const QString& dataPath);
