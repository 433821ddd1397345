#pragma once

class QWidget;
struct AppContext;

// "Import Draws...": the draws of a chosen CSV file later than the last recorded one, each saved
// as "Save Draw" saves one, all in one piece; a large file shows its progress and can be
// cancelled, storing nothing. parent holds the progress dialog. True when draws were stored.
bool ImportDraws(AppContext& context, QWidget* parent);
// "Export Draws...": every recorded draw to a chosen CSV file that the import reads back.
void ExportDraws(AppContext& context);
