#pragma once

#include <QString>
#include <functional>

struct AppContext;
struct SalvageOutcome;

// The steps of the command, each reported to the step hook once done. CopyingBack comes when
// part of the compacted copy has been written back into the data file, before any of it counts.
// Salvaged comes instead of Repaired, Compacted, CopyingBack and Replaced when the engine could not
// mend the file and the rows it could read were saved into a new one.
enum class RepairStep { Closed, Repaired, Compacted, CopyingBack, Replaced, Reopened, Salvaged };
using RepairStepHook = std::function<void(RepairStep)>;

// mnuRepair: repairs the data file and rewrites it compacted while the program runs. AppDatabase
// is closed on the way, so every record set opened before fails from then on. At every moment the
// data file stands whole under its own name, and what other programs commit to it meanwhile is
// kept; a failure is thrown once it is open again. afterStep lets tests fail or stop the command
// after a step; the program passes none.
// When the engine cannot mend the file, the rows that can still be read are saved into a new data
// file, the damaged one kept beside it, and what was kept is told.
void RepairAndCompact(AppContext& context, const RepairStepHook& afterStep = {});

// "Repaired: 5,000 draws, 12 lines and 29,876 of 30,000 winnings rows were saved; 124 winnings rows
// could not be read. The damaged file was kept as ...".
QString salvageReport(const SalvageOutcome& outcome);
