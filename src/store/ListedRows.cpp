#include "store/ListedRows.h"

#include "store/Recordset.h"

SixNumbers sixNumbers(const Recordset& records, const QString& prefix) {
    SixNumbers numbers{};
    QString field = prefix + u'1';
    for (int i = 0; i < 6; ++i) {
        field.back() = QChar(u'1' + i);
        numbers[i] = records.integer(field);
    }
    return numbers;
}

QString drawRowOf(const Recordset& draws) {
    return drawRow(draws.date(QStringLiteral("DrawDate")),
                   sixNumbers(draws, QStringLiteral("Ball")),
                   draws.integer(QStringLiteral("Bonus")));
}

QString lineRowOf(const Recordset& lines) {
    return lineRow(sixNumbers(lines, QStringLiteral("Ball")), lines.text(QStringLiteral("Name")));
}

QString winningsRowOf(const Recordset& winnings) {
    return winningsRow(winnings.date(QStringLiteral("DrawDate")),
                       sixNumbers(winnings, QStringLiteral("DrawnBall")),
                       winnings.integer(QStringLiteral("DrawnBonus")),
                       sixNumbers(winnings, QStringLiteral("Line")),
                       winnings.money(QStringLiteral("Amount")),
                       winnings.text(QStringLiteral("LineName")));
}
