/*
 * Reads and writes the switch for daily copies, held in a single row with key 1. A missing table
 * or a missing row both read as on, so reading never has to create anything.
 */
#include "store/BackupSettings.h"

#include "store/ChangeNote.h"
#include "store/Database.h"

#include <sqlite3.h>

namespace {

bool settingsTableExists(Database& db) {
    sqlite3_stmt* s = db.statement(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    db.bind(s, 1, QStringLiteral("BackupSettings"));
    const int rc = sqlite3_step(s);
    db.finish(s, rc);
    return rc == SQLITE_ROW;
}

} // namespace

bool dailyBackupsOn(Database& db) {
    // Asked first because the engine cannot prepare a SELECT on a table that does not exist.
    if (!settingsTableExists(db))
        return true;
    sqlite3_stmt* s = db.statement(
        QStringLiteral("SELECT DailyCopies FROM BackupSettings WHERE SettingsKey = 1"));
    const int rc = sqlite3_step(s);
    const bool on = rc != SQLITE_ROW || sqlite3_column_int64(s, 0) != 0;
    db.finish(s, rc);
    return on;
}

void setDailyBackups(Database& db, bool on) {
    ChangeNote note(db, changeKind::DataFile, QStringLiteral("Daily copies switched"));
    note.after() = {{QStringLiteral("daily copies"), on}};
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS BackupSettings (SettingsKey INTEGER PRIMARY KEY CHECK "
        "(SettingsKey = 1), DailyCopies INTEGER NOT NULL CHECK (DailyCopies IN (0, 1)))"));
    // The first change inserts the row and later ones update it. The bool is written as 1 or 0,
    // the two values the table's CHECK accepts.
    db.execute(QStringLiteral("INSERT INTO BackupSettings (SettingsKey, DailyCopies) VALUES (1, ?) "
                              "ON CONFLICT (SettingsKey) DO UPDATE SET DailyCopies = "
                              "excluded.DailyCopies"),
               {on ? 1 : 0});
    // Reached when both statements have succeeded; an exception from either leaves the change
    // unnoted.
    note.done();
}
