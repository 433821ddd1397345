/*
 * Checks who plays which syndicate line, and what becomes of a tick when its line is edited or
 * deleted. Tests build a fresh data file through MembersData, tick with setLinePlayed and read the
 * result back through owners, linesOfMember or a count of MemberLines. A change to Lines is made
 * in plain SQL first and reported afterwards through lineChanged or lineDeleted, so those two work
 * on the table as it already stands.
 */
#include "members/logic/LineOwnership.h"

#include "members/logic/MembersData.h"
#include "members/logic/MembersRefusal.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <optional>

namespace {

// Catches MembersRefusal alone; another exception leaves the helper, and nullopt means the body
// ran to its end.
std::optional<QString> refusalOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const MembersRefusal& refusal) {
        return refusal.text();
    }
    return std::nullopt;
}

// Family and Changed differ in the last ball alone, so an UPDATE of Ball6 from 6 to 7 turns the
// one into the other.
const LineKey Family{QStringLiteral("Family"), {1, 2, 3, 4, 5, 6}};
const LineKey Changed{QStringLiteral("Family"), {1, 2, 3, 4, 5, 7}};
const LineKey Other{QStringLiteral("Other"), {10, 20, 30, 40, 41, 42}};

// "Family: Ann", one entry per row of Lines.
QStringList owners(Database& db) {
    QStringList rows;
    // A line without a player has an empty ownerName and gives "Other: ".
    for (const SyndicateLine& line : syndicateLines(db))
        rows << line.key.name + QStringLiteral(": ") + line.ownerName;
    return rows;
}

} // namespace

class LineOwnershipTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLineIsPlayedByOneMemberAtATime() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        const qint64 bob = data.member(QStringLiteral("Bob"));
        data.line(Family.name, Family.balls);
        data.line(Other.name, Other.balls);
        setLinePlayed(data.db, ann, Family, true);
        QCOMPARE(
            refusalOf([&] { setLinePlayed(data.db, bob, Family, true); }),
            std::optional<QString>(QStringLiteral(
                "The line 01 02 03 04 05 06 Family is played by Ann: untick it there first.")));
        // Unticking it for someone who does not play it leaves it where it is.
        setLinePlayed(data.db, bob, Family, false);
        QCOMPARE(owners(data.db), (QStringList{"Family: Ann", "Other: "}));
        setLinePlayed(data.db, ann, Family, false);
        setLinePlayed(data.db, bob, Family, true);
        QCOMPARE(owners(data.db), (QStringList{"Family: Bob", "Other: "}));
        // Read from the members' side too, where a row still held by Ann would show.
        QCOMPARE(linesOfMember(data.db, bob), std::vector<LineKey>{Family});
        QVERIFY(linesOfMember(data.db, ann).empty());
    }

    void aLineNotInTheSyndicateIsRefused() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        // Lines is empty here, so there is no row the key could match.
        QVERIFY(refusalOf([&] { setLinePlayed(data.db, ann, Family, true); }));
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM MemberLines")),
                 QStringList{QStringLiteral("0")});
    }

    void ownershipFollowsAChangedLine() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        data.line(Family.name, Family.balls);
        setLinePlayed(data.db, ann, Family, true);
        // The UPDATE needs no WHERE, as Family is the one row in Lines.
        data.db.execute(QStringLiteral("UPDATE Lines SET Ball6 = 7"));
        lineChanged(data.db, Family, Changed);
        QCOMPARE(owners(data.db), QStringList{QStringLiteral("Family: Ann")});
        QCOMPARE(linesOfMember(data.db, ann), std::vector<LineKey>{Changed});
    }

    void aLineChangedIntoOneAlreadyPlayedLosesItsOldPlayer() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        const qint64 bob = data.member(QStringLiteral("Bob"));
        data.line(Family.name, Family.balls);
        data.line(Changed.name, Changed.balls);
        setLinePlayed(data.db, ann, Family, true);
        setLinePlayed(data.db, bob, Changed, true);
        // Now both rows read Family 1 2 3 4 5 7. Ownership goes by name and balls, so one player
        // has to stand for both: Bob, who had that key already.
        data.db.execute(QStringLiteral("UPDATE Lines SET Ball6 = 7 WHERE Ball6 = 6"));
        lineChanged(data.db, Family, Changed);
        QCOMPARE(owners(data.db), (QStringList{"Family: Bob", "Family: Bob"}));
        QVERIFY(linesOfMember(data.db, ann).empty());
    }

    void aDeletedLineIsNobodysOnceNoCopyOfItIsLeft() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        data.line(Family.name, Family.balls);
        // Two equal rows share one key, so Ann's single tick covers both.
        data.line(Family.name, Family.balls);
        setLinePlayed(data.db, ann, Family, true);
        QCOMPARE(owners(data.db), (QStringList{"Family: Ann", "Family: Ann"}));
        data.db.execute(QStringLiteral("DELETE FROM Lines WHERE OrderKey = 1"));
        // One copy is left, so the tick must stay.
        lineDeleted(data.db, Family);
        QCOMPARE(owners(data.db), QStringList{QStringLiteral("Family: Ann")});
        data.db.execute(QStringLiteral("DELETE FROM Lines"));
        lineDeleted(data.db, Family);
        // Counted in MemberLines, because owners would be empty without any Lines even if the tick
        // had stayed.
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM MemberLines")),
                 QStringList{QStringLiteral("0")});
    }

    void aMemberWhoLeftPlaysNoLine() {
        MembersData data;
        // Added directly because MembersData::member takes no leaving date; 1 March lies before
        // today, 7 June.
        const qint64 ann = addMember(
            data.db,
            {QStringLiteral("Ann"), {}, QStringLiteral("01-01-99"), QStringLiteral("01-03-99"), {}},
            data.today);
        data.line(Family.name, Family.balls);
        QCOMPARE(refusalOf([&] { setLinePlayed(data.db, ann, Family, true); }),
                 std::optional<QString>(QStringLiteral("A member who has left plays no lines.")));
    }
};

DRAWKEEP_TEST(LineOwnershipTest)

#include "LineOwnershipTest.moc"
