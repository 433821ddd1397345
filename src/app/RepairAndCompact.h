#pragma once

#include <functional>

struct AppContext;

// The steps of the command, each reported to the step hook once done. CopyingBack comes when
// part of the compacted copy has been written back into the data file, before any of it counts.
enum class RepairStep { Closed, Repaired, Compacted, CopyingBack, Replaced, Reopened };
using RepairStepHook = std::function<void(RepairStep)>;

// mnuRepair: repairs the data file and rewrites it compacted while the program runs. AppDatabase
// is closed on the way, so every record set opened before fails from then on. At every moment the
// data file stands whole under its own name, and what other programs commit to it meanwhile is
// kept; a failure is thrown once it is open again. afterStep lets tests fail or stop the command
// after a step; the program passes none.
void RepairAndCompact(AppContext& context, const RepairStepHook& afterStep = {});
