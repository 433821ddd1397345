#pragma once

class QWidget;
struct AppContext;

// mnuBackup: a copy of the data file to a file the user chooses, checked once written.
void BackUpDataFile(AppContext& context);

// mnuRestore: a copy chosen by the user written into the data file, once it is checked as one;
// the file as it was is kept first as a before-command copy. True when the data file changed,
// and the pages must be entered again.
bool RestoreDataFile(AppContext& context, QWidget* parent);
