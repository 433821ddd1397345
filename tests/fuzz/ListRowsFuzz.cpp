// The three list-row readers on any text, and each writer's row read back into the fields it
// was written from.
// Input, from its end: the default locale, then the choice: even reads the text that follows
// (after its encoding byte) as a row; odd writes rows from a date, a reference year, six drawn
// balls, the bonus, six line balls, an amount and the name's text, and reads them back.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "common/Ball.h"
#include "common/Dates.h"
#include "common/ListRows.h"

#include <cstdint>

namespace {

SixNumbers takeBalls(FuzzedDataProvider& input) {
    SixNumbers balls;
    for (qint64& ball : balls)
        ball = input.ConsumeIntegralInRange<qint64>(1, 49);
    return balls;
}

SixTexts textsOf(const SixNumbers& balls) {
    SixTexts texts;
    for (int i = 0; i < 6; ++i)
        texts[i] = ballText(balls[i]);
    return texts;
}

void readAnyText(const QString& row) {
    const auto detail = [&] {
        return shown(row);
    };
    DrawRowFields draw;
    WinningsRowFields winnings;
    LineRowFields line;
    if (!completes(
            [&] {
                draw = readDrawRow(row);
                winnings = readWinningsRow(row);
                line = readLineRow(row);
            },
            detail))
        return;
    check(draw.date.size() <= 8 && draw.bonus.size() <= 2 && winnings.date.size() <= 8,
          "row fields keep their widths", detail);
    for (const SixTexts* balls : {&draw.balls, &winnings.line})
        for (const QString& ball : *balls)
            check(ball.size() <= 2, "ball fields are two characters wide", detail);

    // The name is the start of what follows its position, and is never cut between the two
    // halves of a character.
    const QString& name = line.name;
    const QString rest = row.mid(31);
    check(name.size() <= 30 && rest.startsWith(name), "a line row's name is at most 30 units",
          detail);
    check(name.size() == rest.size() || name.isEmpty() || !name.back().isHighSurrogate() ||
              !rest.at(name.size()).isLowSurrogate(),
          "a line row's name never splits a character", detail);
}

// A listed date reads back as the date it was written from, the way the pages find its row.
void checkListedDate(const QString& dateText, QDate date, int referenceYear, const QString& row) {
    const auto detail = [&] {
        return shown(row) + QStringLiteral(" in %1").arg(referenceYear);
    };
    check(dateText == listDateText(date), "a row's date field is its date as listed", detail);
    check(parseDateText(dateText, QLocale(), referenceYear) == date,
          "a listed date reads back as its date", detail);
}

void roundTrip(FuzzedDataProvider& input) {
    const QDate date = QDate(2000, 1, 1).addDays(input.ConsumeIntegralInRange<int>(-36524, 36524));
    // Two-digit years are read within 80 years back and 19 ahead.
    const int referenceYear = date.year() + input.ConsumeIntegralInRange<int>(-19, 80);
    const SixNumbers drawn = takeBalls(input);
    const qint64 bonus = input.ConsumeIntegralInRange<qint64>(1, 49);
    const SixNumbers line = takeBalls(input);
    const Money amount = Money::fromUnits(input.ConsumeIntegral<qint64>());
    const QString name = nameField(takeText(input));

    const QString draw = drawRow(date, drawn, bonus);
    const DrawRowFields drawFields = readDrawRow(draw);
    const auto drawDetail = [&] {
        return shown(draw);
    };
    check(draw.size() == 40, "a draw row is 40 characters", drawDetail);
    check(drawFields.balls == textsOf(drawn) && drawFields.bonus == ballText(bonus),
          "a draw row reads back into its balls", drawDetail);
    checkListedDate(drawFields.date, date, referenceYear, draw);

    const QString lineText = lineRow(line, name);
    const LineRowFields lineFields = readLineRow(lineText);
    check(lineFields.balls == textsOf(line) && lineFields.name == name,
          "a line row reads back into its balls and name", [&] { return shown(lineText); });

    const QString winnings = winningsRow(date, drawn, bonus, line, amount, name);
    const WinningsRowFields winningsFields = readWinningsRow(winnings);
    const auto winningsDetail = [&] {
        return shown(winnings);
    };
    check(winningsFields.line == textsOf(line), "a winnings row reads back into its line's balls",
          winningsDetail);
    check(winnings.endsWith(QStringLiteral("  Name:  ") + name) &&
              winnings.contains(formatCurrency(amount)),
          "a winnings row shows the amount and ends with the name", winningsDetail);
    checkListedDate(winningsFields.date, date, referenceYear, winnings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The winnings row shows its amount in the default locale.
    QLocale::setDefault(takeLocale(input));
    if (input.ConsumeBool())
        mustRun([&] { roundTrip(input); }, [] { return QStringLiteral("the fields given"); });
    else
        readAnyText(takeText(input));
    return 0;
}
