#pragma once

#include "members/logic/SyndicateLine.h"

#include <vector>

class Database;

// Every row of Lines in table order, each with the member who plays it. Two rows alike in name
// and numbers are one line to the members record.
std::vector<SyndicateLine> syndicateLines(Database& db);

// The lines the member plays, in the order of Lines.
std::vector<LineKey> linesOfMember(Database& db, qint64 memberId);

// The member plays the line from now on (plays true) or no longer plays it. Refused with
// MembersRefusal when another member plays it, when the member has left, or when the line is not
// in Lines.
void setLinePlayed(Database& db, qint64 memberId, const LineKey& line, bool plays);

// A line changed on the Syndicate tab: whoever played it plays the changed line. When the
// changed line is one another member plays already, the old ownership goes. Nothing on a file
// without the members record.
void lineChanged(Database& db, const LineKey& before, const LineKey& after);
// A line deleted on the Syndicate tab is nobody's once no row of Lines is that line. Sealed
// rosters keep it as they were sealed.
void lineDeleted(Database& db, const LineKey& line);
