#include "winnings/logic/AmountCorrection.h"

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
    chosen.winnings_.edit();
    chosen.winnings_.setValue(amountField, QVariant::fromValue(amount));
    chosen.winnings_.update();
    chosen.winnings_.close();
}
