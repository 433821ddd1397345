#pragma once

#include "common/DrawDays.h"

#include <QDate>

class Database;

// Moves the draw of from to the date to, all or nothing: its Draws row takes the new date and so
// do its Winnings rows, which keep their places and amounts, and Draws is put back in date
// order. The new date must be free as the calendar allows it (checkFreeDrawDate); a date that is
// not, or no draw of from, is thrown as its failure with nothing written.
void changeDrawDate(Database& db, QDate from, QDate to, DrawDays drawDays, QDate today);
