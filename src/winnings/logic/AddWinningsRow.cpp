#include "winnings/logic/AddWinningsRow.h"

#include "common/Failures.h"
#include "store/RowAppender.h"
#include "winnings/logic/MatchCode.h"

QStringList winningsFields() {
    return {
        QStringLiteral("DrawDate"),   QStringLiteral("DrawnBall1"), QStringLiteral("DrawnBall2"),
        QStringLiteral("DrawnBall3"), QStringLiteral("DrawnBall4"), QStringLiteral("DrawnBall5"),
        QStringLiteral("DrawnBall6"), QStringLiteral("DrawnBonus"), QStringLiteral("Line1"),
        QStringLiteral("Line2"),      QStringLiteral("Line3"),      QStringLiteral("Line4"),
        QStringLiteral("Line5"),      QStringLiteral("Line6"),      QStringLiteral("LineName"),
        QStringLiteral("Matches"),    QStringLiteral("Amount")};
}

void AddWinningsRow(RowAppender& winnings, const DrawnNumbers& draw, const LineNumbers& line,
                    qint16 MatchCount, Money WinAmount) {
    const std::optional<MatchClass> matched = matchClassOf(MatchCount);
    if (!matched)
        throw failures::internal(QStringLiteral("match code %1 wins nothing").arg(MatchCount));
    QVariantList values;
    values.reserve(17);
    values << draw.drawDate;
    for (qint64 ball : draw.balls)
        values << ball;
    values << draw.bonus;
    for (qint64 ball : line.balls)
        values << ball;
    values << nameField(line.name) << matched->matchesText << QVariant::fromValue(WinAmount);
    winnings.append(values);
}
