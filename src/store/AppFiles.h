#pragma once

#include <QString>

// The names the system uses. AppFolder is the program's folder; the data file, the temporary
// file of a compaction and the engine's lock files live in DataFolder, which is the program's
// folder for a portable copy (inFolder) and the user's data folder for an installed program.
// The separator is always put between the folder and the file name, so a folder at the root
// gives a doubled separator.
struct AppFiles {
    QString AppFolder;
    QString DataPath;
    QString TempPath;
    QString LockPattern;
    QString DataFolder;
    // The engine's file layer the data file is reached through; its default one when empty.
    QString Vfs;

    static AppFiles inFolder(const QString& appFolder);
    static AppFiles withDataIn(const QString& appFolder, const QString& dataFolder);
};

inline const QString DataFileName = QStringLiteral("DRAWKEEP.DAT");
inline const QString TempFileName = QStringLiteral("~TEMP.TMP");
inline const QString LockFilePattern = QStringLiteral("*.LDB");
