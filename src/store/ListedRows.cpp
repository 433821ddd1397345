#include "store/ListedRows.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QRegularExpression>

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

void moveToListedDate(Recordset& records, const QString& dateField, const QString& listDate) {
    // The engine finds the row among thousands without reading each one here: a stored
    // "yyyy-mm-dd" whose last eight characters are the listed "dd-mm-yy" turned round. A stored
    // date not of that form stops the search too, so the walk below meets it and fails on it as
    // a plain walk from the first row would.
    static const QRegularExpression listed(QStringLiteral(R"(^(\d\d)-(\d\d)-(\d\d)$)"));
    const QRegularExpressionMatch parts = listed.match(listDate);
    const QString pattern = parts.hasMatch()
                                ? QStringLiteral("[0-9][0-9]%1-%2-%3")
                                      .arg(parts.captured(3), parts.captured(2), parts.captured(1))
                                : QString();
    records.findFirst(QStringLiteral("%1 GLOB ? OR %1 IS NULL OR NOT %1 GLOB "
                                     "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'")
                          .arg(quoted(dateField)),
                      {pattern});
    if (records.noMatch())
        throw failures::noCurrentRow();
    while (listDateText(records.date(dateField)) != listDate)
        records.moveNext();
}
