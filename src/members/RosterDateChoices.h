#pragma once

#include "common/DrawDays.h"

#include <QDate>
#include <QList>

class Database;

// The dates a roster can be made for: every saved draw's, every roster's, and the dates Add Draw
// would offer, ascending.
QList<QDate> rosterDateChoices(Database& db, QDate today);
