/*
 * Finds the Winnings row behind a listed one and later rewrites its amount, noting the values
 * before and after. The ChosenWinning holds the record set standing on the row found, so reading
 * and correcting the amount need no second search.
 */
#include "winnings/logic/AmountCorrection.h"

#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "winnings/logic/ListedWinning.h"

namespace {

const QString amountField = QStringLiteral("Amount");

} // namespace

Money ChosenWinning::amount() const {
    return winnings_.money(amountField);
}

std::optional<ChosenWinning> chooseWinning(Database& db, const QString& listedRow, int sameBefore) {
    ChosenWinning chosen;
    chosen.winnings_ = db.openRecordset(tableName::Winnings);
    if (!findListedWinning(chosen.winnings_, listedRow, sameBefore))
        return std::nullopt;
    return chosen;
}

void correctAmount(ChosenWinning& chosen, Money amount) {
    Recordset& row = chosen.winnings_;
    ChangeNote note(row.database(), changeKind::Winnings, QStringLiteral("Amount corrected"));
    // The row is told by what the Winnings tab shows of it; its numbers name it among the draw's.
    SixNumbers line{};
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = row.integer(QStringLiteral("Line%1").arg(i + 1));
    // Taken before edit() and setValue(), while the row still holds the old amount.
    note.before() = {{QStringLiteral("date"), dateValue(row.date(QStringLiteral("DrawDate")))},
                     {QStringLiteral("line"), row.text(QStringLiteral("LineName"))},
                     {QStringLiteral("numbers"), numbersValue(line)},
                     {QStringLiteral("amount"), moneyValue(row.money(amountField))}};
    row.edit();
    row.setValue(amountField, QVariant::fromValue(amount));
    row.update();
    row.close();
    // The row is closed by now, so the new amount comes from the parameter. A failure in storing
    // it throws earlier, and done() is then not reached.
    note.after() = {{QStringLiteral("amount"), moneyValue(amount)}};
    note.done();
}
