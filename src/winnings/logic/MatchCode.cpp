#include "winnings/logic/MatchCode.h"

#include <algorithm>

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
    if (code == FiveAndBonus)
        return MatchClass{QStringLiteral("Bonus"), QStringLiteral("5 and Bonus")};
    if (code >= 1 && code <= 6)
        // The number as text with the blank of its sign: " 1" to " 6".
        return MatchClass{QStringLiteral("%1Nos").arg(code), u' ' + QString::number(code)};
    return std::nullopt;
}
