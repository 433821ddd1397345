/*
 * Builds the rows of the draws, lines and winnings lists as fixed-width text and cuts the fields
 * back out by position. The writers join dates, balls and labels, and the readers rely on the
 * widths this gives. A label, gap or date format changed in a writer therefore needs the matching
 * offset changed in its reader.
 */
#include "common/ListRows.h"

#include "common/Ball.h"
#include "common/Dates.h"

namespace {

const QString twoBlanks = QStringLiteral("  ");

// Six two-character fields, four characters apart, the first at 1-based position first.
SixTexts sixFields(const QString& row, int first) {
    // For first = 12 the fields start at 0-based offsets 11, 15, 19, 23, 27 and 31. A row that
    // ends too early gives empty texts, since mid() past the end returns nothing.
    SixTexts fields;
    for (int i = 0; i < 6; ++i)
        fields[i] = row.mid(first - 1 + 4 * i, 2);
    return fields;
}

} // namespace

QString sixNumbersText(const SixNumbers& numbers) {
    QString text;
    // Six numbers of two characters and five gaps of two make 22.
    text.reserve(22);
    for (qint64 n : numbers) {
        if (!text.isEmpty())
            text += twoBlanks;
        text += ballText(n);
    }
    return text;
}

QString drawRow(QDate drawDate, const SixNumbers& balls, qint64 bonus) {
    return listDateText(drawDate) + QStringLiteral(" - ") + sixNumbersText(balls) +
           QStringLiteral("  Bo:") + ballText(bonus);
}

DrawRowFields readDrawRow(const QString& row) {
    // The date takes 8 characters, " - " 3, the balls 22 and "  Bo:" 5, so the bonus starts at
    // offset 38.
    return {row.mid(0, 8), sixFields(row, 12), row.mid(38, 2)};
}

QString lineRow(const SixNumbers& balls, const QString& name) {
    return sixNumbersText(balls) + QStringLiteral("  Name:  ") + name;
}

LineRowFields readLineRow(const QString& row) {
    return {sixFields(row, 1), nameField(row.mid(31))};
}

QString winningsRow(QDate drawDate, const SixNumbers& drawnBalls, qint64 drawnBonus,
                    const SixNumbers& lineBalls, Money amount, const QString& lineName) {
    return QStringLiteral("Draw: ") + listDateText(drawDate) + twoBlanks +
           sixNumbersText(drawnBalls) + QStringLiteral("  Bo:  ") + ballText(drawnBonus) +
           QStringLiteral("  Line:  ") + sixNumbersText(lineBalls) + twoBlanks +
           formatCurrency(amount) + QStringLiteral("  Name:  ") + lineName;
}

WinningsRowFields readWinningsRow(const QString& row) {
    // The line's first ball stands at 6 + 8 + 2 + 22 + 7 + 2 + 9 = 56 characters in, which is
    // position 57.
    return {row.mid(6, 8), sixFields(row, 57)};
}

QString nameField(const QString& text, int maxLength) {
    if (text.size() <= maxLength)
        return text;
    // A character outside the basic plane takes two QChars. If the last one kept is the first half
    // of such a pair, the cut moves back by one, so 30 becomes 29. maxLength must be at least 1.
    const int cut = text.at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength;
    return text.left(cut);
}
