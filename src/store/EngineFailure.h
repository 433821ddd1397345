#pragma once

#include "common/Failure.h"

struct sqlite3;

// The failure the engine reports for its last call on db: its extended code and its words.
Failure engineFailure(sqlite3* db);
