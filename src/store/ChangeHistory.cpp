/*
 * Keeps a chain of hashed entries, one for each change handed in, and checks it. appendHistory
 * numbers an entry, links it to the hash before it, hashes the result and inserts it;
 * firstBrokenEntry walks the table in the same order and recomputes the links. Both sides must
 * feed the same fields, in the same order and as the same text, into EntryHash, so a change to the
 * stored form of a field makes existing entries read as broken.
 */
#include "store/ChangeHistory.h"

#include "store/Database.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <sqlite3.h>

namespace {

// A field end no typed text holds, so no two entries hash alike.
constexpr char FieldEnd = '\x1f';

// The view points into the statement's own memory and holds until the next step or finish;
// columnText makes a copy that outlasts them.
QByteArrayView columnUtf8(sqlite3_stmt* s, int column) {
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                          sqlite3_column_bytes(s, column));
}

QString columnText(sqlite3_stmt* s, int column) {
    const QByteArrayView utf8 = columnUtf8(s, column);
    return QString::fromUtf8(utf8.data(), utf8.size());
}

// Whole seconds only. The same text goes into the hash and the table, so the dropped milliseconds
// cannot make them differ.
QString storedTime(const QDateTime& time) {
    return time.toString(Qt::ISODate);
}

QString jsonText(const QJsonObject& values) {
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// The entry's fields in their order, each as its stored UTF-8 text, then the previous hash.
class EntryHash {
public:
    void add(QByteArrayView utf8) {
        hash_.addData(utf8);
        hash_.addData(QByteArrayView(&FieldEnd, 1));
    }
    QString result() const { return QString::fromLatin1(hash_.result().toHex()); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

// The column order is relied on by number: 0 to 6 are the hashed fields in historyHash's order, 7
// is the entry's own hash, and entryOf fills HistoryEntry by the same positions.
const QString ReadChain = QStringLiteral(
    "SELECT EntryId, ChangedAt, Kind, Command, Before, After, Previous, Hash FROM ChangeHistory "
    "ORDER BY EntryId");

HistoryEntry entryOf(sqlite3_stmt* s) {
    return {sqlite3_column_int64(s, 0), QDateTime::fromString(columnText(s, 1), Qt::ISODate),
            columnText(s, 2),           columnText(s, 3),
            columnText(s, 4),           columnText(s, 5),
            columnText(s, 6),           columnText(s, 7)};
}

} // namespace

QStringList changeKinds() {
    return {changeKind::Draws,   changeKind::Lines,   changeKind::Winnings, changeKind::Options,
            changeKind::Members, changeKind::Rosters, changeKind::Payments, changeKind::DataFile};
}

// An amount has 10000 units to the whole: 125000 gives "12.50" and 125025 gives "12.5025". The
// sign is added apart because the whole part can be 0, as for -500, which gives "-0.05".
QString moneyValue(Money amount) {
    const qint64 units = amount.units();
    const qint64 whole = units < 0 ? -units : units;
    const bool pence = whole % 100 == 0;
    const QString parts = QString::number(whole % 10000).rightJustified(4, u'0');
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 10000)
        .arg(pence ? parts.left(2) : parts);
}

QString dateValue(QDate date) {
    return date.toString(Qt::ISODate);
}

QJsonArray numbersValue(const SixNumbers& numbers) {
    QJsonArray array;
    for (const qint64 number : numbers)
        array.append(number);
    return array;
}

QString historyHash(const HistoryEntry& entry) {
    EntryHash hash;
    for (const QString& field : {QString::number(entry.id), storedTime(entry.changedAt), entry.kind,
                                 entry.command, entry.before, entry.after, entry.previous})
        hash.add(field.toUtf8());
    return hash.result();
}

bool keepsHistory(Database& db) {
    sqlite3_stmt* s = db.statement(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    db.bind(s, 1, ChangeHistoryTable);
    const int rc = sqlite3_step(s);
    db.finish(s, rc);
    return rc == SQLITE_ROW;
}

// On an empty table id starts at 0 and previous is empty, so the first entry is number 1. After
// entry 7, two changes become 8 and 9, with 9 linked to the hash of 8. The hash is taken last,
// once the other fields are set, since it covers them.
void appendHistory(Database& db, const std::vector<Change>& changes, const QDateTime& at) {
    sqlite3_stmt* last = db.statement(
        QStringLiteral("SELECT EntryId, Hash FROM ChangeHistory ORDER BY EntryId DESC LIMIT 1"));
    HistoryEntry entry;
    int rc = sqlite3_step(last);
    if (rc == SQLITE_ROW) {
        entry.id = sqlite3_column_int64(last, 0);
        entry.previous = columnText(last, 1);
    }
    db.finish(last, rc);
    for (const Change& change : changes) {
        ++entry.id;
        entry.changedAt = at;
        entry.kind = change.kind;
        entry.command = change.command;
        entry.before = jsonText(change.before);
        entry.after = jsonText(change.after);
        entry.hash = historyHash(entry);
        db.execute(QStringLiteral("INSERT INTO ChangeHistory (EntryId, ChangedAt, Kind, Command, "
                                  "Before, After, Previous, Hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {entry.id, storedTime(entry.changedAt), entry.kind, entry.command, entry.before,
                    entry.after, entry.previous, entry.hash});
        entry.previous = entry.hash;
    }
}

std::optional<HistoryEntry> firstBrokenEntry(Database& db) {
    if (!keepsHistory(db))
        return std::nullopt;
    sqlite3_stmt* s = db.statement(ReadChain);
    QString previous;
    qint64 previousId = 0;
    int rc = SQLITE_OK;
    std::optional<HistoryEntry> broken;
    while (!broken && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Hashed from the stored bytes, as they were when the entry was made.
        EntryHash hash;
        // The engine gives EntryId as decimal text here, the same digits historyHash gets from
        // QString::number.
        for (int column = 0; column < 7; ++column)
            hash.add(columnUtf8(s, column));
        const qint64 id = sqlite3_column_int64(s, 0);
        // Numbers must run from 1 without a gap: with 1, 2 and 4 in the table, entry 4 is the one
        // returned. The first entry must have an empty previous hash.
        const bool holds = id == previousId + 1 && columnText(s, 6) == previous &&
                           hash.result() == columnText(s, 7);
        if (!holds)
            broken = entryOf(s);
        previous = columnText(s, 7);
        previousId = id;
    }
    db.finish(s, broken ? SQLITE_DONE : rc);
    return broken;
}
