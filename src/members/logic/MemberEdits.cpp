/*
 * Checks typed member entries and writes them to Members. Adding and changing both go through
 * checkedMember, which turns the box texts into a Member or throws before anything is written;
 * markMemberLeft makes its own two checks. Each write is followed by a history note with the
 * member's values, and a member who has left also loses their rows in MemberLines.
 */
#include "members/logic/MemberEdits.h"

#include "common/Dates.h"
#include "members/logic/MembersRefusal.h"
#include "members/logic/Query.h"
#include "store/ChangeNote.h"
#include "store/Database.h"

#include <algorithm>

namespace {

// Reads the trimmed text but quotes it in the refusal as typed; what names the box, as in "joined
// on".
QDate entryDate(const QString& text, const QString& what, const QLocale& locale, QDate today) {
    const QDate date = parseDateText(text.trimmed(), locale, today.year());
    if (!date.isValid())
        throw MembersRefusal(
            QStringLiteral("The %1 date \"%2\" is not a date: type it as dd-mm-yy.")
                .arg(what, text));
    return date;
}

// Returns a reference into members, so the caller's vector must outlive it.
const Member& memberOf(const std::vector<Member>& members, qint64 id) {
    const auto found =
        std::find_if(members.begin(), members.end(), [id](const Member& m) { return m.id == id; });
    if (found == members.end())
        throw MembersRefusal(QStringLiteral("That member is no longer in the record."));
    return *found;
}

// An invalid date is stored as NULL, which setLinePlayed relies on: any LeftOn that is not NULL
// means the member has left.
QVariant storedDate(QDate date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

// A member as their history entry holds them.
QJsonObject memberValues(const Member& member) {
    return {{QStringLiteral("member"), member.id},
            {QStringLiteral("name"), member.name},
            {QStringLiteral("shares"), member.shares},
            {QStringLiteral("joined on"), dateValue(member.joinedOn)},
            {QStringLiteral("left on"), dateValue(member.leftOn)},
            {QStringLiteral("note"), member.note}};
}

} // namespace

std::vector<Member> readMembers(Database& db) {
    std::vector<Member> members;
    Query query(db, QStringLiteral("SELECT MemberId, Name, Shares, JoinedOn, LeftOn, Note "
                                   "FROM Members ORDER BY Name COLLATE NOCASE, MemberId"));
    while (query.next())
        members.push_back({query.integer(0), query.text(1), int(query.integer(2)), query.date(3),
                           query.date(4), query.text(5)});
    return members;
}

// Works on values alone and touches no database. The checks run in the order of the boxes and stop
// at the first refusal, so one message is shown at a time.
Member checkedMember(const std::vector<Member>& members, const MemberEntry& entry, qint64 id,
                     QDate today, const QLocale& locale) {
    Member member;
    member.id = id;
    member.name = entry.name.trimmed();
    if (member.name.isEmpty())
        throw MembersRefusal(QStringLiteral("Please enter the member's name."));
    if (member.name.size() > MemberNameLength)
        throw MembersRefusal(
            QStringLiteral("A member's name has at most %1 characters.").arg(MemberNameLength));
    for (const Member& other : members) {
        // The member's own row is skipped so that they can keep their name or change only its
        // case. For anyone else "anna" clashes with "Anna".
        if (other.id != id && other.name.compare(member.name, Qt::CaseInsensitive) == 0)
            throw MembersRefusal(
                QStringLiteral("There is already a member named %1.").arg(other.name));
    }
    const QString shares = entry.shares.trimmed();
    // An empty box leaves the default of 1. Otherwise "2.5", "0" and "100" are all refused: the
    // first is not whole, the others lie outside 1 to 99.
    if (!shares.isEmpty()) {
        bool whole = false;
        member.shares = shares.toInt(&whole);
        if (!whole || member.shares < MinShares || member.shares > MaxShares)
            throw MembersRefusal(QStringLiteral("Shares must be a whole number from %1 to %2.")
                                     .arg(MinShares)
                                     .arg(MaxShares));
    }
    member.joinedOn = entry.joinedOn.trimmed().isEmpty()
                          ? today
                          : entryDate(entry.joinedOn, QStringLiteral("joined on"), locale, today);
    if (!entry.leftOn.trimmed().isEmpty())
        member.leftOn = entryDate(entry.leftOn, QStringLiteral("left on"), locale, today);
    // Leaving on the day of joining is allowed. The check comes after both dates are settled, so
    // an empty joined-on box is measured as today.
    if (member.leftOn.isValid() && member.leftOn < member.joinedOn)
        throw MembersRefusal(QStringLiteral("A member cannot have left (%1) before joining (%2).")
                                 .arg(listDateText(member.leftOn), listDateText(member.joinedOn)));
    member.note = entry.note.trimmed();
    return member;
}

qint64 addMember(Database& db, const MemberEntry& entry, QDate today, const QLocale& locale) {
    Member member = checkedMember(readMembers(db), entry, 0, today, locale);
    db.execute(
        QStringLiteral("INSERT INTO Members (Name, Shares, JoinedOn, LeftOn, Note) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {member.name, member.shares, member.joinedOn, storedDate(member.leftOn), member.note});
    // SQLite gives the key of the connection's latest insert, so it is read before anything else
    // can insert a row. The history values need it too, as member.id was 0 until now.
    member.id = firstInteger(db, QStringLiteral("SELECT last_insert_rowid()"));
    ChangeNote note(db, changeKind::Members, QStringLiteral("Member added"));
    note.after() = memberValues(member);
    note.done();
    return member.id;
}

void changeMember(Database& db, qint64 id, const MemberEntry& entry, QDate today,
                  const QLocale& locale) {
    // Read before the update, so that before holds the old values for the history.
    const std::vector<Member> members = readMembers(db);
    const Member before = memberOf(members, id);
    const Member member = checkedMember(members, entry, id, today, locale);
    db.execute(
        QStringLiteral("UPDATE Members SET Name = ?, Shares = ?, JoinedOn = ?, LeftOn = ?, "
                       "Note = ? WHERE MemberId = ?"),
        {member.name, member.shares, member.joinedOn, storedDate(member.leftOn), member.note, id});
    // Typing a left-on date here frees the lines just as markMemberLeft does. Clearing the date
    // later does not give them back; they have to be ticked again.
    if (member.hasLeft())
        db.execute(QStringLiteral("DELETE FROM MemberLines WHERE MemberId = ?"), {id});
    ChangeNote note(db, changeKind::Members, QStringLiteral("Member changed"));
    note.before() = memberValues(before);
    note.after() = memberValues(member);
    note.done();
}

void markMemberLeft(Database& db, qint64 id, QDate leftOn) {
    const std::vector<Member> members = readMembers(db);
    const Member& member = memberOf(members, id);
    // A leaving date once set is not overwritten here; changeMember can still correct it.
    if (member.hasLeft())
        throw MembersRefusal(
            QStringLiteral("%1 left on %2 already.").arg(member.name, listDateText(member.leftOn)));
    if (leftOn < member.joinedOn)
        throw MembersRefusal(QStringLiteral("A member cannot have left (%1) before joining (%2).")
                                 .arg(listDateText(leftOn), listDateText(member.joinedOn)));
    db.execute(QStringLiteral("UPDATE Members SET LeftOn = ? WHERE MemberId = ?"), {leftOn, id});
    db.execute(QStringLiteral("DELETE FROM MemberLines WHERE MemberId = ?"), {id});
    ChangeNote note(db, changeKind::Members, QStringLiteral("Member left"));
    // The list was read before the update, so member still has no leaving date. The copy differs
    // from it in that date alone, and so do the two sides of the entry.
    note.before() = memberValues(member);
    Member left = member;
    left.leftOn = leftOn;
    note.after() = memberValues(left);
    note.done();
}
