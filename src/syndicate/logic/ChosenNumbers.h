#pragma once

#include "common/ListRows.h"

#include <QtGlobal>

// The numbers chosen on the ticket grid, 1 to 49, never more than six by a toggle.
class ChosenNumbers {
public:
    bool contains(int number) const;
    // The click on a number: chooses it while fewer than six are chosen, un-chooses it when it
    // is chosen, and otherwise changes nothing.
    void toggle(int number);
    // Chooses it whatever is chosen already; a loaded line is shown as it is stored.
    void choose(int number);
    void clear();

    // How many numbers are chosen.
    const qint16& ChosenCount() const { return count_; }
    // The six chosen numbers, smallest first. Only for six chosen.
    SixNumbers ascending() const;

    bool operator==(const ChosenNumbers&) const = default;

private:
    quint64 bits_ = 0;
    qint16 count_ = 0;
};
