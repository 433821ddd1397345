#pragma once

#include "common/DrawDays.h"

class QWidget;
struct AppContext;

// "Import Draws...": the draws of a chosen CSV file whose dates are not recorded yet, earlier or
// later, each saved as "Save Draw" saves one, all in one piece, after a preview of what the file
// holds against the recorded draws (drawDays tells the draw days for its gaps); a large file
// shows its progress and can be cancelled, storing nothing. parent holds the progress dialog and
// the preview. True when draws were stored.
bool ImportDraws(AppContext& context, QWidget* parent, DrawDays drawDays);
// "Export Draws...": every recorded draw to a chosen CSV file that the import reads back.
void ExportDraws(AppContext& context);
