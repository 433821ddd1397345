/*
 * Checks how a member's typed entry becomes a row in Members, which entries are refused and with
 * what words, and what marking a member as left does. Entries go in as text through addMember or
 * changeMember, with the test's own today passed along, and the stored row is read back as its
 * columns joined by "|". Refused entries are also checked for leaving the table as it was.
 */
#include "members/logic/MemberEdits.h"

#include "members/logic/MembersData.h"
#include "members/logic/MembersRefusal.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <optional>

namespace {

// Gives the text shown to the user, so tests can compare the whole sentence; nullopt means nothing
// was refused.
std::optional<QString> refusalOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const MembersRefusal& refusal) {
        return refusal.text();
    }
    return std::nullopt;
}

} // namespace

class MemberEditsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEntryIsReadAsTyped() {
        MembersData data;
        // The spaces around the name must go, and the date is read day first: 05-06-99 is 5 June,
        // stored as 1999-06-05.
        const qint64 id = addMember(data.db,
                                    {QStringLiteral("  Ann Smith "),
                                     QStringLiteral("3"),
                                     QStringLiteral("05-06-99"),
                                     {},
                                     QStringLiteral("treasurer")},
                                    data.today);
        // An empty leaving date is stored as NULL, which coalesce turns into "-" to make it
        // visible in the joined text.
        QCOMPARE(data.stored(QStringLiteral("SELECT MemberId, Name, Shares, JoinedOn, "
                                            "coalesce(LeftOn, '-'), Note FROM Members")),
                 QStringList{QStringLiteral("%1|Ann Smith|3|1999-06-05|-|treasurer").arg(id)});
        // Shares left empty are one, a joined-on date left empty is today.
        data.member(QStringLiteral("Bob"), {});
        // The {} replaces the helper's usual 01-01-99, so the stored date can come from data.today
        // alone.
        QCOMPARE(data.stored(QStringLiteral("SELECT Shares, JoinedOn FROM Members WHERE Name = "
                                            "'Bob'")),
                 QStringList{QStringLiteral("1|1999-06-07")});
    }

    void badEntriesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        // A good date before today, shared by the rows that test something else, so that one field
        // at a time is at fault.
        const QString joined = QStringLiteral("01-02-99");
        QTest::newRow("empty name") << ""
                                    << "1" << joined << ""
                                    << "Please enter the member's name.";
        QTest::newRow("blank name") << "   "
                                    << "1" << joined << ""
                                    << "Please enter the member's name.";
        // One character past the limit; the longest name taken, 30, is tried in
        // bothEndsOfTheRangesAreTaken.
        QTest::newRow("31 characters") << QString(31, u'x') << "1" << joined << ""
                                       << "A member's name has at most 30 characters.";
        // Names are compared without regard to case, and the message gives the stored spelling,
        // Ann, instead of the typed one.
        QTest::newRow("duplicate") << "ann"
                                   << "1" << joined << ""
                                   << "There is already a member named Ann.";
        // 0 and 100 lie just outside the range 1 to 99.
        QTest::newRow("no shares") << "Cy"
                                   << "0" << joined << ""
                                   << "Shares must be a whole number from 1 to 99.";
        QTest::newRow("100 shares") << "Cy"
                                    << "100" << joined << ""
                                    << "Shares must be a whole number from 1 to 99.";
        // A fraction is refused, not cut down to 1.
        QTest::newRow("part share") << "Cy"
                                    << "1.5" << joined << ""
                                    << "Shares must be a whole number from 1 to 99.";
        QTest::newRow("joined nonsense") << "Cy"
                                         << "1"
                                         << "soon"
                                         << ""
                                         << "The joined on date \"soon\" is not a date: type it "
                                            "as dd-mm-yy.";
        // 31 January is the day before 1 February. Compared as typed text, "31-01-99" would sort
        // after "01-02-99" and pass, so the order must be that of real dates.
        QTest::newRow("left before joined") << "Cy"
                                            << "1" << joined << "31-01-99"
                                            << "A member cannot have left (31-01-99) before "
                                               "joining (01-02-99).";
    }
    void badEntriesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, shares);
        QFETCH(QString, joined);
        QFETCH(QString, left);
        QFETCH(QString, message);
        MembersData data;
        // Ann is there for the duplicate row of the table to clash with.
        data.member(QStringLiteral("Ann"));
        // Taken after Ann is added, so the comparison at the end shows that the refused entry
        // neither added a row nor touched hers.
        const QStringList before = data.stored(QStringLiteral("SELECT * FROM Members"));
        QCOMPARE(refusalOf([&] {
                     addMember(data.db, {name, shares, joined, left, {}}, data.today);
                 }),
                 std::optional<QString>(message));
        QCOMPARE(data.stored(QStringLiteral("SELECT * FROM Members")), before);
    }

    void bothEndsOfTheRangesAreTaken_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("left");
        QTest::newRow("30 characters, 1 share") << QString(30, u'x') << "1"
                                                << "";
        // Leaving on the day of joining is the earliest leaving date allowed; one day less is
        // refused above.
        QTest::newRow("99 shares, left the day joined") << "Cy"
                                                        << "99"
                                                        << "01-02-99";
    }
    void bothEndsOfTheRangesAreTaken() {
        QFETCH(QString, name);
        QFETCH(QString, shares);
        QFETCH(QString, left);
        MembersData data;
        // No refusalOf here: a refusal would escape as an exception instead of going unnoticed.
        addMember(data.db, {name, shares, QStringLiteral("01-02-99"), left, {}}, data.today);
        QCOMPARE(data.stored(QStringLiteral("SELECT Name, Shares FROM Members")),
                 QStringList{name + u'|' + shares});
    }

    void aChangeKeepsTheNameFreeForItsOwnMember() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        data.member(QStringLiteral("Bob"));
        // ANN matches Ann's own row when case is ignored, so the check for duplicates has to pass
        // over the member being changed. The new spelling is then stored.
        changeMember(data.db, ann,
                     {QStringLiteral("ANN"),
                      QStringLiteral("2"),
                      QStringLiteral("01-01-99"),
                      {},
                      QStringLiteral("moved")},
                     data.today);
        QCOMPARE(data.stored(QStringLiteral("SELECT Name, Shares, Note FROM Members WHERE "
                                            "MemberId = ?"),
                             {ann}),
                 QStringList{QStringLiteral("ANN|2|moved")});
        QCOMPARE(
            refusalOf([&] {
                // Bob's name is still taken for Ann, whatever the case. The other fields are left
                // empty, which is allowed, so the name is the one thing to refuse.
                changeMember(data.db, ann, {QStringLiteral("bob"), {}, {}, {}, {}}, data.today);
            }),
            std::optional<QString>(QStringLiteral("There is already a member named Bob.")));
    }

    void aMemberWhoLeavesIsKeptAndPlaysNoLines() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        // The line and its tick are written in plain SQL with the same name and balls, which keeps
        // setLinePlayed out of this test.
        data.db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                                       "Ball5, Ball6) VALUES ('L', 1, 2, 3, 4, 5, 6)"));
        data.db.execute(QStringLiteral("INSERT INTO MemberLines (MemberId, Name, Ball1, Ball2, "
                                       "Ball3, Ball4, Ball5, Ball6) VALUES (?, 'L', 1, 2, 3, 4, "
                                       "5, 6)"),
                        {ann});
        // Ann joined on 1 January 1999, one day after this date. The refusal must store nothing,
        // or the next call would find her gone already.
        QCOMPARE(refusalOf([&] { markMemberLeft(data.db, ann, QDate(1998, 12, 31)); }),
                 std::optional<QString>(QStringLiteral(
                     "A member cannot have left (31-12-98) before joining (01-01-99).")));
        markMemberLeft(data.db, ann, QDate(1999, 6, 7));
        // The member's row stays with its leaving date, while her ticks in MemberLines go.
        QCOMPARE(data.stored(QStringLiteral("SELECT Name, LeftOn FROM Members")),
                 QStringList{QStringLiteral("Ann|1999-06-07")});
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM MemberLines")),
                 QStringList{QStringLiteral("0")});
        // A second leaving date does not replace the first; the message gives the stored one, 7
        // June, and not the 8 June passed in.
        QCOMPARE(refusalOf([&] { markMemberLeft(data.db, ann, QDate(1999, 6, 8)); }),
                 std::optional<QString>(QStringLiteral("Ann left on 07-06-99 already.")));
    }
};

DRAWKEEP_TEST(MemberEditsTest)

#include "MemberEditsTest.moc"
