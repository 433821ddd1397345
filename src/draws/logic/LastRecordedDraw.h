#pragma once

#include <QDate>

class Database;

// Refuses a new draw dated on or before the last row of Draws. Run inside the saving handler's
// transaction, after the dates were offered: another program may have saved a draw since.
void requireAfterLastDraw(Database& db, QDate date);
