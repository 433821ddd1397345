#pragma once

// A path measured twice in one run: the system doing the work through its real code, and the
// least work for the same result. After the run, each registered pair is printed as
//   RATIO name=<path> value=<system / least> target=<target>
// from the real time per iteration of the two cases (benchmark names as Google Benchmark prints
// them, "listWinnings/30000").
int registerRatio(const char* path, const char* systemCase, const char* leastCase, double target);

#define DRAWKEEP_RATIO(id, path, systemCase, leastCase, target)                                    \
    static const int ratio_##id = registerRatio(path, systemCase, leastCase, target);

// The same for a counter the two cases set (peak memory, ...) instead of their time.
int registerCounterRatio(const char* path, const char* systemCase, const char* leastCase,
                         const char* counter, double target);

#define DRAWKEEP_COUNTER_RATIO(id, path, systemCase, leastCase, counter, target)                   \
    static const int ratio_##id =                                                                  \
        registerCounterRatio(path, systemCase, leastCase, counter, target);
