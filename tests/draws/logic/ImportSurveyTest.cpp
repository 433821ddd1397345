/*
 * Checks how surveyImport sorts an import file's draws against the recorded ones and which draw
 * days it reports as missing. Each case passes a fixed date as today, so results do not depend on
 * the clock. The helpers build draws and turn the returned lists into ISO texts for comparison.
 * The recorded draws are shared and constant, so a case that needs others copies them or passes
 * its own.
 */
#include "draws/logic/ImportSurvey.h"

#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The first six balls are the main numbers and the seventh is the bonus.
ImportedDraw draw(QDate date, std::array<quint8, 7> balls) {
    ImportedDraw d;
    d.day = dayNumber(date);
    d.balls = balls;
    return d;
}

QStringList datesOf(const std::vector<ImportedDraw>& draws) {
    QStringList dates;
    for (const ImportedDraw& d : draws)
        dates << d.date().toString(Qt::ISODate);
    return dates;
}

// The last part counts draw days, not calendar days: Saturday 30 May to Wednesday 3 June gives 2.
QStringList shown(const std::vector<DateRange>& ranges) {
    QStringList texts;
    for (const DateRange& range : ranges)
        texts << range.first.toString(Qt::ISODate) + u'/' + range.last.toString(Qt::ISODate) +
                     u'/' + QString::number(range.days);
    return texts;
}

// Three Saturdays running, which leaves the Wednesdays 10 and 17 June open as gaps. The conflict
// check refers to the last row by its index.
const std::vector<DrawnRow> recorded{
    {QDate(2020, 6, 6), {7, 8, 9, 10, 11, 12}, 13},
    // Stored out of order by another program: still the same draw as the file's.
    {QDate(2020, 6, 13), {22, 1, 2, 3, 20, 21}, 23},
    {QDate(2020, 6, 20), {30, 31, 32, 33, 34, 35}, 36},
};

} // namespace

class ImportSurveyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A file with earlier, later, recorded, conflicting and future draws, and draw days that
    // neither it nor the data file has.
    void theFourListsAndTheGaps() {
        const std::vector<ImportedDraw> file{
            draw(QDate(2020, 5, 23), {1, 2, 3, 4, 5, 6, 7}),
            draw(QDate(2020, 5, 27), {2, 3, 4, 5, 6, 7, 8}),
            draw(QDate(2020, 6, 13), {1, 2, 3, 20, 21, 22, 23}),
            draw(QDate(2020, 6, 20), {30, 31, 32, 33, 34, 35, 37}),
            draw(QDate(2020, 6, 24), {3, 4, 5, 6, 7, 8, 9}),
            draw(QDate(2020, 7, 1), {4, 5, 6, 7, 8, 9, 10}),
        };
        const ImportSurvey survey =
            surveyImport(file, recorded, QDate(2020, 6, 30), DrawDays::Both);
        QCOMPARE(datesOf(survey.earlier), (QStringList{"2020-05-23", "2020-05-27"}));
        QCOMPARE(datesOf(survey.later), QStringList{"2020-06-24"});
        QCOMPARE(datesOf(survey.same), QStringList{"2020-06-13"});
        QCOMPARE(survey.conflicts.size(), size_t(1));
        // The size check above returns from the test when it fails, so this index is never reached
        // on an empty list. The 20 June draws differ only in the bonus, 37 against 36, and that
        // alone makes a conflict.
        QCOMPARE(survey.conflicts[0].file.date(), QDate(2020, 6, 20));
        QCOMPARE(survey.conflicts[0].recorded, recorded[2]);
        QCOMPARE(datesOf(survey.future), QStringList{"2020-07-01"});
        QCOMPARE(datesOf(survey.taken()), (QStringList{"2020-05-23", "2020-05-27", "2020-06-24"}));
        // 27 June is no gap, although it is a Saturday before today: the last draw that counts is
        // 24 June, and the file's future draw on 1 July does not extend the range.
        QCOMPARE(shown(survey.gaps),
                 (QStringList{"2020-05-30/2020-06-03/2", "2020-06-10/2020-06-10/1",
                              "2020-06-17/2020-06-17/1"}));
    }

    // Gaps follow the chosen draw days and stop at today.
    void gapsFollowTheDrawDays_data() {
        QTest::addColumn<int>("drawDays");
        QTest::addColumn<QStringList>("gaps");
        QTest::newRow("Saturdays")
            << int(DrawDays::SaturdayOnly) << QStringList{"2020-06-27/2020-06-27/1"};
        // The Saturday draws of 13 and 20 June do not split this run, because only Wednesdays
        // count: 10, 17 and 24 June make 3.
        QTest::newRow("Wednesdays")
            << int(DrawDays::WednesdayOnly) << QStringList{"2020-06-10/2020-06-24/3"};
        QTest::newRow("both") << int(DrawDays::Both)
                              << QStringList{"2020-06-10/2020-06-10/1", "2020-06-17/2020-06-17/1",
                                             "2020-06-24/2020-06-27/2"};
        QTest::newRow("none") << int(DrawDays::None) << QStringList{};
    }
    void gapsFollowTheDrawDays() {
        QFETCH(int, drawDays);
        QFETCH(QStringList, gaps);
        // A draw recorded on the 4th of July, wrongly after today, stretches no gap past today.
        std::vector<DrawnRow> withFuture = recorded;
        withFuture.push_back({QDate(2020, 7, 4), {1, 2, 3, 4, 5, 6}, 7});
        const ImportSurvey survey =
            surveyImport({draw(QDate(2020, 6, 3), {1, 2, 3, 4, 5, 6, 7})}, withFuture,
                         QDate(2020, 6, 29), DrawDays(drawDays));
        QCOMPARE(shown(survey.gaps), gaps);
    }

    // With no draws recorded, every draw of the file up to today is new and later.
    void anEmptyDataFileTakesTheWholeFile() {
        const ImportSurvey survey = surveyImport({draw(QDate(2020, 6, 3), {1, 2, 3, 4, 5, 6, 7}),
                                                  draw(QDate(2020, 6, 10), {1, 2, 3, 4, 5, 6, 8})},
                                                 {}, QDate(2020, 6, 30), DrawDays::Both);
        QVERIFY(survey.earlier.empty());
        QCOMPARE(datesOf(survey.later), (QStringList{"2020-06-03", "2020-06-10"}));
        // Gaps lie between draws, so nothing after 10 June is reported even though today is 30
        // June.
        QCOMPARE(shown(survey.gaps), QStringList{"2020-06-06/2020-06-06/1"});
    }
};

DRAWKEEP_TEST(ImportSurveyTest)
#include "ImportSurveyTest.moc"
