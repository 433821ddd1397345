#pragma once

#include <QString>

class Database;

// Writes every row of Draws, in table order, to a CSV file that the import reads back: DrawDate
// as ISO, Ball 1 to Ball 6, Bonus Ball. The file is written beside its place and renamed over it
// at the end, so a failure leaves the old file as it was. Returns the number of draws written.
qsizetype exportDraws(Database& db, const QString& path);
