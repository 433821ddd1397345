/*
 * Checks the rosters of the draws: who is In, how sealing fixes the rows, and how fingerprints
 * chain one sealed roster to the next. Ticks go in through setRosterTicks, sealRoster or
 * sealOnSave freezes them, and from then on amendRoster is the way to change them. Since a
 * fingerprint takes in the previous one, an amendment has to renew the later seals too, and
 * brokenSeals finds a roster that was altered by other means. Most tests start from the three
 * members and three lines of Syndicate.
 */
#include "members/logic/Rosters.h"

#include "common/Failures.h"
#include "members/logic/MembersData.h"
#include "members/logic/Fingerprint.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MembersRefusal.h"
#include "members/logic/Stake.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QTest>
#include <optional>

namespace {

// Catches refusals alone; the broken seal further down is a Failure and is caught separately
// there.
std::optional<QString> refusalOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const MembersRefusal& refusal) {
        return refusal.text();
    }
    return std::nullopt;
}

// Three draws in date order, all after the today of MembersData, 7 June 1999.
const QDate Wednesday(1999, 6, 9);
const QDate Saturday(1999, 6, 12);
const QDate NextWednesday(1999, 6, 16);
// Has seconds other than zero, so a time stored to the minute would not compare equal.
const QDateTime SealTime(QDate(1999, 6, 9), QTime(18, 45, 10));

// Ann plays line A, Bob line B and C, Cy none.
struct Syndicate : MembersData {
    Syndicate() {
        // The base class has opened the data file by now. The order of adding matters: the ids
        // become 1, 2 and 3, which the SQL edits further down rely on, and the rosters list Ann,
        // Bob and Cy as rows 0, 1 and 2.
        ann = member(QStringLiteral("Ann"));
        bob = member(QStringLiteral("Bob"));
        cy = member(QStringLiteral("Cy"));
        line(QStringLiteral("A"), {1, 2, 3, 4, 5, 6});
        line(QStringLiteral("B"), {7, 8, 9, 10, 11, 12});
        line(QStringLiteral("C"), {13, 14, 15, 16, 17, 18});
        // The lines must be in the table first, as setLinePlayed refuses a line the syndicate does
        // not have.
        setLinePlayed(db, ann, {QStringLiteral("A"), {1, 2, 3, 4, 5, 6}}, true);
        setLinePlayed(db, bob, {QStringLiteral("B"), {7, 8, 9, 10, 11, 12}}, true);
        setLinePlayed(db, bob, {QStringLiteral("C"), {13, 14, 15, 16, 17, 18}}, true);
    }
    void in(QDate date, qint64 id, bool paid = false, qint64 coveredBy = 0) {
        // Always ticks In; a coveredBy of 0 means that nobody covers the member.
        setRosterTicks(db, date, id, {true, paid, coveredBy});
    }
    qint64 ann = 0;
    qint64 bob = 0;
    qint64 cy = 0;
};

QStringList namesIn(const Roster& roster) {
    QStringList names;
    for (const RosterRow& row : roster.rows)
        names << row.memberName + (row.in ? QStringLiteral(" in") : QStringLiteral(" out"));
    return names;
}

} // namespace

class RostersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anOpenRosterListsTheMembersOfItsDraw() {
        Syndicate data;
        addMember(data.db, {QStringLiteral("Dee"), {}, QStringLiteral("10-06-99"), {}, {}},
                  data.today);
        addMember(
            data.db,
            {QStringLiteral("Ed"), {}, QStringLiteral("01-01-99"), QStringLiteral("09-06-99"), {}},
            data.today);
        // One tick is enough to show that the other members are listed as well, as out.
        data.in(Wednesday, data.bob);
        const Roster roster = readRoster(data.db, Wednesday);
        QVERIFY(!roster.seal);
        // Dee joins after the draw, Ed left on its day.
        QCOMPARE(namesIn(roster), (QStringList{"Ann out", "Bob in", "Cy out"}));
        // The balls are written with two digits, followed by the line's name.
        QCOMPARE(roster.rows.at(1).linesPlayed,
                 (QStringList{"07 08 09 10 11 12 B", "13 14 15 16 17 18 C"}));
        // On 12 June Dee has joined and Ed is gone. Bob's tick belongs to Wednesday and does not
        // carry over.
        QCOMPARE(namesIn(readRoster(data.db, Saturday)),
                 (QStringList{"Ann out", "Bob out", "Cy out", "Dee out"}));
    }

    void sealingFixesTheRowsAndChainsTheFingerprints() {
        Syndicate data;
        data.in(Wednesday, data.ann, true);
        data.in(Wednesday, data.bob, false, data.ann);
        // Saturday has no ticks yet, and a roster with nobody In cannot be sealed by hand.
        QCOMPARE(refusalOf([&] { sealRoster(data.db, Saturday, SealTime); }),
                 std::optional<QString>(QStringLiteral(
                     "Nobody is In on the roster of 12-06-99: tick In for the members who play "
                     "before sealing it.")));
        sealRoster(data.db, Wednesday, SealTime);
        data.in(Saturday, data.cy);
        // Three days after SealTime is Saturday 12 June, the day of this draw.
        sealRoster(data.db, Saturday, SealTime.addDays(3));

        const Roster first = readRoster(data.db, Wednesday);
        const Roster second = readRoster(data.db, Saturday);
        QVERIFY(first.seal && second.seal);
        // The first seal has nothing before it, so its link is empty; the second holds the first
        // one's fingerprint.
        QCOMPARE(first.seal->previous, QString());
        QCOMPARE(second.seal->previous, first.seal->fingerprint);
        QCOMPARE(first.seal->fingerprint.size(), 64);
        // The short form is the first 16 of the 64 characters.
        QCOMPARE(shortFingerprint(first.seal->fingerprint), first.seal->fingerprint.left(16));
        // The stake is copied from the settings into the seal, 10000 units in a new file.
        QCOMPARE(first.seal->stakePerLine, Money::fromUnits(10000));
        QCOMPARE(first.rows.at(1).coveredByName, QStringLiteral("Ann"));
        // What a fingerprint is made of: the date, the time, the stake, the previous one, the rows.
        QCOMPARE(rosterFingerprint(Wednesday, *first.seal, first.rows), first.seal->fingerprint);
        // Copies with one detail altered must give another fingerprint: first a single second in
        // the sealing time, then one tick.
        Seal other = *first.seal;
        other.sealedAt = other.sealedAt.addSecs(1);
        QVERIFY(rosterFingerprint(Wednesday, other, first.rows) != first.seal->fingerprint);
        std::vector<RosterRow> changed = first.rows;
        // Row 2 is Cy, who is out; the ticks of members who do not play count too.
        changed.at(2).paid = true;
        QVERIFY(rosterFingerprint(Wednesday, *first.seal, changed) != first.seal->fingerprint);

        // Once sealed, a roster takes neither new ticks nor a second seal.
        QVERIFY(refusalOf([&] { setRosterTicks(data.db, Wednesday, data.cy, {true, false, 0}); }));
        QVERIFY(refusalOf([&] { sealRoster(data.db, Wednesday, SealTime); }));
        QCOMPARE(verifyText(brokenSeals(data.db)),
                 QStringLiteral("Every sealed roster is as it was sealed."));
    }

    void aSealedRosterKeepsTheLinesAsTheyWere() {
        Syndicate data;
        data.in(Wednesday, data.bob);
        sealRoster(data.db, Wednesday, SealTime);
        // The line goes from Lines and its tick from MemberLines, so nothing but the sealed rows
        // still knows that Bob played C.
        data.db.execute(QStringLiteral("DELETE FROM Lines WHERE Name = 'C'"));
        lineDeleted(data.db, {QStringLiteral("C"), {13, 14, 15, 16, 17, 18}});
        // Bob's sealed row keeps B and C, while the open roster of Saturday is put together from
        // the lines of now and shows B alone.
        QCOMPARE(readRoster(data.db, Wednesday).rows.at(1).linesPlayed.size(), 2);
        QCOMPARE(readRoster(data.db, Saturday).rows.at(1).linesPlayed,
                 QStringList{QStringLiteral("07 08 09 10 11 12 B")});
    }

    void coversAreOnlyByAnotherMemberOfTheRoster() {
        Syndicate data;
        // Nobody can cover their own share.
        QVERIFY(refusalOf([&] { data.in(Wednesday, data.ann, false, data.ann); }));
        // Left on 1 February, so not on the roster of 9 June and unable to cover anyone there.
        const qint64 gone = addMember(data.db,
                                      {QStringLiteral("Gone"),
                                       {},
                                       QStringLiteral("01-01-99"),
                                       QStringLiteral("01-02-99"),
                                       {}},
                                      data.today);
        QVERIFY(refusalOf([&] { data.in(Wednesday, data.ann, false, gone); }));
        // The refusals come before anything is written; even the In tick sent along with the bad
        // cover is not stored.
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM RosterRows")),
                 QStringList{QStringLiteral("0")});
    }

    void anAmendmentIsKeptWithItsReasonTimeAndRows() {
        Syndicate data;
        data.in(Wednesday, data.ann, true);
        sealRoster(data.db, Wednesday, SealTime);
        data.in(Saturday, data.bob);
        sealRoster(data.db, Saturday, SealTime.addDays(3));
        // Kept to show later that amending Wednesday reaches this seal.
        const QString saturdayBefore = readRoster(data.db, Saturday).seal->fingerprint;

        // amendRoster takes the full set of rows, so the test edits a copy of what was read.
        std::vector<RosterRow> rows = readRoster(data.db, Wednesday).rows;
        rows.at(1).in = true; // Bob
        // Only the id is set here; the name in "covered by Ann" below is found from it.
        rows.at(1).coveredBy = data.ann;
        QCOMPARE(
            refusalOf([&] {
                // A reason of nothing but spaces counts as none.
                amendRoster(data.db, Wednesday, rows, QStringLiteral("  "), SealTime.addDays(1));
            }),
            std::optional<QString>(
                QStringLiteral("Please give the reason for amending the roster of 09-06-99.")));
        QCOMPARE(refusalOf([&] {
                     // The rows are handed back as read, so there is no difference to record even
                     // though a reason is given.
                     amendRoster(data.db, Wednesday, readRoster(data.db, Wednesday).rows,
                                 QStringLiteral("no change"), SealTime.addDays(1));
                 }),
                 std::optional<QString>(
                     QStringLiteral("Nothing has changed on the roster of 09-06-99.")));
        QCOMPARE(refusalOf([&] {
                     // This draw has no seal, so its ticks can still be changed directly.
                     amendRoster(data.db, NextWednesday, rows, QStringLiteral("why"), SealTime);
                 }),
                 std::optional<QString>(QStringLiteral(
                     "The roster of 16-06-99 is not sealed: change its ticks and seal it.")));
        // None of the three refusals left an amendment behind.
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM Amendments")),
                 QStringList{QStringLiteral("0")});

        amendRoster(data.db, Wednesday, rows, QStringLiteral("Bob paid Ann on the day"),
                    SealTime.addDays(1));
        const std::vector<Amendment> amendments = amendmentsOf(data.db, Wednesday);
        QCOMPARE(amendments.size(), std::size_t(1));
        QCOMPARE(amendments.at(0).reason, QStringLiteral("Bob paid Ann on the day"));
        QCOMPARE(amendments.at(0).amendedAt, SealTime.addDays(1));
        // One line of text per member, in the order of the roster. Bob goes from "Out" to "In,
        // covered by Ann", and the other two read the same before and after.
        QCOMPARE(amendments.at(0).rowsBefore, QStringLiteral("Ann: In, Paid\nBob: Out\nCy: Out"));
        QCOMPARE(amendments.at(0).rowsAfter,
                 QStringLiteral("Ann: In, Paid\nBob: In, covered by Ann\nCy: Out"));
        const Roster amended = readRoster(data.db, Wednesday);
        QVERIFY(amended.rows.at(1).in);
        // The seal keeps its first time; the time of the change is in the amendment.
        QCOMPARE(amended.seal->sealedAt, SealTime);
        // The chain is whole again, and the later roster's fingerprint follows the change.
        QVERIFY(brokenSeals(data.db).empty());
        // Saturday's own rows did not change. Its fingerprint is made with Wednesday's, so it had
        // to be worked out again along with the link.
        QVERIFY(readRoster(data.db, Saturday).seal->fingerprint != saturdayBefore);
        QCOMPARE(readRoster(data.db, Saturday).seal->previous, amended.seal->fingerprint);
    }

    void verifyNamesTheDrawWhoseRosterWasChangedOutside_data() {
        QTest::addColumn<QString>("edit");
        // Every edit hits the middle one of three sealed draws and alters one thing that goes into
        // the fingerprint. Cy's id is 3, Bob's 2 and Ann's 1.
        QTest::newRow("a tick") << "UPDATE RosterRows SET Paid = 1 WHERE DrawDate = '1999-06-12' "
                                   "AND MemberId = 3";
        QTest::newRow("a name") << "UPDATE RosterRows SET MemberName = 'Bobby' WHERE DrawDate = "
                                   "'1999-06-12' AND MemberId = 2";
        // Bob plays two lines, so a count of 1 drops one from his row.
        QTest::newRow("a line") << "UPDATE RosterRows SET LineCount = 1 WHERE DrawDate = "
                                   "'1999-06-12' AND MemberId = 2";
        // Ann is out on this roster; losing even such a row must be noticed.
        QTest::newRow("a row gone") << "DELETE FROM RosterRows WHERE DrawDate = '1999-06-12' AND "
                                       "MemberId = 1";
        QTest::newRow("the stake") << "UPDATE Seals SET StakePerLine = 0 WHERE DrawDate = "
                                      "'1999-06-12'";
        // The test seals at 19:00, so 10:00 is a different time.
        QTest::newRow("the time") << "UPDATE Seals SET SealedAt = '1999-06-12T10:00:00' WHERE "
                                     "DrawDate = '1999-06-12'";
    }
    void verifyNamesTheDrawWhoseRosterWasChangedOutside() {
        QFETCH(QString, edit);
        Syndicate data;
        for (const QDate date : {Wednesday, Saturday, NextWednesday}) {
            data.in(date, data.bob);
            sealRoster(data.db, date, QDateTime(date, QTime(19, 0)));
        }
        // The connection is closed around the edit, which goes to the file through the folder and
        // not through the program's database.
        data.db.close();
        data.folder.sql(edit);
        data.db.open(data.folder.dataPath());
        // Just the middle draw is named. The edits leave its stored fingerprint alone, so the link
        // held by the roster of 16 June still agrees with it.
        QCOMPARE(verifyText(brokenSeals(data.db)),
                 QStringLiteral("The roster of the draw of 12-06-99 no longer matches its seal."));
        // An amendment does not make a broken chain whole again.
        std::vector<RosterRow> rows = readRoster(data.db, Wednesday).rows;
        // Ann was out, so this is a real change with a reason given, and the broken seal is what
        // stops it.
        rows.at(0).in = true;
        try {
            // Wednesday's seal is whole; the broken one comes later. Amending would give the later
            // rosters new fingerprints and so cover up the damage, which is why it fails with
            // SealBroken and stores nothing.
            amendRoster(data.db, Wednesday, rows, QStringLiteral("late"), SealTime);
            QFAIL("amended over a broken seal");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), failures::SealBroken);
        }
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM Amendments")),
                 QStringList{QStringLiteral("0")});
    }

    void anEditedFingerprintBreaksTheNextLink() {
        Syndicate data;
        for (const QDate date : {Wednesday, Saturday}) {
            data.in(date, data.bob);
            sealRoster(data.db, date, QDateTime(date, QTime(19, 0)));
        }
        // A forger who rewrites the first roster and its fingerprint still leaves the second's
        // link pointing at the old one.
        data.db.execute(QStringLiteral("UPDATE RosterRows SET IsIn = 1 WHERE DrawDate = "
                                       "'1999-06-09'"));
        // Read after the edit, so the fingerprint worked out from it fits the altered rows and
        // Wednesday agrees with itself again.
        const Roster forged = readRoster(data.db, Wednesday);
        data.db.execute(QStringLiteral("UPDATE Seals SET Fingerprint = ? WHERE DrawDate = "
                                       "'1999-06-09'"),
                        {rosterFingerprint(Wednesday, *forged.seal, forged.rows)});
        // Saturday's link still holds Wednesday's old fingerprint, so the break shows one draw
        // later than the edit.
        QCOMPARE(brokenSeals(data.db), std::vector<QDate>{Saturday});
    }

    void aDrawSavedSealsItsRoster() {
        Syndicate data;
        data.in(Wednesday, data.ann);
        // Ticks were made, so they are sealed as they stand and no reason is noted.
        sealOnSave(data.db, Wednesday, SealTime);
        const Roster ticked = readRoster(data.db, Wednesday);
        QVERIFY(ticked.seal);
        QCOMPARE(ticked.seal->reason, QString());
        QCOMPARE(ticked.seal->sealedAt, SealTime);
        QCOMPARE(namesIn(ticked), (QStringList{"Ann in", "Bob out", "Cy out"}));

        // Nobody was ticked for Saturday. Where sealRoster would refuse, saving the draw makes a
        // roster with every member In and none paid, and the seal says why.
        sealOnSave(data.db, Saturday, SealTime.addDays(3));
        const Roster made = readRoster(data.db, Saturday);
        QVERIFY(made.seal);
        QCOMPARE(made.seal->reason, QStringLiteral("sealed when the draw was saved without a "
                                                   "roster"));
        QCOMPARE(namesIn(made), (QStringList{"Ann in", "Bob in", "Cy in"}));
        QVERIFY(std::none_of(made.rows.begin(), made.rows.end(),
                             [](const RosterRow& r) { return r.paid; }));
        // A roster sealed already stays as it was.
        sealOnSave(data.db, Wednesday, SealTime.addDays(7));
        // The time is part of the fingerprint, so sealing again with a time seven days later would
        // have changed it.
        QCOMPARE(readRoster(data.db, Wednesday).seal->fingerprint, ticked.seal->fingerprint);
        QVERIFY(brokenSeals(data.db).empty());
    }

    void aDrawSavedWithoutTheRecordWritesNothing() {
        DataFolder folder;
        removeMembersRecord(folder);
        Database db;
        db.open(folder.dataPath());
        // Saving a draw must also work on an older file: without the record's tables the call
        // returns quietly and does not create them.
        sealOnSave(db, Wednesday, SealTime);
        QCOMPARE(membersRecordIn(db), MembersRecord::None);
    }
};

DRAWKEEP_TEST(RostersTest)

#include "RostersTest.moc"
