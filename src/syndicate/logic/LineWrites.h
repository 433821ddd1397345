#pragma once

#include "common/ListRows.h"

#include <QString>

class Database;

// The writes of the Syndicate page's buttons to Lines. balls hold six different numbers, smallest
// first; a row of lstLines names the line it shows (the first in table order with its numbers
// and name). Each failure is thrown.

// Appends the line at the end of Lines.
void addLine(Database& db, const QString& name, const SixNumbers& balls);

// Rewrites the line that listedRow shows with name and balls. False, and nothing written, when
// no line of the table is the one shown.
bool modifyLine(Database& db, const QString& listedRow, const QString& name,
                const SixNumbers& balls);

// Deletes the line that listedRow shows. False, and nothing deleted, when none is.
bool deleteLine(Database& db, const QString& listedRow);
