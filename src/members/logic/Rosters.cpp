/*
 * Keeps each draw's roster through its life: ticked, sealed, then changed by amendment. readRoster
 * is the base of the rest: it returns stored rows for a sealed draw, and otherwise builds rows
 * from the current members and lines, taking the ticks from storage. The writing functions start
 * from its result and replace the draw's rows whole through writeRows. Each seal holds the
 * fingerprint of the one made before it, so seals form a chain in SealId order, and amending one
 * means making the later ones again. In setRosterTicks, sealRoster and amendRoster, refusals come
 * before the first write.
 */
#include "members/logic/Rosters.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "members/logic/Fingerprint.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MemberEdits.h"
#include "members/logic/MembersRefusal.h"
#include "members/logic/Query.h"
#include "members/logic/Stake.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/MembersSchema.h"

#include <QHash>
#include <algorithm>

namespace {

std::optional<Seal> sealOf(Database& db, QDate drawDate) {
    Query query(db,
                QStringLiteral("SELECT SealedAt, Reason, StakePerLine, Previous, Fingerprint "
                               "FROM Seals WHERE DrawDate = ?"),
                {drawDate});
    if (!query.next())
        return std::nullopt;
    return Seal{query.time(0), query.text(1), Money::fromUnits(query.integer(2)), query.text(3),
                query.text(4)};
}

std::vector<RosterRow> storedRows(Database& db, QDate drawDate) {
    std::vector<RosterRow> rows;
    // The row's own name is the one written with it, while the coverer's is looked up in Members
    // as it is now. The left join keeps rows with no coverer.
    Query query(db,
                QStringLiteral("SELECT r.MemberId, r.MemberName, r.IsIn, r.Paid, r.CoveredBy, "
                               "c.Name, r.LinesPlayed FROM RosterRows r LEFT JOIN Members c "
                               "ON c.MemberId = r.CoveredBy WHERE r.DrawDate = ? "
                               "ORDER BY r.MemberName COLLATE NOCASE, r.MemberId"),
                {drawDate});
    while (query.next()) {
        RosterRow& row = rows.emplace_back();
        row.memberId = query.integer(0);
        row.memberName = query.text(1);
        row.in = query.integer(2) != 0;
        row.paid = query.integer(3) != 0;
        if (!query.isNull(4)) {
            row.coveredBy = query.integer(4);
            row.coveredByName = query.text(5);
        }
        const QByteArrayView lines = query.utf8(6);
        // Splitting an empty text would give a list of one empty string, which would count as a
        // line played and be charged a stake.
        if (!lines.isEmpty())
            row.linesPlayed = QString::fromUtf8(lines).split(u'\n');
    }
    return rows;
}

void writeRows(Database& db, QDate drawDate, const std::vector<RosterRow>& rows) {
    // Deleting first lets the same call serve a first write and a rewrite, and drops rows of
    // members who are no longer in the list.
    db.execute(QStringLiteral("DELETE FROM RosterRows WHERE DrawDate = ?"), {drawDate});
    // No cover is stored as NULL, which storedRows and the coalesce in balances depend on.
    // LineCount is stored beside the text so that SQL can multiply it by the stake without
    // splitting the lines.
    for (const RosterRow& row : rows)
        db.execute(QStringLiteral("INSERT INTO RosterRows (DrawDate, MemberId, MemberName, IsIn, "
                                  "Paid, CoveredBy, LinesPlayed, LineCount) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {drawDate, row.memberId, row.memberName, row.in ? 1 : 0, row.paid ? 1 : 0,
                    row.coveredBy != 0 ? QVariant(row.coveredBy) : QVariant(),
                    row.linesPlayed.join(u'\n'), qint64(row.linesPlayed.size())});
}

QString lastFingerprint(Database& db) {
    // The newest seal by SealId, not by draw date: a roster for an earlier draw sealed today still
    // links to the one sealed just before it.
    Query query(db, QStringLiteral("SELECT Fingerprint FROM Seals ORDER BY SealId DESC LIMIT 1"));
    return query.next() ? query.text(0) : QString();
}

// A roster row's ticks as a history entry holds them.
QJsonObject ticksValues(QDate drawDate, const RosterRow& row) {
    return {{QStringLiteral("date"), dateValue(drawDate)},
            {QStringLiteral("member"), row.memberId},
            {QStringLiteral("name"), row.memberName},
            {QStringLiteral("in"), row.in},
            {QStringLiteral("paid"), row.paid},
            {QStringLiteral("covered by"), row.coveredBy}};
}

QString rosterName(QDate drawDate) {
    return QStringLiteral("the roster of %1").arg(listDateText(drawDate));
}

} // namespace

