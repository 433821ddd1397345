/*
 * Scores a line against a draw, either by searching the six numbers or by intersecting bit masks,
 * and turns the score into its Options field and Matches text. Both ways score alike as long as
 * the masks come from lineBits and drawBits.
 */
#include "winnings/logic/MatchCode.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

bool holds(const SixNumbers& line, qint64 number) {
    return std::find(line.begin(), line.end(), number) != line.end();
}

} // namespace

qint16 matchCode(const SixNumbers& drawBalls, qint64 drawBonus, const SixNumbers& lineBalls) {
    qint16 code = 0;
    for (qint64 ball : drawBalls) {
        if (holds(lineBalls, ball))
            ++code;
    }
    if (holds(lineBalls, drawBonus))
        code += 10;
    // The bonus adds ten for now: 5 + 10 stays 15, but 4 + 10 falls back to 4 and 6 + 10 to 6.
    if (code > 9 && code != FiveAndBonus)
        code -= 10;
    return code;
}

std::optional<quint64> lineBits(const SixNumbers& numbers) {
    quint64 bits = 0;
    for (qint64 number : numbers) {
        // Shifting a 64-bit value by a negative count or by 64 and more is undefined.
        if (number < 0 || number > 63)
            return std::nullopt;
        bits |= quint64(1) << number;
    }
    return bits;
}

std::optional<quint64> drawBits(const SixNumbers& numbers) {
    const std::optional<quint64> bits = lineBits(numbers);
    // A ball drawn twice would count twice in the search but set one bit here.
    if (!bits || std::popcount(*bits) != int(numbers.size()))
        return std::nullopt;
    return bits;
}

qint16 matchCode(quint64 drawBalls, qint64 drawBonus, quint64 lineBalls) {
    auto code = qint16(std::popcount(drawBalls & lineBalls));
    // The range is tested first because it guards the shift.
    if (drawBonus >= 0 && drawBonus <= 63 && (lineBalls >> drawBonus & 1) != 0)
        code += 10;
    if (code > 9 && code != FiveAndBonus)
        code -= 10;
    return code;
}

std::optional<MatchClass> matchClassOf(qint16 code) {
    // For one to six numbers, the number as text with the blank of its sign: " 1" to " 6".
    static const std::array<MatchClass, 6> numbers = [] {
        std::array<MatchClass, 6> classes;
        for (int n = 1; n <= 6; ++n)
            classes[n - 1] = {QStringLiteral("%1Nos").arg(n), u' ' + QString::number(n)};
        return classes;
    }();
    if (code == FiveAndBonus)
        return MatchClass{QStringLiteral("Bonus"), QStringLiteral("5 and Bonus")};
    if (code >= 1 && code <= 6)
        return numbers[code - 1];
    return std::nullopt;
}
