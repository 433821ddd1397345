// parseMoney on any text under each locale, and the round trip of formatCurrency and parseMoney
// for any amount: what the format shows reads back as the amount shown.
// Input, from its end: the locale, eight bytes of an amount, the text's encoding; then the text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "common/Money.h"

#include <cstdint>
#include <limits>

namespace {

// Ten-thousandths in one step of what the locale's currency shows: the yen has no minor unit.
qint64 shownStep(const QLocale& locale) {
    return locale.currencySymbol(QLocale::CurrencyIsoCode) == u"JPY" ? 10000 : 100;
}

// The format of amount reads back to the amount as shown, and shows the same again.
void checkRoundTrip(Money amount, const QLocale& locale) {
    const QString text = formatCurrency(amount, locale);
    const std::optional<Money> back = parseMoney(text, locale);
    const auto detail = [&] {
        QString d =
            QStringLiteral("%1 %2 from %3").arg(locale.name(), shown(text)).arg(amount.units());
        return back ? d + QStringLiteral(" read as %1").arg(back->units()) : d;
    };
    check(back.has_value(), "parseMoney reads what formatCurrency writes", detail);
    check(formatCurrency(*back, locale) == text, "an amount read back shows as it was shown",
          detail);
    const qint64 step = shownStep(locale);
    const __int128 off = __int128(back->units()) - amount.units();
    // Rounding half away from zero moves an amount by at most half a step; at the very end of
    // the range it is held back instead, by less than a whole step.
    const bool atRangeEnd = back->units() > std::numeric_limits<qint64>::max() - step ||
                            back->units() < std::numeric_limits<qint64>::min() + step;
    check(back->units() % step == 0 && (off < 0 ? -off : off) <= (atRangeEnd ? step - 1 : step / 2),
          "an amount reads back rounded to what the format shows", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QLocale& locale = takeLocale(input);
    const Money amount = Money::fromUnits(input.ConsumeIntegral<qint64>());
    const QString text = takeText(input);
    const auto detail = [&] {
        return QStringLiteral("%1 %2, amount %3")
            .arg(locale.name(), shown(text))
            .arg(amount.units());
    };
    mustRun([&] { checkRoundTrip(amount, locale); }, detail);
    std::optional<Money> read;
    if (completes([&] { read = parseMoney(text, locale); }, detail) && read)
        mustRun([&] { checkRoundTrip(*read, locale); }, detail);
    return 0;
}
