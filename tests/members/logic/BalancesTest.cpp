/*
 * Tests the money rules of the members record directly against a database, without a window. Seals
 * make charges and payments reduce them: balances() sets the two against each other for each
 * member, and arrears() keeps those who owe. Amounts are held as whole units, 10000 to the pound,
 * so £0.01 is 100 units and sums come out exactly. Each test makes its own MembersData and so
 * starts with no payments.
 */
#include "members/logic/MembersData.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MembersRefusal.h"
#include "members/logic/Payments.h"
#include "members/logic/Rosters.h"
#include "members/logic/Stake.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <optional>

namespace {

// Gives the refusal's text, or nullopt when the body ran through. Other exceptions are not caught,
// so a database failure can't pass for a refusal.
std::optional<QString> refusalOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const MembersRefusal& refusal) {
        return refusal.text();
    }
    return std::nullopt;
}

// "Name: paid - staked = balance", and what an owing member owes.
QStringList figures(const std::vector<Balance>& all) {
    // A negative balance is shown in brackets while the amount owed is positive, as in "£4.99 -
    // £5.00 = (£0.01) owes £0.01".
    QStringList rows;
    for (const Balance& b : all)
        rows << QStringLiteral("%1: %2 - %3 = %4%5")
                    .arg(b.memberName, formatCurrency(b.paid), formatCurrency(b.staked),
                         formatCurrency(b.balance()),
                         b.inArrears() ? QStringLiteral(" owes ") + formatCurrency(b.owed())
                                       : QString());
    return rows;
}

} // namespace

