/*
 * Turns computed figures into the columns and rows of the statistics tables. One function gives a
 * table's columns and another its rows, and the two must keep the same order, since
 * StatisticsTable matches cells to columns by position alone. Small helpers build the cells, and
 * the kind they choose settles both the text and the sort key. A figure that does not exist, such
 * as the last date of a number never drawn, gets a key at one end of the order.
 */
#include "statistics/StatisticsTables.h"

#include "common/Dates.h"

#include <array>
#include <limits>

namespace {

using Kind = StatisticsCell::Kind;

StatisticsCell count(qint64 value) {
    return {Kind::Whole, value, {}};
}

StatisticsCell ball(qint64 number) {
    return {Kind::Ball, number, {}};
}

// Dates sort by their day; none sorts before every date.
StatisticsCell date(QDate day, const QString& none = {}) {
    // An invalid day is shown as the text in none, or as a blank cell when the caller gives no
    // such text.
    if (!day.isValid())
        return {Kind::Date, StatisticsCell::NoDate, none};
    return {Kind::Date, dayNumber(day), {}};
}

// Builds the seven cells in the order of lineColumns(), for a single line and for the total alike.
StatisticsRow lineRow(const LineRecord& line, const QString& name, StatisticsRow::Style style) {
    static const QString neverWon = QStringLiteral("Never won");
    StatisticsRow row;
    row.style = style;
    row.cells.reserve(7);
    // The total has no six numbers of its own, so that cell is blank. The best match is a Label
    // sorted by matchRank(), because by its text "None" would come after "6 Numbers".
    row.cells << StatisticsCell{Kind::Text, 0, name}
              << StatisticsCell{Kind::Text, 0,
                                style == StatisticsRow::Style::Total ? QString()
                                                                     : sixNumbersText(line.balls)}
              << count(line.wins) << StatisticsCell{Kind::Amount, line.won.units(), {}}
              << StatisticsCell{Kind::Label, matchRank(line.bestMatch), matchText(line.bestMatch)}
              << date(line.bestOn);
    // This asks whether there is a count, not whether it is above zero, so a count of 0 is shown
    // as 0. Without one, the largest qint64 puts the line ahead of the counted ones when the
    // largest come first.
    if (line.drawsSinceWin)
        row.cells << count(*line.drawsSinceWin);
    else
        row.cells << StatisticsCell{Kind::Label, std::numeric_limits<qint64>::max(), neverWon};
    return row;
}

} // namespace

// The last three columns take the counts of inRecent, so they must match its length and order.
QList<StatisticsColumn> numberColumns() {
    const QString figures = QStringLiteral("00000");
    return {{QStringLiteral("Number"), true, QStringLiteral("00")},
            {QStringLiteral("Main"), true, figures, true},
            {QStringLiteral("Bonus"), true, figures, true},
            {QStringLiteral("Last Drawn"), true, QStringLiteral("00-00-00"), true},
            {QStringLiteral("Draws Since"), true, figures, true},
            {QStringLiteral("Last 10"), true, QStringLiteral("00"), true},
            {QStringLiteral("Last 50"), true, QStringLiteral("00"), true},
            {QStringLiteral("Last 100"), true, QStringLiteral("000"), true}};
}

QList<StatisticsRow> numberRows(const NumberTable& numbers) {
    static const QString never = QStringLiteral("Never");
    QList<StatisticsRow> rows;
    for (int i = 0; i < BallNumbers; ++i) {
        // Index 0 holds the figures of ball 1, hence the i + 1 in the cell.
        const NumberFigures& n = numbers[std::size_t(i)];
        StatisticsRow row;
        row.cells << ball(i + 1) << count(n.asMain) << count(n.asBonus) << date(n.lastDrawn, never);
        // A number never drawn has waited longest of all.
        if (n.lastDrawn.isValid())
            row.cells << count(n.drawsSince);
        else
            row.cells << StatisticsCell{Kind::Label, std::numeric_limits<qint64>::max(), never};
        for (const qint64 recent : n.inRecent)
            row.cells << count(recent);
        rows << row;
    }
    return rows;
}

