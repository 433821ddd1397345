#include "common/Money.h"

#include "support/TestRegistry.h"

#include <QTest>
#include <limits>

namespace {

const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);
const QLocale swiss(QLocale::German, QLocale::Switzerland);
const QLocale japanese(QLocale::Japanese, QLocale::Japan);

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
        QTest::newRow("half up") << british << qint64(125) << QStringLiteral("£0.01");
        QTest::newRow("negative") << british << qint64(-125000) << QStringLiteral("(£12.50)");
        QTest::newRow("euro") << german << qint64(12345000) << QStringLiteral("1.234,50\u00A0€");
        QTest::newRow("yen, no decimals")
            << japanese << qint64(12345000) << QStringLiteral("￥1,235");
        QTest::newRow("largest") << british << std::numeric_limits<qint64>::max()
                                 << QStringLiteral("£922,337,203,685,477.58");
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
        for (const QLocale& locale : {british, german, french, swiss, japanese}) {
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
        QCOMPARE(formatCurrency(*back, locale), shown);
    }

    void readsTypedAmounts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << british << QStringLiteral("12.5") << qint64(125000);
        QTest::newRow("whole") << british << QStringLiteral(" 1000 ") << qint64(10000000);
        QTest::newRow("grouped") << british << QStringLiteral("£1,234.5") << qint64(12345000);
        QTest::newRow("parentheses") << british << QStringLiteral("(£3.00)") << qint64(-30000);
        QTest::newRow("five decimals round") << british << QStringLiteral("0.00005") << qint64(1);
        QTest::newRow("comma decimal") << german << QStringLiteral("12,5") << qint64(125000);
        QTest::newRow("blank groups") << french << QStringLiteral("1 234,50 €") << qint64(12345000);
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
        QTest::newRow("symbol only") << british << QStringLiteral("£");
        QTest::newRow("two points") << british << QStringLiteral("1.2.3");
        QTest::newRow("two commas as decimals") << german << QStringLiteral("1,2,3");
        QTest::newRow("beyond range") << british << QStringLiteral("922337203685478");
        QTest::newRow("far beyond") << british << QStringLiteral("99999999999999999999999");
    }
    void refusesWhatIsNotMoney() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QVERIFY(!parseMoney(text, locale).has_value());
    }

    void sumOverflowIsAFailure() {
        const Money big = Money::fromUnits(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(std::exception, big + Money::fromUnits(1));
        QCOMPARE((Money::fromUnits(5) + Money::fromUnits(-7)).units(), qint64(-2));
    }
};

DRAWKEEP_TEST(MoneyTest)
#include "MoneyTest.moc"
