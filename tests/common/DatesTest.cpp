/*
 * Checks how dates turn into weekdays, day numbers and texts and back, and how a number is taken
 * from the start of a text. parseDateText() gets a locale and a reference year with each text and
 * answers an invalid date where it can read none. numericValue() and wholeValue() have no such
 * answer: text without a number gives 0.
 */
#include "common/Dates.h"

#include "common/NumericValue.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <limits>

class DatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weekdaysRunFromSunday() {
        QCOMPARE(weekday(QDate(1999, 6, 6)), 1);  // Sunday
        QCOMPARE(weekday(QDate(1999, 6, 9)), 4);  // Wednesday
        QCOMPARE(weekday(QDate(1999, 6, 12)), 7); // Saturday
        // Day 0 is 30 December 1899, and 7 June 1999 comes 36318 days later.
        QCOMPARE(dayNumber(QDate(1899, 12, 30)), 0);
        QCOMPARE(dayNumber(QDate(1999, 6, 7)), 36318);
        QCOMPARE(dateOfDayNumber(36318), QDate(1999, 6, 7));
    }

    void readsTheSystemsDateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("referenceYear");
        QTest::addColumn<QDate>("date");
        QTest::newRow("chooser") << "05 Jun 99" << 1999 << QDate(1999, 6, 5);
        // The reference year settles the century of a two-digit year: 99 read in 2026 is 1999, not
        // 2099, while 27 below is 2027.
        QTest::newRow("chooser, later today") << "05 Jun 99" << 2026 << QDate(1999, 6, 5);
        QTest::newRow("list") << "12-12-26" << 2026 << QDate(2026, 12, 12);
        QTest::newRow("next year") << "02 Jan 27" << 2026 << QDate(2027, 1, 2);
        // 2000 was a leap year and 1900 was not, so the wrong century would give no date here.
        QTest::newRow("leap day 2000") << "29 Feb 00" << 1999 << QDate(2000, 2, 29);
        QTest::newRow("four digits") << "05/06/1999" << 2026 << QDate(1999, 6, 5);
        QTest::newRow("iso") << "1999-06-05" << 2026 << QDate(1999, 6, 5);
        // A day the month does not have is refused, not carried over into March.
        QTest::newRow("no such day") << "31 Feb 99" << 1999 << QDate();
        QTest::newRow("words") << "next Saturday" << 1999 << QDate();
    }
    void readsTheSystemsDateTexts() {
        QFETCH(QString, text);
        QFETCH(int, referenceYear);
        QFETCH(QDate, date);
        QCOMPARE(
            parseDateText(text, QLocale(QLocale::English, QLocale::UnitedKingdom), referenceYear),
            date);
    }

    // The locale's short form reads signed years too; no date the file keeps has one.
    void refusesYearsTheFileCannotHold() {
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        QCOMPARE(parseDateText(QStringLiteral("1999/07/05"), japanese, 2026), QDate(1999, 7, 5));
        QCOMPARE(parseDateText(QStringLiteral("-1999/07/05"), japanese, 2026), QDate());
    }

    void chooserTextReadsBackUnderAnotherLanguage() {
        const QLocale german(QLocale::German, QLocale::Germany);
        // Day and month differ and are both below 13, so reading them in the wrong order would
        // give 3 April and fail.
        const QDate day(2026, 3, 4);
        QCOMPARE(parseDateText(chooserDateText(day, german), german, 2026), day);
    }

    void numericValueReadsTheLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("two digits") << "07" << 7.0;
        QTest::newRow("leading blanks") << "  12ab" << 12.0;
        QTest::newRow("decimal") << "3.5x" << 3.5;
        QTest::newRow("none") << "Bo:" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void numericValueReadsTheLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numericValue(text), value);
    }

    void wholeValueRoundsDown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("ball") << "07" << qint64(7);
        QTest::newRow("decimal") << "3.9" << qint64(3);
        // Down means towards minus infinity: -3.2 gives -4, where a cast would give -3.
        QTest::newRow("negative decimal") << "-3.2" << qint64(-4);
        QTest::newRow("none") << "Bo:" << qint64(0);
        QTest::newRow("digits beyond the range")
            << QString(30, u'9') << std::numeric_limits<qint64>::max();
        // A double ends near 1.8e308, so it can hold 30 nines but not 400; both must still stop at
        // the largest qint64.
        QTest::newRow("digits beyond a double")
            << QString(400, u'9') << std::numeric_limits<qint64>::max();
        QTest::newRow("negative digits beyond the range")
            << u'-' + QString(30, u'9') << std::numeric_limits<qint64>::min();
    }
    void wholeValueRoundsDown() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(wholeValue(text), value);
    }
};

DRAWKEEP_TEST(DatesTest)
#include "DatesTest.moc"
