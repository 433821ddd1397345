/*
 * Keeps the chosen numbers as bits of one 64-bit word, bit n for number n, beside a count that
 * must change whenever a bit does.
 */
#include "syndicate/logic/ChosenNumbers.h"

#include "common/Failures.h"

namespace {

// Each lookup or change of a single number passes through here, so one outside 1 to 49 throws
// before anything is altered.
quint64 bitOf(int number) {
    if (number < 1 || number > 49)
        throw failures::internal(QStringLiteral("%1 is not a number of the ticket.").arg(number));
    // The one is widened before the shift, as number 49 needs bit 49, beyond a 32-bit int.
    return quint64(1) << number;
}

} // namespace

bool ChosenNumbers::contains(int number) const {
    return (bits_ & bitOf(number)) != 0;
}

void ChosenNumbers::toggle(int number) {
    const quint64 bit = bitOf(number);
    if (bits_ & bit) {
        bits_ &= ~bit;
        --count_;
    } else if (count_ < 6) {
        bits_ |= bit;
        ++count_;
    }
}

void ChosenNumbers::choose(int number) {
    const quint64 bit = bitOf(number);
    if (!(bits_ & bit)) {
        bits_ |= bit;
        ++count_;
    }
}

void ChosenNumbers::clear() {
    bits_ = 0;
    count_ = 0;
}

SixNumbers ChosenNumbers::ascending() const {
    if (count_ != 6)
        throw failures::internal(QStringLiteral("a line needs six chosen numbers."));
    SixNumbers numbers{};
    int ball = 0;
    // Counting upwards gives the sorted order, and the check above ensures that exactly six places
    // are filled.
    for (int number = 1; number <= 49; ++number) {
        if (contains(number))
            numbers[ball++] = number;
    }
    return numbers;
}
