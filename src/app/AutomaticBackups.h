#pragma once

struct AppContext;

// The copies the program makes on its own (store/BackupCopies.h). A copy that fails is told once
// in the error report, and the program or the command goes on.

// At a start, when the daily copy is on and none was made today.
void makeDailyBackup(AppContext& context);
// Before Repair And Compact, an import or a restore. Made outside any transaction of the command.
void backUpBeforeCommand(AppContext& context);