// The slots ending in _data fill the rows that Qt Test feeds to the slot of the same name, one run
// for each row.
class BalancesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Brings together cover, a raised stake, an open roster and a member who left, with figures
    // chosen so that a mistake in one shows in the totals.
    void stakesAreChargedForSealedRostersOnly() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        const qint64 bob = data.member(QStringLiteral("Bob"));
        const qint64 cy = data.member(QStringLiteral("Cy"));
        data.line(QStringLiteral("A"), {1, 2, 3, 4, 5, 6});
        data.line(QStringLiteral("B1"), {7, 8, 9, 10, 11, 12});
        data.line(QStringLiteral("B2"), {13, 14, 15, 16, 17, 18});
        data.line(QStringLiteral("C"), {19, 20, 21, 22, 23, 24});
        setLinePlayed(data.db, ann, {QStringLiteral("A"), {1, 2, 3, 4, 5, 6}}, true);
        setLinePlayed(data.db, bob, {QStringLiteral("B1"), {7, 8, 9, 10, 11, 12}}, true);
        setLinePlayed(data.db, bob, {QStringLiteral("B2"), {13, 14, 15, 16, 17, 18}}, true);
        setLinePlayed(data.db, cy, {QStringLiteral("C"), {19, 20, 21, 22, 23, 24}}, true);
        const QDateTime at(QDate(1999, 6, 9), QTime(19, 0));

        // Wednesday at 1.00 a line: Ann in, Bob in for two lines, Cy covered by Ann.
        const QDate wednesday(1999, 6, 9);
        // The three values are In, Paid and the id of the member who covers the stake, with 0 for
        // nobody.
        setRosterTicks(data.db, wednesday, ann, {true, true, 0});
        setRosterTicks(data.db, wednesday, bob, {true, false, 0});
        setRosterTicks(data.db, wednesday, cy, {true, false, ann});
        // Sealing fixes the stake, so this comes before the rise to £1.50 and Wednesday stays at
        // £1.00 a line.
        sealRoster(data.db, wednesday, at);
        // The stake goes up; the sealed roster keeps its own.
        setStakePerLine(data.db, QStringLiteral("£1.50"));
        const QDate saturday(1999, 6, 12);
        // Bob's two lines now cost £3.00. His Paid tick adds nothing to his balance; what counts
        // there is the payments recorded below.
        setRosterTicks(data.db, saturday, bob, {true, true, 0});
        setRosterTicks(data.db, saturday, cy, {false, false, 0});
        sealRoster(data.db, saturday, at.addDays(3));
        // An open roster charges nothing.
        setRosterTicks(data.db, QDate(1999, 6, 16), ann, {true, false, 0});

        addPayment(data.db, ann, QDate(1999, 6, 9), QStringLiteral("2"), {});
        addPayment(data.db, bob, QDate(1999, 6, 9), QStringLiteral("£3.00"),
                   QStringLiteral("cash"));
        addPayment(data.db, bob, QDate(1999, 6, 12), QStringLiteral("1.99"), {});
        markMemberLeft(data.db, cy, QDate(1999, 6, 13));
        // A member who has left can still pay, and still appears among the balances.
        addPayment(data.db, cy, QDate(1999, 6, 14), QStringLiteral("0.50"), {});

        // Ann is charged £1.00 for herself and £1.00 for Cy, Bob £2.00 and then £3.00, and Cy
        // nothing. Bob's £3.00 and £1.99 fall one penny short.
        QCOMPARE(figures(balances(data.db)),
                 (QStringList{QStringLiteral("Ann: £2.00 - £2.00 = £0.00"),
                              QStringLiteral("Bob: £4.99 - £5.00 = (£0.01) owes £0.01"),
                              QStringLiteral("Cy: £0.50 - £0.00 = £0.50")}));
        // Ann at exactly zero and Cy in credit are both left out.
        const std::vector<Balance> owing = arrears(data.db);
        QCOMPARE(owing.size(), std::size_t(1));
        QCOMPARE(owing.at(0).memberName, QStringLiteral("Bob"));
        QCOMPARE(owing.at(0).owed(), Money::fromUnits(100));
    }

    void badPaymentsAreRefused_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Please enter the amount paid.";
        QTest::newRow("blank") << "  "
                               << "Please enter the amount paid.";
        QTest::newRow("nothing") << "0"
                                 << "A payment must be more than nothing.";
        QTest::newRow("negative") << "-5"
                                  << "A payment must be more than nothing.";
        // Brackets are read as a negative amount, so this is refused for its value and not as
        // unreadable text.
        QTest::newRow("in brackets") << "(£5.00)"
                                     << "A payment must be more than nothing.";
        QTest::newRow("letters") << "five"
                                 << "\"five\" is not an amount of money.";
        // The comma groups thousands here, so two digits after it are refused rather than taken as
        // 1250 or 12.50.
        QTest::newRow("bad grouping") << "12,50"
                                      << "\"12,50\" is not an amount of money.";
    }
    void badPaymentsAreRefused() {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        QCOMPARE(refusalOf([&] { addPayment(data.db, ann, data.today, amount, {}); }),
                 std::optional<QString>(message));
        QCOMPARE(data.stored(QStringLiteral("SELECT count(*) FROM Payments")),
                 QStringList{QStringLiteral("0")});
    }

    void amountsFollowTheLocale() {
        MembersData data;
        const qint64 ann = data.member(QStringLiteral("Ann"));
        const QLocale german(QLocale::German, QLocale::Germany);
        // In German the point groups and the comma is decimal, so this is 1234.56, stored as
        // 12345600 units.
        addPayment(data.db, ann, data.today, QStringLiteral("1.234,56 €"), {}, german);
        setStakePerLine(data.db, QStringLiteral("2,50"), german);
        QCOMPARE(data.stored(QStringLiteral("SELECT Amount FROM Payments")),
                 QStringList{QStringLiteral("12345600")});
        QCOMPARE(stakePerLine(data.db), Money::fromUnits(25000));
    }

    void aBadStakeIsRefused_data() {
        QTest::addColumn<QString>("stake");
        QTest::newRow("letters") << "one";
        QTest::newRow("negative") << "-1.00";
        QTest::newRow("empty") << "";
    }
    void aBadStakeIsRefused() {
        QFETCH(QString, stake);
        MembersData data;
        QVERIFY(refusalOf([&] { setStakePerLine(data.db, stake); }));
        // The refused stake leaves the starting one of £1.00, or 10000 units, in force.
        QCOMPARE(stakePerLine(data.db), Money::fromUnits(10000));
    }
};

DRAWKEEP_TEST(BalancesTest)

#include "BalancesTest.moc"
