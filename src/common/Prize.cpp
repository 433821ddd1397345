/*
 * Checks a typed prize in order: readable as money, not negative, not above the limit.
 */
#include "common/Prize.h"

#include "common/Failures.h"

Money prizeAmount(const QString& text, const QLocale& locale) {
    const std::optional<Money> amount = parseMoney(text, locale);
    if (!amount)
        throw failures::typeMismatch(text, QStringLiteral("an amount of money"));
    // Zero passes, also when typed as "-0", because Money has no negative zero.
    if (*amount < Money())
        throw failures::negativePrize(text);
    if (*amount > LargestPrize)
        throw failures::prizeTooLarge(text, formatCurrency(LargestPrize, locale));
    return *amount;
}
