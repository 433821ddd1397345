/*
 * Records the money members pay and works out what they still owe. Payments are rows in one table;
 * a balance is not stored but worked out on each call from two sums, payments made and stakes of
 * sealed rosters, so a new payment or an amended roster shows in the next call. arrears filters
 * what balances returns. Reading goes through Query, and addPayment also leaves a history entry.
 */
#include "members/logic/Payments.h"

#include "members/logic/MembersRefusal.h"
#include "members/logic/Query.h"
#include "store/ChangeNote.h"
#include "store/Database.h"

#include <QHash>
#include <algorithm>

std::vector<Payment> readPayments(Database& db) {
    std::vector<Payment> payments;
    Query query(db, QStringLiteral("SELECT p.PaymentId, p.PaidOn, p.MemberId, m.Name, p.Amount, "
                                   "p.Note FROM Payments p JOIN Members m ON m.MemberId = "
                                   "p.MemberId ORDER BY p.PaidOn, p.PaymentId"));
    while (query.next())
        payments.push_back({query.integer(0), query.date(1), query.integer(2), query.text(3),
                            Money::fromUnits(query.integer(4)), query.text(5)});
    return payments;
}

void addPayment(Database& db, qint64 memberId, QDate paidOn, const QString& amount,
                const QString& note, const QLocale& locale) {
    // The checks run before the INSERT, so a refused payment leaves the table as it was.
    if (amount.trimmed().isEmpty())
        throw MembersRefusal(QStringLiteral("Please enter the amount paid."));
    const std::optional<Money> money = parseMoney(amount, locale);
    if (!money)
        throw MembersRefusal(QStringLiteral("\"%1\" is not an amount of money.").arg(amount));
    if (*money <= Money())
        throw MembersRefusal(QStringLiteral("A payment must be more than nothing."));
    if (!paidOn.isValid())
        throw MembersRefusal(QStringLiteral("Please enter the date of the payment."));
    if (firstInteger(db, QStringLiteral("SELECT count(*) FROM Members WHERE MemberId = ?"),
                     {memberId}) == 0)
        throw MembersRefusal(QStringLiteral("Please choose the member who paid."));
    db.execute(QStringLiteral("INSERT INTO Payments (MemberId, PaidOn, Amount, Note) "
                              "VALUES (?, ?, ?, ?)"),
               {memberId, paidOn, QVariant::fromValue(*money), note.trimmed()});
    ChangeNote change(db, changeKind::Payments, QStringLiteral("Payment taken"));
    change.after() = {{QStringLiteral("member"), memberId},
                      {QStringLiteral("paid on"), dateValue(paidOn)},
                      {QStringLiteral("amount"), moneyValue(*money)},
                      {QStringLiteral("note"), note.trimmed()}};
    change.done();
}

std::vector<Balance> balances(Database& db) {
    // Each sum in one pass over its table, in the stored ten-thousandths.
    QHash<qint64, qint64> paid;
    {
        Query query(db,
                    QStringLiteral("SELECT MemberId, sum(Amount) FROM Payments GROUP BY MemberId"));
        while (query.next())
            paid.insert(query.integer(0), query.integer(1));
    }
    QHash<qint64, qint64> staked;
    {
        // The first column is who pays: the coverer when CoveredBy is set, else the member, and
        // GROUP BY 1 groups on that. This relies on NULL, not 0, being stored for no cover. The
        // join to Seals leaves out unsealed rosters. With a stake of 2.00, held as 20000, a member
        // In with 3 lines who also covers someone In with 2 lines is charged 60000 + 40000 =
        // 100000, or 10.00.
        Query query(db, QStringLiteral("SELECT coalesce(r.CoveredBy, r.MemberId), "
                                       "sum(s.StakePerLine * r.LineCount) FROM RosterRows r "
                                       "JOIN Seals s ON s.DrawDate = r.DrawDate WHERE r.IsIn = 1 "
                                       "GROUP BY 1"));
        while (query.next())
            staked.insert(query.integer(0), query.integer(1));
    }
    std::vector<Balance> all;
    Query query(db, QStringLiteral("SELECT MemberId, Name, LeftOn IS NOT NULL FROM Members "
                                   "ORDER BY Name COLLATE NOCASE, MemberId"));
    while (query.next()) {
        const qint64 id = query.integer(0);
        // A member with no payments or no stakes is missing from the hash, and value() then gives
        // 0.
        all.push_back({id, query.text(1), query.integer(2) != 0, Money::fromUnits(paid.value(id)),
                       Money::fromUnits(staked.value(id))});
    }
    return all;
}

std::vector<Balance> arrears(Database& db) {
    std::vector<Balance> owing = balances(db);
    // Paid equal to staked is not arrears, and remove_if keeps the name order of those left.
    owing.erase(
        std::remove_if(owing.begin(), owing.end(), [](const Balance& b) { return !b.inArrears(); }),
        owing.end());
    return owing;
}
