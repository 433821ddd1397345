#pragma once

#include "members/logic/Roster.h"

#include <QCryptographicHash>

class Database;

// The SHA-256 of a sealed roster, built from its seal's draw date, time, stake and previous
// fingerprint and then from its rows in the order of their members' keys.
class FingerprintHash {
public:
    FingerprintHash(QDate drawDate, const Seal& seal);
    // A row's fields in their order: member's key, name, In, Paid, the key of the member who
    // covered them (0 for none), the count of lines and the lines, each as its text in UTF-8
    // (whole numbers in decimals, ticks 1 or 0), as the engine gives them.
    void addField(QByteArrayView utf8);
    void endRow();
    void addRow(const RosterRow& row);
    QString result() const;

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

// The fingerprint of rows sealed under seal (its own fingerprint is not read).
QString rosterFingerprint(QDate drawDate, const Seal& seal, std::vector<RosterRow> rows);

// The sealed rosters, in the order they were sealed, whose rows or seal no longer give their
// fingerprint or whose previous fingerprint is not that of the roster sealed before.
std::vector<QDate> brokenSeals(Database& db);

// "Every sealed roster is as it was sealed." or the draws whose rosters no longer match.
QString verifyText(const std::vector<QDate>& broken);
