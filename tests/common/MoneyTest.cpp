/*
 * Checks how amounts of money are written, read and added under several locales. Money counts in
 * units, ten thousand to the pound, so 100000 is £10.00, while the text shows only the decimals of
 * the locale's currency. formatCurrency() therefore rounds, and parseMoney() can give back the
 * amount shown but not always the units it came from. For text that is no amount parseMoney()
 * answers an empty optional, and many of the rows settle which separators make it refuse.
 */
#include "common/Money.h"

#include "support/TestRegistry.h"

#include <QTest>
#include <limits>

namespace {

// Between them these locales bring point and comma decimals, blanks and apostrophes between
// groups, a currency without decimals, and the Indian groups of two digits.
const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);
const QLocale swiss(QLocale::German, QLocale::Switzerland);
const QLocale japanese(QLocale::Japanese, QLocale::Japan);
const QLocale indian(QLocale::English, QLocale::India);
const QLocale plain = QLocale::c();

} // namespace

class MoneyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatsByTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("ten pounds") << british << qint64(100000) << QStringLiteral("£10.00");
        QTest::newRow("nine million")
            << british << qint64(90000000000) << QStringLiteral("£9,000,000.00");
        // 125 units are 1.25 pence, shown as one penny.
        QTest::newRow("half up") << british << qint64(125) << QStringLiteral("£0.01");
        QTest::newRow("negative") << british << qint64(-125000) << QStringLiteral("(£12.50)");
        QTest::newRow("euro") << german << qint64(12345000) << QStringLiteral("1.234,50\u00A0€");
        // The same units as the euro row, 1234.5; yen are shown without decimals, so the half goes
        // up to 1,235.
        QTest::newRow("yen, no decimals")
            << japanese << qint64(12345000) << QStringLiteral("￥1,235");
        // The largest count of units is 922337203685477.5807 pounds, and its last two decimals
        // round the pence up to 58.
        QTest::newRow("largest") << british << std::numeric_limits<qint64>::max()
                                 << QStringLiteral("£922,337,203,685,477.58");
        // 49 units are just under half a penny and round to zero, which must not stand in
        // parentheses as if something were owed. The 50 units below are exactly half a penny and
        // round away from zero.
        QTest::newRow("under half a penny owed")
            << british << qint64(-49) << QStringLiteral("£0.00");
        QTest::newRow("under half a yen owed") << japanese << qint64(-1) << QStringLiteral("￥0");
        QTest::newRow("half a penny owed") << british << qint64(-50) << QStringLiteral("(£0.01)");
    }
    void formatsByTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(formatCurrency(Money::fromUnits(units), locale), text);
    }

    // Whatever the format writes reads back to the amount as shown.
    void roundTripsWhatItWrites_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("units");
        for (const QLocale& locale : {british, german, french, swiss, japanese, indian, plain}) {
            // -98765432 units are -9876.5432, more decimals than any of these currencies shows;
            // the last two values are the ends of the range, where rounding must not overflow.
            for (qint64 units :
                 {qint64(0), qint64(100000), qint64(125000), qint64(-98765432), qint64(90000000000),
                  std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
                QTest::addRow("%s %lld", qPrintable(locale.name()), qlonglong(units))
                    << locale << units;
            }
        }
    }
    void roundTripsWhatItWrites() {
        QFETCH(QLocale, locale);
        QFETCH(qint64, units);
        const QString shown = formatCurrency(Money::fromUnits(units), locale);
        const std::optional<Money> back = parseMoney(shown, locale);
        QVERIFY2(back.has_value(), qPrintable(shown));
        // Texts are compared, not units: in pounds -98765432 is shown as (£9,876.54), which stands
        // for -98765400 units.
        QCOMPARE(formatCurrency(*back, locale), shown);
    }

    void readsTypedAmounts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << british << QStringLiteral("12.5") << qint64(125000);
        QTest::newRow("whole") << british << QStringLiteral(" 1000 ") << qint64(10000000);
        QTest::newRow("grouped") << british << QStringLiteral("£1,234.5") << qint64(12345000);
        // Parentheses mean a negative amount, as formatCurrency() writes it.
        QTest::newRow("parentheses") << british << QStringLiteral("(£3.00)") << qint64(-30000);
        // 0.00005 is half a unit and rounds up to one.
        QTest::newRow("five decimals round") << british << QStringLiteral("0.00005") << qint64(1);
        QTest::newRow("comma decimal") << german << QStringLiteral("12,5") << qint64(125000);
        QTest::newRow("blank groups") << french << QStringLiteral("1 234,50 €") << qint64(12345000);
        // The narrow and the ordinary no-break space, unlike the plain blanks in the row above; a
        // typed blank and a formatted one must both be read.
        QTest::newRow("narrow blank groups")
            << french << QStringLiteral("1\u202F234,50\u00A0€") << qint64(12345000);
        QTest::newRow("apostrophe groups")
            << swiss << QStringLiteral("CHF 1\u2019234.50") << qint64(12345000);
    }
    void readsTypedAmounts() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(qint64, units);
        const std::optional<Money> m = parseMoney(text, locale);
        QVERIFY(m.has_value());
        QCOMPARE(m->units(), units);
    }

    void refusesWhatIsNotMoney_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << british << QString();
        QTest::newRow("letters") << british << QStringLiteral("ten");
        // A symbol without digits is refused, not taken as zero.
        QTest::newRow("symbol only") << british << QStringLiteral("£");
        QTest::newRow("two points") << british << QStringLiteral("1.2.3");
        QTest::newRow("two commas as decimals") << german << QStringLiteral("1,2,3");
        // One pound above the whole pounds of the largest amount, 922,337,203,685,477.58, so only
        // the multiplication by ten thousand goes out of range.
        QTest::newRow("beyond range") << british << QStringLiteral("922337203685478");
        QTest::newRow("far beyond") << british << QStringLiteral("99999999999999999999999");
    }
    void refusesWhatIsNotMoney() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QVERIFY(!parseMoney(text, locale).has_value());
    }

    // A group separator stands only between whole groups, so a decimal typed with the other
    // separator ("12,50" in en_GB, "12.50" in de_DE) is not read as a hundred times the amount.
    void groupSeparatorsStandBetweenWholeGroups_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units"); // -1: not an amount
        // A negative number can mark a refusal only because no row here expects a negative amount;
        // the test takes anything below zero as refused.
        const qint64 refused = -1;
        QTest::newRow("en_GB thousands")
            << british << QStringLiteral("1,250.00") << qint64(12500000);
        QTest::newRow("en_GB whole groups")
            << british << QStringLiteral("12,500") << qint64(125000000);
        QTest::newRow("en_GB millions")
            << british << QStringLiteral("£1,234,567.89") << qint64(12345678900);
        QTest::newRow("en_GB ungrouped")
            << british << QStringLiteral("1250.00") << qint64(12500000);
        QTest::newRow("en_GB decimal comma") << british << QStringLiteral("12,50") << refused;
        QTest::newRow("en_GB one digit after") << british << QStringLiteral("1,2") << refused;
        QTest::newRow("en_GB four after") << british << QStringLiteral("1,2500") << refused;
        // The last group is whole but for one digit, and a correct group before it does not make
        // up for that.
        QTest::newRow("en_GB short inner group")
            << british << QStringLiteral("1,234,56.00") << refused;
        QTest::newRow("en_GB leading separator") << british << QStringLiteral(",250") << refused;
        QTest::newRow("en_GB trailing separator") << british << QStringLiteral("1,250,") << refused;
        QTest::newRow("en_GB doubled separator") << british << QStringLiteral("1,,250") << refused;
        // The digits before the first separator are checked too: 1250 should itself have been
        // grouped.
        QTest::newRow("en_GB four before") << british << QStringLiteral("1250,000") << refused;
        QTest::newRow("en_GB symbol and comma") << british << QStringLiteral("£12,50") << refused;
        QTest::newRow("en_GB negative comma") << british << QStringLiteral("-12,50") << refused;
        QTest::newRow("de_DE thousands")
            << german << QStringLiteral("1.250,00") << qint64(12500000);
        QTest::newRow("de_DE with symbol")
            << german << QStringLiteral("1.250,00 €") << qint64(12500000);
        // The point groups thousands in German, so this is twelve thousand five hundred and not
        // twelve and a half.
        QTest::newRow("de_DE whole groups")
            << german << QStringLiteral("12.500") << qint64(125000000);
        QTest::newRow("de_DE decimal point") << german << QStringLiteral("12.50") << refused;
        QTest::newRow("de_DE point and comma") << german << QStringLiteral("1.2,5") << refused;
        QTest::newRow("C thousands") << plain << QStringLiteral("1,250.00") << qint64(12500000);
        QTest::newRow("C decimal comma") << plain << QStringLiteral("12,50") << refused;
        QTest::newRow("fr_FR blank groups")
            << french << QStringLiteral("1 250,00") << qint64(12500000);
        // The blank is a group separator in French, so this must not be read as 1250.
        QTest::newRow("fr_FR short blank group") << french << QStringLiteral("12 50") << refused;
        // Typed with the plain apostrophe, where the Swiss row of readsTypedAmounts_data() has the
        // typographic one; both are read.
        QTest::newRow("de_CH apostrophe groups")
            << swiss << QStringLiteral("1'250.00") << qint64(12500000);
        QTest::newRow("de_CH short apostrophe group")
            << swiss << QStringLiteral("12'50") << refused;
        // Indian groups have three digits at the end and two before that, so 12,34,567 is 1234567.
        // In the next row the inner group has only one digit.
        QTest::newRow("en_IN lakh groups")
            << indian << QStringLiteral("12,34,567.00") << qint64(12345670000);
        QTest::newRow("en_IN short lakh group") << indian << QStringLiteral("1,2,345") << refused;
    }
    void groupSeparatorsStandBetweenWholeGroups() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(qint64, units);
        const std::optional<Money> m = parseMoney(text, locale);
        if (units < 0) {
            // On failure the message gives the units that were read by mistake; the 0 only keeps
            // the expression valid when m is empty.
            QVERIFY2(!m.has_value(), qPrintable(QString::number(m ? m->units() : 0)));
        } else {
            QVERIFY(m.has_value());
            QCOMPARE(m->units(), units);
        }
    }

    void sumOverflowIsAFailure() {
        const Money big = Money::fromUnits(std::numeric_limits<qint64>::max());
        // One unit more than the largest amount must throw and not wrap round to a negative one.
        // Any type derived from std::exception will do.
        QVERIFY_THROWS_EXCEPTION(std::exception, big + Money::fromUnits(1));
        QCOMPARE((Money::fromUnits(5) + Money::fromUnits(-7)).units(), qint64(-2));
    }
};

DRAWKEEP_TEST(MoneyTest)
#include "MoneyTest.moc"
