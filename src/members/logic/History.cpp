/*
 * Reads the change history and puts it into words for the user. readHistory builds one query from
 * whichever filters are given, and the text functions turn the first entry, or the outcome of a
 * check made elsewhere, into a sentence. Nothing here writes to the history.
 */
#include "members/logic/History.h"

#include "members/logic/Query.h"

namespace {

// LIKE's own characters in the typed text stand for themselves.
QString likePattern(const QString& text) {
    // The backslash goes first: done last, it would double those just put before % and _ and make
    // them wildcards again. Typed 50%_a becomes %50\%\_a%.
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// Must stay the same text as the command addMembersRecord writes, since historySinceText tells the
// two kinds of start apart by it.
const QString MembersRecordAdded = QStringLiteral("Members record added");

} // namespace

std::vector<HistoryEntry> readHistory(Database& db, const QString& kind, const QString& text) {
    QString sql = QStringLiteral(
        "SELECT EntryId, ChangedAt, Kind, Command, Before, After FROM ChangeHistory WHERE 1");
    QVariantList values;
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" AND Kind = ?");
        values << kind;
    }
    if (!text.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (Command LIKE ?1 ESCAPE '\\' OR Before LIKE ?1 ESCAPE '\\' "
                              "OR After LIKE ?1 ESCAPE '\\')");
        // One bound value serves all three LIKEs, so they share a numbered parameter. With a kind
        // given, its plain ? is parameter 1 and the text becomes ?2; without one the text stays
        // ?1.
        sql.replace(QStringLiteral("?1"), QStringLiteral("?%1").arg(values.size() + 1));
        values << likePattern(text.trimmed());
    }
    sql += QStringLiteral(" ORDER BY EntryId DESC");
    std::vector<HistoryEntry> entries;
    Query query(db, sql, values);
    while (query.next())
        entries.push_back({query.integer(0), query.time(1), query.text(2), query.text(3),
                           query.text(4), query.text(5), {}, {}});
    return entries;
}

QString historySinceText(Database& db) {
    Query first(db, QStringLiteral("SELECT ChangedAt, Command FROM ChangeHistory "
                                   "ORDER BY EntryId LIMIT 1"));
    if (!first.next())
        return QStringLiteral("The history is kept from this data file's first change on; "
                              "nothing has been changed yet.");
    const QString since = historyTimeText(first.time(0));
    if (first.text(1) == MembersRecordAdded)
        return QStringLiteral("The history is kept since %1, when the members record was added "
                              "to this data file; earlier changes have no history.")
            .arg(since);
    return QStringLiteral("The history is kept since this data file was made; its first change "
                          "was on %1.")
        .arg(since);
}

QString historyVerifyText(const std::optional<HistoryEntry>& broken) {
    if (!broken)
        return QStringLiteral("Every entry of the change history is as it was written.");
    // The id fills %1 first; the time and command then go in together, so a % in either is not
    // taken for a marker.
    return QStringLiteral("The change history no longer matches from entry %1 on (%2, %3): it "
                          "was changed, or an entry before it removed, outside the program.")
        .arg(broken->id)
        .arg(historyTimeText(broken->changedAt), broken->command);
}

QString historyTimeText(const QDateTime& time) {
    return time.toString(QStringLiteral("dd-MM-yy hh:mm:ss"));
}