Roster readRoster(Database& db, QDate drawDate) {
    Roster roster{drawDate, {}, sealOf(db, drawDate)};
    if (roster.seal) {
        roster.rows = storedRows(db, drawDate);
        return roster;
    }
    QHash<qint64, RosterRow> ticked;
    for (const RosterRow& row : storedRows(db, drawDate))
        ticked.insert(row.memberId, row);
    QHash<qint64, QStringList> played;
    for (const SyndicateLine& line : syndicateLines(db)) {
        QStringList& lines = played[line.ownerId];
        const QString text = playedLineText(line.key);
        // A line with no owner goes to nobody, and the same text twice for one member counts once.
        // The text includes the line's name, so the same six numbers under two names count as two.
        if (line.ownerId != 0 && !lines.contains(text))
            lines << text;
    }
    const std::vector<Member> members = readMembers(db);
    // Names of the whole membership, not just those listed for this draw, so that a stored coverer
    // who no longer plays on this date still has a name.
    QHash<qint64, QString> names;
    for (const Member& member : members)
        names.insert(member.id, member.name);
    for (const Member& member : members) {
        // Ticks of a member no longer listed are left out here, and the next writeRows for this
        // draw deletes them.
        if (!member.playsOn(drawDate))
            continue;
        // A member never ticked gets a default row: Out, not paid, not covered.
        RosterRow row = ticked.value(member.id);
        row.memberId = member.id;
        row.memberName = member.name;
        row.coveredByName = names.value(row.coveredBy);
        row.linesPlayed = played.value(member.id);
        roster.rows.push_back(row);
    }
    return roster;
}

void setRosterTicks(Database& db, QDate drawDate, qint64 memberId, const RosterTicks& ticks) {
    Roster roster = readRoster(db, drawDate);
    if (roster.seal)
        throw MembersRefusal(QStringLiteral("The roster of %1 is sealed: only Amend can change it.")
                                 .arg(listDateText(drawDate)));
    const auto listed = [&roster](qint64 id) {
        return std::find_if(roster.rows.begin(), roster.rows.end(),
                            [id](const RosterRow& row) { return row.memberId == id; });
    };
    const auto row = listed(memberId);
    if (row == roster.rows.end())
        throw MembersRefusal(QStringLiteral("That member is not on %1.").arg(rosterName(drawDate)));
    if (ticks.coveredBy == memberId)
        throw MembersRefusal(QStringLiteral("A member cannot be covered by themselves."));
    if (ticks.coveredBy != 0 && listed(ticks.coveredBy) == roster.rows.end())
        throw MembersRefusal(QStringLiteral("A member is covered only by another member on %1.")
                                 .arg(rosterName(drawDate)));
    ChangeNote note(db, changeKind::Rosters, QStringLiteral("Roster ticked"));
    // Taken before the row changes, as row is edited in place.
    note.before() = ticksValues(drawDate, *row);
    row->in = ticks.in;
    row->paid = ticks.paid;
    row->coveredBy = ticks.coveredBy;
    // The whole roster is written, not just this row, so the first tick on a draw stores a row for
    // each listed member.
    writeRows(db, drawDate, roster.rows);
    note.after() = ticksValues(drawDate, *row);
    note.done();
}

