#pragma once

#include <QVariant>

struct sqlite3_stmt;

// A column of the current row of a statement in its storage form: null, qlonglong, double or
// QString.
QVariant columnValue(sqlite3_stmt* statement, int column);
