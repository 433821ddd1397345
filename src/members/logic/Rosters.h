#pragma once

#include "members/logic/Roster.h"

#include <QDateTime>

class Database;

// The ticks a user sets on one row of an unsealed roster.
struct RosterTicks {
    bool in = false;
    bool paid = false;
    qint64 coveredBy = 0;
};

struct Amendment {
    QDateTime amendedAt;
    QString reason;
    QString rowsBefore;
    QString rowsAfter;
};

// The draw's roster: as sealed, or, unsealed, every member listed for the draw with the ticks set
// so far and the lines each plays now.
Roster readRoster(Database& db, QDate drawDate);

// Sets one member's ticks on an unsealed roster. Refused with MembersRefusal on a sealed roster,
// for a member not listed, or for a cover by the member or by one not on the roster.
void setRosterTicks(Database& db, QDate drawDate, qint64 memberId, const RosterTicks& ticks);

// Fixes the roster as it stands, with the lines each member plays now, the stake per line of the
// settings and the fingerprint chained to the roster sealed before. Refused when it is sealed
// already or nobody is In.
void sealRoster(Database& db, QDate drawDate, const QDateTime& at, const QString& reason = {});

// Changes a sealed roster's ticks (rows matched by member), keeping the reason, the time and the
// rows before and after; the fingerprints from this roster on are made again. Refused with no
// reason, no change, nobody In, or a roster that is not sealed; a seal that no longer matches
// its rows (changed outside the program) fails with the broken seal, nothing written.
void amendRoster(Database& db, QDate drawDate, const std::vector<RosterRow>& rows,
                 const QString& reason, const QDateTime& at);

inline const QString SealedOnSaveReason =
    QStringLiteral("sealed when the draw was saved without a roster");

// A draw saved: its roster is sealed at that time if it is not yet; with no roster made (nobody
// In), every member listed is In and not Paid, and the seal gives SealedOnSaveReason. Nothing
// when the file has no members record or no member is listed.
void sealOnSave(Database& db, QDate drawDate, const QDateTime& at);

// The amendments of a draw's roster, oldest first.
std::vector<Amendment> amendmentsOf(Database& db, QDate drawDate);

// The rows as an amendment keeps them, one member a line: "Ann: In, Paid".
QString rosterRowsText(const std::vector<RosterRow>& rows);

// The draw dates that have a roster, sealed or not, in date order.
std::vector<QDate> rosterDates(Database& db);
