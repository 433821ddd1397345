/*
 * Keeps track of which member plays which line. A line has no key of its own here: its name and
 * six numbers together identify it, both in Lines and in MemberLines, so rows alike in all seven
 * share one owner. setLinePlayed changes an ownership on request and notes it in the history,
 * while lineChanged and lineDeleted bring MemberLines back in step after Lines itself has been
 * edited.
 */
#include "members/logic/LineOwnership.h"

#include "members/logic/MembersRefusal.h"
#include "members/logic/Query.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "store/Schema.h"

#include <algorithm>

namespace {

// Its seven placeholders are filled by keyValues, name first and then the balls in order; the two
// must change together.
const QString LineCondition = QStringLiteral("Name = ? AND Ball1 = ? AND Ball2 = ? AND Ball3 = ? "
                                             "AND Ball4 = ? AND Ball5 = ? AND Ball6 = ?");

QVariantList keyValues(const LineKey& line) {
    QVariantList values{line.name};
    for (const qint64 ball : line.balls)
        values << ball;
    return values;
}

bool inLines(Database& db, const LineKey& line) {
    return firstInteger(db,
                        QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(tableName::Lines) +
                            LineCondition,
                        keyValues(line)) > 0;
}

// The callers take 0 to mean that nobody plays the line.
qint64 ownerOf(Database& db, const LineKey& line) {
    return firstInteger(db,
                        QStringLiteral("SELECT MemberId FROM MemberLines WHERE ") + LineCondition,
                        keyValues(line));
}

} // namespace

std::vector<SyndicateLine> syndicateLines(Database& db) {
    std::vector<SyndicateLine> lines;
    // The left joins keep lines that nobody plays, and a line that stands twice in Lines comes
    // back twice with the same owner.
    Query query(db, QStringLiteral(
                        "SELECT l.Name, l.Ball1, l.Ball2, l.Ball3, l.Ball4, l.Ball5, l.Ball6, "
                        "m.MemberId, m.Name FROM %1 l LEFT JOIN MemberLines o ON o.Name = "
                        "l.Name AND o.Ball1 = l.Ball1 AND o.Ball2 = l.Ball2 AND o.Ball3 = l.Ball3 "
                        "AND o.Ball4 = l.Ball4 AND o.Ball5 = l.Ball5 AND o.Ball6 = l.Ball6 "
                        "LEFT JOIN Members m ON m.MemberId = o.MemberId ORDER BY l.OrderKey")
                        .arg(tableName::Lines));
    while (query.next()) {
        SyndicateLine line;
        line.key.name = query.text(0);
        for (int k = 0; k < 6; ++k)
            line.key.balls[std::size_t(k)] = query.integer(k + 1);
        // Null when the line has no ownership row or its member is not in Members; the owner
        // fields then keep their defaults.
        if (!query.isNull(7)) {
            line.ownerId = query.integer(7);
            line.ownerName = query.text(8);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<LineKey> linesOfMember(Database& db, qint64 memberId) {
    std::vector<LineKey> lines;
    std::vector<LineKey> seen;
    for (const SyndicateLine& line : syndicateLines(db)) {
        // Rows of Lines that are alike count as one line for the member, placed where the first of
        // them stands.
        if (line.ownerId == memberId &&
            std::find(seen.begin(), seen.end(), line.key) == seen.end()) {
            seen.push_back(line.key);
            lines.push_back(line.key);
        }
    }
    return lines;
}

// Every refusal comes before the insert, so a refused call has written no ownership. The note is
// completed only on the two paths that changed a row; ticking a line the member already plays ends
// without an entry.
void setLinePlayed(Database& db, qint64 memberId, const LineKey& line, bool plays) {
    const qint64 owner = ownerOf(db, line);
    ChangeNote note(db, changeKind::Members,
                    plays ? QStringLiteral("Line played")
                          : QStringLiteral("Line no longer played"));
    const QJsonObject ownership{{QStringLiteral("member"), memberId},
                                {QStringLiteral("line"), line.name},
                                {QStringLiteral("numbers"), numbersValue(line.balls)}};
    if (!plays) {
        // Unticking a line that another member plays, or nobody, changes nothing. The member's
        // leaving and the line's presence in Lines are not checked on this path.
        if (owner == memberId) {
            db.execute(QStringLiteral("DELETE FROM MemberLines WHERE ") + LineCondition,
                       keyValues(line));
            note.before() = ownership;
            note.done();
        }
        return;
    }
    if (owner == memberId)
        return;
    if (owner != 0) {
        Query name(db, QStringLiteral("SELECT Name FROM Members WHERE MemberId = ?"), {owner});
        name.next();
        throw MembersRefusal(QStringLiteral("The line %1 is played by %2: untick it there first.")
                                 .arg(playedLineText(line), name.text(0)));
    }
    Query member(db, QStringLiteral("SELECT LeftOn FROM Members WHERE MemberId = ?"), {memberId});
    if (!member.next())
        throw MembersRefusal(QStringLiteral("That member is no longer in the record."));
    if (!member.isNull(0))
        throw MembersRefusal(QStringLiteral("A member who has left plays no lines."));
    if (!inLines(db, line))
        throw MembersRefusal(QStringLiteral("The line %1 is no longer one of the syndicate's.")
                                 .arg(playedLineText(line)));
    db.execute(QStringLiteral("INSERT INTO MemberLines (MemberId, Name, Ball1, Ball2, Ball3, "
                              "Ball4, Ball5, Ball6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{memberId} + keyValues(line));
    note.after() = ownership;
    note.done();
}

// Has to run after the row of Lines is rewritten: inLines then finds the old line only if another
// row is still the same. Run earlier, it would find the row being changed and leave the ownership
// on the old numbers.
void lineChanged(Database& db, const LineKey& before, const LineKey& after) {
    if (before == after || membersRecordIn(db) != MembersRecord::Whole)
        return;
    // Another row of Lines may still be the line as it was: that one keeps its player.
    if (inLines(db, before))
        return;
    // The changed line keeps the player it already has, and the old ownership is dropped, so the
    // line does not end up with two.
    if (ownerOf(db, after) != 0) {
        lineDeleted(db, before);
        return;
    }
    // The new seven values fill the SET part and the old seven the condition, so their order
    // matters.
    db.execute(QStringLiteral("UPDATE MemberLines SET Name = ?, Ball1 = ?, Ball2 = ?, Ball3 = ?, "
                              "Ball4 = ?, Ball5 = ?, Ball6 = ? WHERE ") +
                   LineCondition,
               keyValues(after) + keyValues(before));
}

void lineDeleted(Database& db, const LineKey& line) {
    // The count sees Lines as it stands now, so the row must be gone before this is called; a
    // remaining twin keeps the ownership.
    if (membersRecordIn(db) == MembersRecord::Whole && !inLines(db, line))
        db.execute(QStringLiteral("DELETE FROM MemberLines WHERE ") + LineCondition,
                   keyValues(line));
}
