/*
 * Reads and sets the stake per line held in the settings row with Id 1. Sealing a roster copies
 * this value, so a new stake does not alter what sealed rosters charge.
 */
#include "members/logic/Stake.h"

#include "members/logic/MembersRefusal.h"
#include "members/logic/Query.h"
#include "store/ChangeNote.h"
#include "store/Database.h"

Money stakePerLine(Database& db) {
    return Money::fromUnits(
        firstInteger(db, QStringLiteral("SELECT StakePerLine FROM MembersSettings WHERE Id = 1")));
}

void setStakePerLine(Database& db, const QString& text, const QLocale& locale) {
    const std::optional<Money> stake = parseMoney(text, locale);
    if (!stake)
        throw MembersRefusal(
            QStringLiteral("The stake \"%1\" is not an amount of money.").arg(text));
    // Zero is allowed, unlike for a payment.
    if (*stake < Money())
        throw MembersRefusal(QStringLiteral("The stake cannot be less than nothing."));
    ChangeNote note(db, changeKind::Payments, QStringLiteral("Stake set"));
    // The old stake has to be read before the UPDATE.
    note.before() = {{QStringLiteral("stake per line"), moneyValue(stakePerLine(db))}};
    db.execute(QStringLiteral("UPDATE MembersSettings SET StakePerLine = ? WHERE Id = 1"),
               {QVariant::fromValue(*stake)});
    note.after() = {{QStringLiteral("stake per line"), moneyValue(*stake)}};
    note.done();
}
