/*
 * Checks how prizeAmount reads a money text under a given locale, and which failure it throws when
 * the text is no prize. Both tests run from tables: the slot ending in _data fills rows of locale,
 * text and expected outcome, and QTest calls the slot of the same name once per row. Amounts are
 * compared as whole 64-bit units, so no rounding of a floating-point number can hide a difference.
 */
#include "common/Prize.h"

#include "common/Failures.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The two locales swap the roles of comma and point, so a text that is a prize in one can be a
// type mismatch in the other.
const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

class PrizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAPrize_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        // A unit is a ten-thousandth: 12.5 times 10,000 gives 125,000.
        QTest::newRow("plain") << british << QStringLiteral("12.5") << qint64(125000);
        QTest::newRow("as shown") << british << QStringLiteral("£1,250.00") << qint64(12500000);
        QTest::newRow("nothing won") << british << QStringLiteral("0") << qint64(0);
        // A minus sign alone does not make a negative prize; minus zero is read as 0 units and not
        // refused.
        QTest::newRow("minus nothing") << british << QStringLiteral("-0.00") << qint64(0);
        QTest::newRow("de_DE as shown")
            << german << QStringLiteral("1.250,00 €") << qint64(12500000);
        // The limit itself is still a prize: 99,999,999,999.99 times 10,000 is 999,999,999,999,900
        // units, far beyond 32 bits, hence the 64-bit literal.
        QTest::newRow("the largest")
            << british << QStringLiteral("£99,999,999,999.99") << Q_INT64_C(999999999999900);
        QTest::newRow("de_DE the largest")
            << german << QStringLiteral("99.999.999.999,99 €") << Q_INT64_C(999999999999900);
    }
    void readsAPrize() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QCOMPARE(prizeAmount(text, locale).units(), units);
    }

    // Every way the locale writes a negative amount is money, and no prize.
    void refusesWhatIsNoPrize_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("minus") << british << QStringLiteral("-5") << failures::NegativePrize;
        QTest::newRow("parentheses") << british << QStringLiteral("(5)") << failures::NegativePrize;
        QTest::newRow("trailing minus")
            << british << QStringLiteral("5-") << failures::NegativePrize;
        QTest::newRow("minus before symbol")
            << british << QStringLiteral("-£5") << failures::NegativePrize;
        QTest::newRow("as the format writes it")
            << british << QStringLiteral("(£12.50)") << failures::NegativePrize;
        // U+2212 is the typographic minus, a different character from the hyphen on the keyboard,
        // and has to count as a sign too.
        QTest::newRow("minus sign")
            << british << QStringLiteral("\u22125") << failures::NegativePrize;
        QTest::newRow("one penny below")
            << british << QStringLiteral("-0.01") << failures::NegativePrize;
        QTest::newRow("de_DE minus")
            << german << QStringLiteral("-5,00 €") << failures::NegativePrize;
        QTest::newRow("a penny above the largest")
            << british << QStringLiteral("£100,000,000,000.00") << failures::PrizeTooLarge;
        // The limit holds to the last ten-thousandth, not to the rounded penny: this text is
        // 999,999,999,999,901 units, one more than the largest.
        QTest::newRow("a hundredth of a penny above")
            << british << QStringLiteral("99999999999.9901") << failures::PrizeTooLarge;
        // This is 9,223,372,036,854,775,807 units, the largest signed 64-bit value. It can still
        // be held, so the refusal has to come from the prize limit and not from an overflow.
        QTest::newRow("the fixed point's end")
            << british << QStringLiteral("922337203685477.5807") << failures::PrizeTooLarge;
        QTest::newRow("de_DE above")
            << german << QStringLiteral("100.000.000.000,00 €") << failures::PrizeTooLarge;
        QTest::newRow("letters") << british << QStringLiteral("abc") << failures::TypeMismatch;
        // The comma groups thousands in the British locale, and two digits after it are no group,
        // so the text is refused rather than read as 1250.
        QTest::newRow("decimal comma")
            << british << QStringLiteral("12,50") << failures::TypeMismatch;
        QTest::newRow("de_DE decimal point")
            << german << QStringLiteral("12.50") << failures::TypeMismatch;
        QTest::newRow("empty") << british << QString() << failures::TypeMismatch;
    }
    void refusesWhatIsNoPrize() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(int, number);
        try {
            prizeAmount(text, locale);
            // Reached when prizeAmount returns normally; without it a text wrongly accepted would
            // pass the test.
            QFAIL("no failure");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), number);
            QVERIFY(failure.description().contains(u'"' + text + u'"'));
        }
    }
};

// The class carries Q_OBJECT in a source file, so moc's output for it is included below, once the
// class is complete.
DRAWKEEP_TEST(PrizeTest)
#include "PrizeTest.moc"
