#include "winnings/logic/MatchCode.h"

#include <algorithm>
#include <array>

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
