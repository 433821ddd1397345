#pragma once

#include "common/ListRows.h"
#include "common/Money.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

class Database;

// The table of the members record that keeps one entry per writing command.
inline const QString ChangeHistoryTable = QStringLiteral("ChangeHistory");

// What a history entry's kind is: what the command wrote to.
namespace changeKind {
inline const QString Draws = QStringLiteral("Draws");
inline const QString Lines = QStringLiteral("Lines");
inline const QString Winnings = QStringLiteral("Winnings");
inline const QString Options = QStringLiteral("Options");
inline const QString Members = QStringLiteral("Members");
inline const QString Rosters = QStringLiteral("Rosters");
inline const QString Payments = QStringLiteral("Payments");
inline const QString DataFile = QStringLiteral("Data file");
} // namespace changeKind

// Every kind, in the order the History page offers them.
QStringList changeKinds();

// One command's change as its logic function tells it: the values before and after. Rows the
// command derives (counts, computed winnings rows) are told by their number, not copied.
struct Change {
    QString kind;
    QString command;
    QJsonObject before;
    QJsonObject after;
};

// Values as entries hold them, the same in every locale: an amount "12.50" (four decimals when
// it has parts of a penny), a date ISO "2026-12-19", numbers as an array.
QString moneyValue(Money amount);
QString dateValue(QDate date);
QJsonArray numbersValue(const SixNumbers& numbers);

// An entry as stored: the values as compact JSON text, the hash of the entry before it and its
// own.
struct HistoryEntry {
    qint64 id = 0;
    QDateTime changedAt;
    QString kind;
    QString command;
    QString before;
    QString after;
    QString previous;
    QString hash;
};

// The hash the entry's content and its previous hash give (its own hash is not read).
QString historyHash(const HistoryEntry& entry);

// Whether the open file keeps the history.
bool keepsHistory(Database& db);

// Appends the changes, each chained to the entry before it, inside the running transaction.
void appendHistory(Database& db, const std::vector<Change>& changes, const QDateTime& at);

// The first entry, in the order they were made, whose content no longer gives its hash or whose
// previous hash is not the hash of the entry before it (one removed or changed); nullopt when the
// whole chain holds or the file keeps no history.
std::optional<HistoryEntry> firstBrokenEntry(Database& db);
