#pragma once

#include "platform/Services.h"
#include "store/AppFiles.h"
#include "store/CopyLock.h"
#include "store/Database.h"

// What lives for the whole process: the services, the file names, the one open data file
// (AppDatabase), the hints switch, and this copy's lock on the data file.
struct AppContext {
    Services services;
    AppFiles files;
    Database AppDatabase;
    bool ShowHints = false;
    CopyLock copyLock = {};
};
