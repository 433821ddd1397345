#pragma once

#include <QString>

class Database;

// What the Members window says before it adds its tables to an older data file.
QString membersUpgradeQuestion(const QString& backupName);

// "DRAWKEEP.BAK" beside the data file.
QString membersBackupPath(const QString& dataPath);

// Copies the data file whole to backupPath, then adds the members record's tables in one
// transaction. A backup that cannot be written fails with the backup failure before anything in
// the data file changes. The file must have no transaction open.
void addMembersRecord(Database& db, const QString& backupPath);