QList<StatisticsColumn> pairColumns() {
    return {{QStringLiteral("Pair"), false, QStringLiteral("00  00")},
            {QStringLiteral("Together"), true, QStringLiteral("0000"), true},
            {QStringLiteral("Last Together"), true, QStringLiteral("00-00-00"), true}};
}

QList<StatisticsRow> pairRows(const std::vector<PairFigures>& pairs) {
    QList<StatisticsRow> rows;
    for (const PairFigures& pair : pairs) {
        StatisticsRow row;
        // For balls 7 and 14 the number is 7 * 100 + 14 = 714. As long as the second ball is below
        // 100, sorting by it orders the pairs by first ball and then by second.
        row.cells << StatisticsCell{Kind::Pair, pair.first * 100 + pair.second, {}}
                  << count(pair.together) << date(pair.lastTogether);
        rows << row;
    }
    return rows;
}

QList<StatisticsColumn> partnerColumns() {
    return {{QStringLiteral("Partner"), true, QStringLiteral("00")},
            {QStringLiteral("Together"), true, QStringLiteral("0000"), true},
            {QStringLiteral("Last Together"), true, QStringLiteral("00-00-00"), true}};
}

QList<StatisticsRow> partnerRows(const std::vector<PairFigures>& partners) {
    QList<StatisticsRow> rows;
    for (const PairFigures& pair : partners) {
        StatisticsRow row;
        // Just pair.second is shown, so the entries must carry the partner there, even where it is
        // the lower of the two numbers.
        row.cells << ball(pair.second) << count(pair.together) << date(pair.lastTogether);
        rows << row;
    }
    return rows;
}

QList<StatisticsColumn> lineColumns() {
    // The width of Total Won is made for 999999990000 ten-thousandths, that is 99,999,999 of the
    // currency, formatted as the cells are so that sign and separators are measured too.
    return {
        {QStringLiteral("Name"), false, QStringLiteral("Name of twenty letters")},
        {QStringLiteral("Numbers"), false, QStringLiteral("00  00  00  00  00  00")},
        {QStringLiteral("Wins"), true, QStringLiteral("00000"), true},
        {QStringLiteral("Total Won"), true, formatCurrency(Money::fromUnits(999999990000)), true},
        {QStringLiteral("Best Match"), false, QStringLiteral("5 and Bonus"), true},
        {QStringLiteral("Best On"), true, QStringLiteral("00-00-00"), true},
        {QStringLiteral("Draws Since Win"), true, QStringLiteral("Never won"), true}};
}

// Deleted lines keep their place among the others and are marked by name and style. The total is
// added even when there are no lines, so a caller that wants a message instead has to check
// records.lines first.
QList<StatisticsRow> lineRows(const LineRecords& records) {
    QList<StatisticsRow> rows;
    for (const LineRecord& line : records.lines) {
        if (line.inSyndicate)
            rows << lineRow(line, line.name, StatisticsRow::Style::Plain);
        else
            rows << lineRow(line, line.name + QStringLiteral(" (deleted)"),
                            StatisticsRow::Style::Gone);
    }
    // Style::Total, not the place in the list, is what makes the table pin this row.
    rows << lineRow(records.total, QStringLiteral("Total"), StatisticsRow::Style::Total);
    return rows;
}

// The code for five and the bonus is tested first, as it has no entry in the array. A 4 then picks
// numbers[4], "4 Numbers", and a code outside 1 to 6 gives "None" instead of reading past the
// array.
QString matchText(qint16 matchCode) {
    static const std::array<QString, 7> numbers = {
        QStringLiteral("None"),      QStringLiteral("1 Number"),  QStringLiteral("2 Numbers"),
        QStringLiteral("3 Numbers"), QStringLiteral("4 Numbers"), QStringLiteral("5 Numbers"),
        QStringLiteral("6 Numbers")};
    static const QString fiveAndBonus = QStringLiteral("5 and Bonus");
    if (matchCode == FiveAndBonusMatch)
        return fiveAndBonus;
    return matchCode >= 1 && matchCode <= 6 ? numbers[std::size_t(matchCode)] : numbers[0];
}
