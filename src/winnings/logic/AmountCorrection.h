#pragma once

#include "common/Money.h"
#include "store/Recordset.h"

#include <optional>

class Database;

// The Winnings row whose amount is being corrected, held from the choice of its listed row until
// its amount is stored.
class ChosenWinning {
public:
    Money amount() const;

private:
    friend std::optional<ChosenWinning> chooseWinning(Database&, const QString&, int);
    friend void correctAmount(ChosenWinning&, Money);
    Recordset winnings_;
};

// The row that a row of lstWinnings shows (see findListedWinning); nullopt when none is.
std::optional<ChosenWinning> chooseWinning(Database& db, const QString& listedRow, int sameBefore);

// Stores amount as the chosen row's Amount and closes it. Failures are thrown, and the row stays
// chosen so that the amount can be stored again.
void correctAmount(ChosenWinning& chosen, Money amount);
