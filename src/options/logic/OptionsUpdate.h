#pragma once

#include "common/DrawDays.h"
#include "common/Money.h"

#include <array>

class Database;

// What the Main page shows: the draw days (None when no button is on), the seven amounts in the
// order of optionsAmountFields() and the hints switch.
struct ChosenOptions {
    DrawDays draws = DrawDays::None;
    std::array<Money, 7> amounts{};
    bool toolTips = false;
};

// Whether chosen differs from the Options row: another button than the row's draw days, any
// amount of another value, or the hints switch the other way.
bool optionsChanged(Database& db, const ChosenOptions& chosen);

// Writes chosen to the Options row: draw days None as both draws, and each amount as the
// currency format shows it, so that it is stored as the user sees it. Failures are thrown.
void updateOptions(Database& db, const ChosenOptions& chosen);
