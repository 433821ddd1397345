#include "store/ListedRows.h"

#include "store/Recordset.h"

#include <QHash>

SixNumbers sixNumbers(const Recordset& records, const QString& prefix) {
    // The names are made once per prefix: lists read six of them a row.
    thread_local QHash<QString, std::array<QString, 6>> names;
    auto it = names.find(prefix);
    if (it == names.end()) {
        std::array<QString, 6> six;
        for (int i = 0; i < 6; ++i)
            six[i] = prefix + QChar(u'1' + i);
        it = names.insert(prefix, six);
    }
    SixNumbers numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[i] = records.integer((*it)[i]);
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
