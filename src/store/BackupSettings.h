#pragma once

class Database;

// Whether a copy of the data file is made at each start (once a day). Kept in a table of its own
// in the data file, BackupSettings, made when the setting is first changed: a file without it
// makes the copies. The setting is written inside the caller's transaction.
bool dailyBackupsOn(Database& db);
void setDailyBackups(Database& db, bool on);