void sealRoster(Database& db, QDate drawDate, const QDateTime& at, const QString& reason) {
    const Roster roster = readRoster(db, drawDate);
    if (roster.seal)
        throw MembersRefusal(
            QStringLiteral("The roster of %1 was sealed on %2 already.")
                .arg(listDateText(drawDate),
                     roster.seal->sealedAt.toString(QStringLiteral("dd-MM-yy hh:mm"))));
    if (!roster.anyoneIn())
        throw MembersRefusal(QStringLiteral("Nobody is In on %1: tick In for the members who "
                                            "play before sealing it.")
                                 .arg(rosterName(drawDate)));
    // The previous fingerprint and the stake go into the seal before its own fingerprint is made
    // from it. The first seal made has an empty previous.
    Seal seal{at, reason, stakePerLine(db), lastFingerprint(db), {}};
    seal.fingerprint = rosterFingerprint(drawDate, seal, roster.rows);
    // The rows written at the last tick may hold older lines and names. From here on storedRows is
    // what readRoster returns, so the rows that were fingerprinted must be the ones stored.
    writeRows(db, drawDate, roster.rows);
    db.execute(QStringLiteral("INSERT INTO Seals (DrawDate, SealedAt, Reason, StakePerLine, "
                              "Previous, Fingerprint) VALUES (?, ?, ?, ?, ?, ?)"),
               {drawDate, storedTime(at), reason, QVariant::fromValue(seal.stakePerLine),
                seal.previous, seal.fingerprint});
    ChangeNote note(db, changeKind::Rosters, QStringLiteral("Roster sealed"));
    note.after() = {{QStringLiteral("date"), dateValue(drawDate)},
                    {QStringLiteral("reason"), reason},
                    {QStringLiteral("rows"), qint64(roster.rows.size())},
                    {QStringLiteral("stake per line"), moneyValue(seal.stakePerLine)},
                    {QStringLiteral("fingerprint"), seal.fingerprint}};
    note.done();
}

void amendRoster(Database& db, QDate drawDate, const std::vector<RosterRow>& rows,
                 const QString& reason, const QDateTime& at) {
    const Roster roster = readRoster(db, drawDate);
    if (!roster.seal)
        throw MembersRefusal(
            QStringLiteral("The roster of %1 is not sealed: change its ticks and seal it.")
                .arg(listDateText(drawDate)));
    if (reason.trimmed().isEmpty())
        throw MembersRefusal(
            QStringLiteral("Please give the reason for amending %1.").arg(rosterName(drawDate)));
    // Starts from the sealed rows and copies in the ticks alone, so names and lines stay as
    // sealed. A given row for a member not on the roster is ignored, and a member not given keeps
    // the old ticks.
    std::vector<RosterRow> amended = roster.rows;
    for (RosterRow& row : amended) {
        const auto given = std::find_if(rows.begin(), rows.end(), [&row](const RosterRow& r) {
            return r.memberId == row.memberId;
        });
        if (given == rows.end())
            continue;
        if (given->coveredBy == row.memberId)
            throw MembersRefusal(QStringLiteral("A member cannot be covered by themselves."));
        row.in = given->in;
        row.paid = given->paid;
        row.coveredBy = given->coveredBy;
    }
    for (RosterRow& row : amended) {
        const auto coverer =
            std::find_if(amended.begin(), amended.end(),
                         [&row](const RosterRow& r) { return r.memberId == row.coveredBy; });
        if (row.coveredBy != 0 && coverer == amended.end())
            throw MembersRefusal(QStringLiteral("A member is covered only by another member on %1.")
                                     .arg(rosterName(drawDate)));
        row.coveredByName = row.coveredBy != 0 ? coverer->memberName : QString();
    }
    if (amended == roster.rows)
        throw MembersRefusal(
            QStringLiteral("Nothing has changed on %1.").arg(rosterName(drawDate)));
    if (std::none_of(amended.begin(), amended.end(), [](const RosterRow& r) { return r.in; }))
        throw MembersRefusal(QStringLiteral("Nobody would be In on %1.").arg(rosterName(drawDate)));
    // This must come before the fingerprints are made again, since making them again from altered
    // rows would hide the alteration.
    if (const std::vector<QDate> broken = brokenSeals(db); !broken.empty())
        throw failures::sealBroken(listDateText(broken.front()));

    ChangeNote note(db, changeKind::Rosters, QStringLiteral("Roster amended"));
    note.before() = {{QStringLiteral("date"), dateValue(drawDate)},
                     {QStringLiteral("rows"), rosterRowsText(roster.rows)}};
    note.after() = {{QStringLiteral("date"), dateValue(drawDate)},
                    {QStringLiteral("rows"), rosterRowsText(amended)},
                    {QStringLiteral("reason"), reason.trimmed()}};
    db.execute(QStringLiteral("INSERT INTO Amendments (DrawDate, AmendedAt, Reason, RowsBefore, "
                              "RowsAfter) VALUES (?, ?, ?, ?, ?)"),
               {drawDate, storedTime(at), reason.trimmed(), rosterRowsText(roster.rows),
                rosterRowsText(amended)});
    writeRows(db, drawDate, amended);
    // The chain from this roster on is made again, each from its rows as they stand.
    std::vector<std::pair<qint64, QDate>> later;
    {
        // The amended seal and those made after it, gathered first so that the updates below do
        // not run while this query is still reading Seals.
        Query query(db,
                    QStringLiteral("SELECT SealId, DrawDate FROM Seals WHERE SealId >= "
                                   "(SELECT SealId FROM Seals WHERE DrawDate = ?) "
                                   "ORDER BY SealId"),
                    {drawDate});
        while (query.next())
            later.emplace_back(query.integer(0), query.date(1));
    }
    // The link into the chain from before the amended roster does not change. Say seals 4, 5 and 6
    // exist and 5 is amended: 4 is untouched, 5 keeps its Previous and gets a new fingerprint, and
    // 6 takes that as its Previous and gets a new one too.
    QString previous = sealOf(db, drawDate)->previous;
    for (const auto& [sealId, date] : later) {
        // The time, reason and stake per line stay as sealed. The date came from Seals, so sealOf
        // finds it.
        Seal seal = *sealOf(db, date);
        seal.previous = previous;
        // Reads the table, so writeRows must have stored the amended rows by now.
        seal.fingerprint = rosterFingerprint(date, seal, storedRows(db, date));
        db.execute(
            QStringLiteral("UPDATE Seals SET Previous = ?, Fingerprint = ? WHERE SealId = ?"),
            {seal.previous, seal.fingerprint, sealId});
        previous = seal.fingerprint;
    }
    // The seals made again are derived: told by their number.
    note.after()[QStringLiteral("seals made again")] = qint64(later.size());
    note.done();
}

