/*
 * Checks which draw dates candidateDrawDates offers, given the last draw's day number, today's and
 * the chosen draw days. The rows pin down a window of 28 days: it starts after the last draw if
 * that lies at most 28 days back, otherwise after the day 14 days before today. The window's final
 * day comes back as lastDrawDate, whether or not a draw falls on it. A second test compares real
 * dates instead of texts, since the texts carry only two digits of the year.
 */
#include "draws/logic/CandidateDates.h"

#include "common/Dates.h"
#include "support/TestRegistry.h"

#include <QTest>

// Lets DrawDays be stored in a test column. The macro has to stand outside any namespace and
// before the column is first used.
Q_DECLARE_METATYPE(DrawDays)

namespace {

// Fixed instead of read from the clock, so that the expected dates in the rows stay true.
const QDate today(1999, 6, 7); // a Monday

QStringList texts(const QList<QDate>& dates) {
    QStringList all;
    for (const QDate& date : dates)
        all << chooserDateText(date);
    return all;
}

} // namespace

class CandidateDatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offersTheDrawDaysAfterTheLastDraw_data() {
        QTest::addColumn<QDate>("lastDraw"); // invalid: none recorded
        QTest::addColumn<DrawDays>("drawDays");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QDate>("cursor");
        // No last draw counts as one too far back: the window runs from 24 May, 14 days before
        // today, to 21 June.
        QTest::newRow("none recorded, both draws")
            << QDate() << DrawDays::Both
            << QStringList{"26 May 99", "29 May 99", "02 Jun 99", "05 Jun 99",
                           "09 Jun 99", "12 Jun 99", "16 Jun 99", "19 Jun 99"}
            << QDate(1999, 6, 21);
        QTest::newRow("last Saturday, Saturday draw only")
            << QDate(1999, 6, 5) << DrawDays::SaturdayOnly
            << QStringList{"12 Jun 99", "19 Jun 99", "26 Jun 99", "03 Jul 99"} << QDate(1999, 7, 3);
        QTest::newRow("last Saturday, both draws")
            << QDate(1999, 6, 5) << DrawDays::Both
            << QStringList{"09 Jun 99", "12 Jun 99", "16 Jun 99", "19 Jun 99",
                           "23 Jun 99", "26 Jun 99", "30 Jun 99", "03 Jul 99"}
            << QDate(1999, 7, 3);
        // The limit itself still counts from the last draw: 10 May + 28 days = 7 June.
        QTest::newRow("exactly 28 days back, Wednesday draw only")
            << QDate(1999, 5, 10) << DrawDays::WednesdayOnly
            << QStringList{"12 May 99", "19 May 99", "26 May 99", "02 Jun 99"} << QDate(1999, 6, 7);
        // One day past the limit, the window starts from 24 May instead, so 12 and 19 May are no
        // longer offered.
        QTest::newRow("29 days back, Wednesday draw only")
            << QDate(1999, 5, 9) << DrawDays::WednesdayOnly
            << QStringList{"26 May 99", "02 Jun 99", "09 Jun 99", "16 Jun 99"}
            << QDate(1999, 6, 21);
        QTest::newRow("a year back, Saturday draw only")
            << QDate(1998, 6, 6) << DrawDays::SaturdayOnly
            << QStringList{"29 May 99", "05 Jun 99", "12 Jun 99", "19 Jun 99"}
            << QDate(1999, 6, 21);
        QTest::newRow("last draw today, Wednesday draw only")
            << today << DrawDays::WednesdayOnly
            << QStringList{"09 Jun 99", "16 Jun 99", "23 Jun 99", "30 Jun 99"} << QDate(1999, 7, 5);
        // The window still moves on, 5 June + 28 days = 3 July, although it offers nothing.
        QTest::newRow("no draw day chosen")
            << QDate(1999, 6, 5) << DrawDays::None << QStringList{} << QDate(1999, 7, 3);
    }
    void offersTheDrawDaysAfterTheLastDraw() {
        QFETCH(QDate, lastDraw);
        QFETCH(DrawDays, drawDays);
        QFETCH(QStringList, offered);
        QFETCH(QDate, cursor);
        const qint32 todayNumber = dayNumber(today);
        // 300 days is well past the 28-day limit, so this stands for a history without draws.
        const qint32 last = lastDraw.isValid() ? dayNumber(lastDraw) : todayNumber - 300;
        const DrawDateOffer offer = candidateDrawDates(last, todayNumber, drawDays);
        QCOMPARE(texts(offer.dates), offered);
        QCOMPARE(dateOfDayNumber(offer.lastDrawDate), cursor);
        for (const QDate& date : offer.dates)
            QVERIFY2(!lastDraw.isValid() || date > lastDraw, qPrintable(chooserDateText(date)));
    }

    // The dates are days, not texts: across a century they are the days of the calendar.
    void datesAreTheCalendarsDaysInAnyCentury_data() {
        QTest::addColumn<QDate>("lastDraw");
        QTest::addColumn<QDate>("firstOffered");
        QTest::newRow("1930") << QDate(1930, 6, 7) << QDate(1930, 6, 11);
        QTest::newRow("end of 1999") << QDate(1999, 12, 29) << QDate(2000, 1, 1);
        QTest::newRow("2075") << QDate(2075, 6, 1) << QDate(2075, 6, 5);
    }
    void datesAreTheCalendarsDaysInAnyCentury() {
        QFETCH(QDate, lastDraw);
        QFETCH(QDate, firstOffered);
        const DrawDateOffer offer =
            candidateDrawDates(dayNumber(lastDraw), dayNumber(lastDraw) + 1, DrawDays::Both);
        // 28 days are four whole weeks, each with one Wednesday and one Saturday.
        QCOMPARE(offer.dates.size(), 8);
        QCOMPARE(offer.dates.first(), firstOffered);
        for (const QDate& date : offer.dates)
            QVERIFY(date.dayOfWeek() == Qt::Wednesday || date.dayOfWeek() == Qt::Saturday);
    }
};

DRAWKEEP_TEST(CandidateDatesTest)
#include "CandidateDatesTest.moc"
