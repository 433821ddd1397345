#pragma once

#include "analysis/logic/DrawHistory.h"
#include "common/DrawDays.h"
#include "draws/logic/DateRange.h"
#include "draws/logic/DrawsImport.h"

#include <vector>

// A draw of the file whose date is recorded with other numbers: listed, never written.
struct ImportConflict {
    ImportedDraw file;
    DrawnRow recorded;
};

// What a file of draws holds against the recorded draws, each list in date order.
struct ImportSurvey {
    std::vector<ImportedDraw> earlier; // not recorded, before the last recorded draw
    std::vector<ImportedDraw> later;   // not recorded, after it
    std::vector<ImportedDraw> same;    // recorded with the same numbers: skipped
    std::vector<ImportConflict> conflicts;
    std::vector<ImportedDraw> future; // after today: refused
    // The draw days that neither the file nor the data file has, within the dates both cover
    // together up to today.
    std::vector<DateRange> gaps;

    // The draws the import takes: earlier and later, in date order.
    std::vector<ImportedDraw> taken() const;
};

// The file's draws (ascending, one per date, as readDrawsCsv gives them) against the recorded
// ones. Numbers compare as sets, so a recorded draw stored in another order is the same draw.
ImportSurvey surveyImport(const std::vector<ImportedDraw>& file,
                          const std::vector<DrawnRow>& recorded, QDate today, DrawDays drawDays);

// The draw days between first and last, both included, that are not in present, as runs of
// consecutive draw days.
std::vector<DateRange> missingDrawDays(QDate first, QDate last, DrawDays drawDays,
                                       const std::vector<QDate>& present);
