#pragma once

class QObject;
struct AppContext;

// The copies the program makes on its own (store/BackupCopies.h). A copy that fails is told once
// in the error report, and the program or the command goes on.

// At a start, when the daily copy is on and none was made today. The copy is made beside the
// start-up, through a connection of its own, so the user does not wait for it; its failure is
// told from receiver's thread, and only while receiver lives.
void makeDailyBackup(AppContext& context, QObject* receiver);
// Waits for the daily copy under way, if any: before another copy, and before the program ends.
void finishDailyBackup();
// Before Repair And Compact, an import or a restore. Made outside any transaction of the command.
void backUpBeforeCommand(AppContext& context);
