#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

// A fixed-point currency amount with four decimal places, held exactly as ten-thousandths.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    // Whole currency units; nullopt beyond the fixed-point range.
    static std::optional<Money> fromWhole(qint64 whole);

    constexpr qint64 units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }

    // nullopt when the sum leaves the fixed-point range.
    std::optional<Money> plus(Money other) const;
    // Throws the overflow failure when the sum leaves the fixed-point range.
    Money operator+(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

Q_DECLARE_METATYPE(Money)

// The "Currency" format of the locale: its symbol, grouping and number of decimals.
QString formatCurrency(Money amount, const QLocale& locale = QLocale());
// A total added up with Money::plus: its amount as formatCurrency writes it, or, where the sum
// went beyond what an amount holds, that it is too large to be held.
QString formatTotal(const std::optional<Money>& total, const QLocale& locale = QLocale());

// Reads what formatCurrency writes, and plain numbers typed by the user, by the locale's rules:
// a group separator only between whole groups ("1,250.00" but never "12,50" in en_GB).
// nullopt for text that is not an amount or lies beyond the fixed-point range.
std::optional<Money> parseMoney(const QString& text, const QLocale& locale = QLocale());
