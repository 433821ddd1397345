// numericValue and wholeValue on any text, and on a whole number followed by any text.
// Input, from its end: four bytes of the number, the blanks before it (0-3), the text's
// encoding; then the text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "common/NumericValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

void readAnyText(const QString& text) {
    double value = 0;
    qint64 whole = 0;
    const auto detail = [&] {
        return shown(text) + QStringLiteral(" -> %1, %2").arg(value).arg(whole);
    };
    if (!completes(
            [&] {
                value = numericValue(text);
                whole = wholeValue(text);
            },
            detail))
        return;
    check(!std::isnan(value), "a numeric value is a number", detail);
    const double floor = std::floor(value);
    constexpr double beyond = 9223372036854775808.0; // 2^63
    if (floor >= -beyond && floor < beyond)
        check(double(whole) == floor, "the whole value is the numeric value rounded down", detail);
    else
        check(whole == (floor > 0 ? std::numeric_limits<qint64>::max()
                                  : std::numeric_limits<qint64>::min()),
              "a whole value beyond the range is held at its end", detail);
}

// A whole number at the start of a text, after blanks, is its numeric and its whole value.
void readLeadingNumber(qint32 number, int blanks, const QString& rest) {
    if (!rest.isEmpty() &&
        ((rest.front().isDigit() && rest.front().unicode() < 128) || rest.front() == u'.'))
        return;
    const QString text = QString(blanks, u' ') + QString::number(number) + rest;
    check(numericValue(text) == number && wholeValue(text) == number,
          "a text that starts with a number has that value", [&] { return shown(text); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const qint32 number = input.ConsumeIntegral<qint32>();
    const int blanks = input.ConsumeIntegralInRange<int>(0, 3);
    const QString text = takeText(input);
    readAnyText(text);
    mustRun([&] { readLeadingNumber(number, blanks, text); },
            [&] { return shown(text) + QStringLiteral(" after %1").arg(number); });
    return 0;
}
