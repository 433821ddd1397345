#include "ChartFixture.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "support/TestRegistry.h"

#include <QTest>

// The Syndicate chart: the lines are recounted every time it is asked for.
class SyndicateChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // One line 01 02 03 04 05 06: count 1 for 1 to 6, all six bars at full height, the others
    // flat, and the scale 1.
    void oneLine() {
        ChartFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6});
        QVERIFY(tab.open());
        tab.press("cmdSyndicateGraph");
        QCOMPARE(tab.axis(), QStringLiteral("1"));
        QCOMPARE(tab.graphName(), QStringLiteral("Syndicate"));
        const QList<float> tops = tab.tops();
        for (int i = 0; i < 49; ++i)
            QCOMPARE(tops.at(i), i < 6 ? 720.0f : 5280.0f);
        QStringList expected;
        for (int n = 1; n <= 49; ++n)
            expected << QStringLiteral("%1|%2").arg(n).arg(n <= 6 ? 1 : 0);
        QCOMPARE(tab.counts(QStringLiteral("SyndicateGraph")), expected);
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // Lines are added and changed without any count upkeep: each chart counts them afresh.
    void everyChartCountsTheLinesAfresh() {
        ChartFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6});
        tab.storeLine({4, 5, 6, 7, 8, 9});
        QVERIFY(tab.open());
        tab.press("cmdSyndicateGraph");
        const QString lines = QStringLiteral("Lines");
        QCOMPARE(tab.counts(QStringLiteral("SyndicateGraph")),
                 tab.trueCounts(lines, ChartFixture::sixBalls));
        QCOMPARE(tab.axis(), QStringLiteral("2"));

        tab.storeLine({6, 16, 26, 36, 46, 49});
        tab.folder.sql(QStringLiteral("UPDATE Lines SET Ball1 = 10 WHERE Ball1 = 1"));
        tab.press("cmdSyndicateGraph");
        const QStringList truth = tab.trueCounts(lines, ChartFixture::sixBalls);
        QCOMPARE(tab.counts(QStringLiteral("SyndicateGraph")), truth);
        QCOMPARE(tab.tops(), ChartFixture::topsFor(truth));
        QCOMPARE(tab.axis(), QStringLiteral("3"));
        QCOMPARE(tab.tops().at(0), 5280.0f);
        QCOMPARE(tab.tops().at(5), 720.0f);
    }

    // No lines: the count table is emptied, the bars of the last chart go, and the user is told.
    void noLinesShowsNoRecords() {
        ChartFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6});
        QVERIFY(tab.open());
        tab.press("cmdSyndicateGraph");
        QVERIFY(!tab.allFlat());
        tab.folder.sql(QStringLiteral("DELETE FROM Lines"));
        bool busyAtBox = true;
        tab.dialogs().onBox = [&](const ScriptedDialogs::Box&) {
            busyAtBox = tab.run.scripted.pointer.isBusy;
        };
        tab.dialogs().expectOk();
        tab.press("cmdSyndicateGraph");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{QStringLiteral("There are no records to display...")});
        QVERIFY(!busyAtBox);
        QCOMPARE(tab.graphName(), QStringLiteral("No Records..."));
        QVERIFY(tab.allFlat());
        QVERIFY(tab.counts(QStringLiteral("SyndicateGraph")).isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A failed recount leaves the count table as it was, and the chart is drawn from it.
    void failedRecountLeavesTheTableAndTheChartGoesOn() {
        ChartFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6});
        QVERIFY(tab.open());
        tab.press("cmdSyndicateGraph");
        tab.logWrites(QStringLiteral("SyndicateGraph"));
        const QStringList before = tab.counts(QStringLiteral("SyndicateGraph"));
        tab.storeLine({7, 8, 9, 10, 11, 12});
        tab.folder.sql(QStringLiteral("UPDATE Lines SET Ball6 = NULL WHERE Ball1 = 7"));
        tab.dialogs().expectOk();
        tab.press("cmdSyndicateGraph");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{errorReportText(failures::invalidNull(QStringLiteral("Ball6")))});
        QCOMPARE(tab.counts(QStringLiteral("SyndicateGraph")), before);
        QVERIFY(tab.writes().isEmpty());
        QCOMPARE(tab.tops(), ChartFixture::topsFor(tab.counts(QStringLiteral("SyndicateGraph"))));
        QCOMPARE(tab.graphName(), QStringLiteral("Syndicate"));
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }
};

DRAWKEEP_TEST(SyndicateChartTest)
#include "SyndicateChartTest.moc"