void sealOnSave(Database& db, QDate drawDate, const QDateTime& at) {
    if (membersRecordIn(db) != MembersRecord::Whole)
        return;
    const Roster roster = readRoster(db, drawDate);
    // Unlike in sealRoster, a roster already sealed is passed over quietly, so saving a draw again
    // changes nothing here.
    if (roster.seal || roster.rows.empty())
        return;
    // With someone In the ticks stand, and the seal has an empty reason, like one the user makes.
    if (roster.anyoneIn()) {
        sealRoster(db, drawDate, at);
        return;
    }
    std::vector<RosterRow> everyone = roster.rows;
    for (RosterRow& row : everyone) {
        row.in = true;
        row.paid = false;
        row.coveredBy = 0;
        row.coveredByName.clear();
    }
    // sealRoster reads the roster again, so the ticks must be stored first; otherwise it would
    // find nobody In and refuse.
    writeRows(db, drawDate, everyone);
    sealRoster(db, drawDate, at, SealedOnSaveReason);
}

std::vector<Amendment> amendmentsOf(Database& db, QDate drawDate) {
    std::vector<Amendment> amendments;
    Query query(db,
                QStringLiteral("SELECT AmendedAt, Reason, RowsBefore, RowsAfter FROM "
                               "Amendments WHERE DrawDate = ? ORDER BY AmendmentId"),
                {drawDate});
    while (query.next())
        amendments.push_back({query.time(0), query.text(1), query.text(2), query.text(3)});
    return amendments;
}

QString rosterRowsText(const std::vector<RosterRow>& rows) {
    QStringList lines;
    for (const RosterRow& row : rows) {
        QStringList marks{row.in ? QStringLiteral("In") : QStringLiteral("Out")};
        if (row.paid)
            marks << QStringLiteral("Paid");
        if (row.coveredBy != 0)
            marks << QStringLiteral("covered by %1").arg(row.coveredByName);
        lines << row.memberName + QStringLiteral(": ") + marks.join(QStringLiteral(", "));
    }
    return lines.join(u'\n');
}

std::vector<QDate> rosterDates(Database& db) {
    std::vector<QDate> dates;
    // Taken from RosterRows, not Seals, so a ticked but unsealed draw is included. Reading a
    // roster stores nothing, so a draw that was just looked at is not.
    Query query(db, QStringLiteral("SELECT DISTINCT DrawDate FROM RosterRows ORDER BY DrawDate"));
    while (query.next())
        dates.push_back(query.date(0));
    return dates;
}
