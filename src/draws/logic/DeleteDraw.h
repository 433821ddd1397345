#pragma once

#include <QDate>

class Database;

// Takes the draw of date out of the history, all or nothing: its numbers come off DrawGraph and
// BonusGraph, its Winnings rows are deleted and so is its Draws row. No draw of that date is the
// draw-not-recorded failure; any failure leaves the file as it was.
void deleteDraw(Database& db, QDate date);
