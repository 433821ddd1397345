#pragma once

#include "common/Money.h"

#include <QLocale>

class Database;

// The stake per line per draw of the settings row; a roster keeps the one it was sealed with.
Money stakePerLine(Database& db);

// Reads the stake as the Main tab's amounts are read, and keeps it for the rosters sealed from
// now on. Refused with MembersRefusal for text that is no amount or a negative one.
void setStakePerLine(Database& db, const QString& text, const QLocale& locale = QLocale());
