#pragma once

#include "common/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One member's row on a draw's roster.
struct RosterRow {
    qint64 memberId = 0;
    QString memberName;
    bool in = false;
    bool paid = false;
    qint64 coveredBy = 0; // the member who paid for this one; 0 for none
    QString coveredByName;
    QStringList linesPlayed; // "01 02 03 04 05 06 Name" each
    bool operator==(const RosterRow&) const = default;
};

// What fixed a roster, and the fingerprint that proves its rows since.
struct Seal {
    QDateTime sealedAt;
    QString reason; // empty when the user sealed it
    Money stakePerLine;
    QString previous; // the fingerprint of the roster sealed before; empty for the first
    QString fingerprint;
};

// A draw's roster: every member listed for the draw. Until it is sealed the rows follow the
// members and the lines they play; once sealed they are as they were sealed.
struct Roster {
    QDate drawDate;
    std::vector<RosterRow> rows; // by member name
    std::optional<Seal> seal;

    bool anyoneIn() const;
};

// The stake a roster row owes: the stake per line for each line played, when In.
Money stakeDue(const RosterRow& row, Money stakePerLine);

// The first 16 hex digits, as the window and the sheet show a fingerprint.
QString shortFingerprint(const QString& fingerprint);
