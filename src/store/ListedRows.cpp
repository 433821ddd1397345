#include "store/ListedRows.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/HeldRows.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QHash>
#include <QRegularExpression>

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

namespace {

// The fields Prefix1 to Prefix6.
QStringList sixFieldNames(const QString& prefix) {
    QStringList names;
    for (int i = 1; i <= 6; ++i)
        names << prefix + QString::number(i);
    return names;
}

SixNumbers heldSix(const HeldRows& rows, qsizetype row, int first) {
    SixNumbers numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[std::size_t(i)] = rows.integer(row, first + i);
    return numbers;
}

} // namespace

QStringList drawListFields() {
    return QStringList{QStringLiteral("DrawDate")} + sixFieldNames(QStringLiteral("Ball")) +
           QStringList{QStringLiteral("Bonus")};
}

QString drawRowOf(const HeldRows& draws, qsizetype row) {
    return drawRow(draws.date(row, 0), heldSix(draws, row, 1), draws.integer(row, 7));
}

QStringList lineListFields() {
    return sixFieldNames(QStringLiteral("Ball")) + QStringList{QStringLiteral("Name")};
}

QString lineRowOf(const HeldRows& lines, qsizetype row) {
    return lineRow(heldSix(lines, row, 0), lines.text(row, 6));
}

QStringList winningsListFields() {
    return QStringList{QStringLiteral("Amount"), QStringLiteral("DrawDate")} +
           sixFieldNames(QStringLiteral("DrawnBall")) + QStringList{QStringLiteral("DrawnBonus")} +
           sixFieldNames(QStringLiteral("Line")) + QStringList{QStringLiteral("LineName")};
}

QString winningsRowOf(const HeldRows& winnings, qsizetype row) {
    return winningsRow(winnings.date(row, 1), heldSix(winnings, row, 2), winnings.integer(row, 8),
                       heldSix(winnings, row, 9), winnings.money(row, winningsAmountField),
                       winnings.text(row, 15));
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
