/*
 * Tests the Draws and Bonus charts from the button press to the painted result. A test writes
 * draws into a folder of its own, opens the tab, presses a chart button and reads back the bars,
 * labels, dialogs, pointer and count table. Expected heights come from topsFor, mostly fed with
 * counts that trueCounts takes straight from Draws rather than from the count table under test.
 * Where writes are checked, logWrites comes after the test's own changes to that table and before
 * the press, so that the log holds the program's writes alone.
 */
#include "ChartFixture.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// What a user sees of the chart's label while it is painted.
class PaintedTexts : public QObject {
public:
    // The pointer is held by reference and the label by address, so both have to outlive this
    // object; the test declares it after the fixture for that reason.
    explicit PaintedTexts(QLabel* label, const RecordingPointer& pointer)
        : label_(label), pointer_(pointer) {
        label->installEventFilter(this);
    }
    QStringList texts; // each text the label was painted with, in order
    QList<bool> busy;  // whether the pointer was busy at that paint

protected:
    // An event filter runs before the label handles the event, so text() is what this paint is
    // about to show. Both lists grow together, which keeps one index valid for both, and returning
    // false lets the label go on to paint itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label_ && event->type() == QEvent::Paint) {
            texts << label_->text();
            busy << pointer_.isBusy;
        }
        return false;
    }

private:
    QLabel* label_;
    const RecordingPointer& pointer_;
};

} // namespace

// The Draws and Bonus charts: drawn from their counts, which are recounted from the draws only
// when they do not add up.
class DrawChartsTest : public QObject {
    Q_OBJECT
private:
    // The data rows stream their values in this order, so a test with further columns adds them
    // after this call and streams them last. QFETCH goes by name, so a test may leave out columns
    // it has no use for.
    static void addKinds() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("name");
    }
    static void addKindRows(const char* suffix = "") {
        QTest::newRow(qPrintable(QStringLiteral("Draws%1").arg(QLatin1String(suffix))))
            << "cmdDrawsGraph"
            << "DrawGraph" << ChartFixture::sixBalls << "Draws";
        QTest::newRow(qPrintable(QStringLiteral("Bonus%1").arg(QLatin1String(suffix))))
            << "cmdBonusGraph"
            << "BonusGraph"
            << "Bonus"
            << "Bonus";
    }

private Q_SLOTS:
    // Qt Test runs this after every data row, not just once for each test function.
    void cleanup() { checkNothingLeftBehind(); }

    // The largest count 20 reaches the top of the axis at Y 720, shared by 1 and 2; a count of
    // 10 reaches Y 3000; 49, never drawn, has no bar.
    void barsStandInProportionToTheLargestCount() {
        ChartFixture tab;
        // Numbers 3 and 4 take ten draws each, half of the largest count: 5280 - 10 / 20 * 4560 =
        // 3000.
        tab.storeTwentyDraws();
        tab.keepCounts();
        QVERIFY(tab.open());
        tab.press("cmdDrawsGraph");
        QCOMPARE(tab.axis(), QStringLiteral("20"));
        QCOMPARE(tab.graphName(), QStringLiteral("Draws"));
        const QList<float> tops = tab.tops();
        QCOMPARE(tops.at(0), 720.0f);
        QCOMPARE(tops.at(1), 720.0f);
        QCOMPARE(tops.at(2), 3000.0f);
        QCOMPARE(tops.at(3), 3000.0f);
        QCOMPARE(tops.at(48), 5280.0f);
        // Each bar is a vertical line, X1 equal to X2, with its foot at 5280. The bars stand 120
        // apart, so bar 48, for number 49, is at 960 + 5760 = 6720.
        for (int i = 0; i < 49; ++i) {
            QCOMPARE(tab.bar(i)->property("Y1").toFloat(), 5280.0f);
            QCOMPARE(tab.bar(i)->property("X1").toFloat(), 960.0f + 120 * i);
            QCOMPARE(tab.bar(i)->property("X2").toFloat(), 960.0f + 120 * i);
        }
    }

    // Kept counts are drawn as they stand; counts that do not add up to the draws are first
    // recounted: all 49 rows rewritten, in Number order, with the true counts.
    void chartOfKeptOrRecountedCounts_data() {
        addKinds();
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<bool>("recounted");
        // An empty spoil leaves the kept counts alone; the test skips the statement for it.
        const QString none;
        const QString zeros = QStringLiteral("UPDATE %1 SET Occurences = 0");
        // Twenty draws make a total of 120 main numbers or 20 bonus balls. This makes it 121 or
        // 21, the smallest excess there can be.
        const QString oneMore =
            QStringLiteral("UPDATE %1 SET Occurences = Occurences + 1 WHERE Number = 7");
        // Number 40 is the bonus five times and falls to 4, but it is never a main number here, so
        // in DrawGraph its count becomes -1. The totals are 19 and 119.
        const QString oneLess =
            QStringLiteral("UPDATE %1 SET Occurences = Occurences - 1 WHERE Number = 40");
        for (const auto& [suffix, spoil, recounted] :
             {std::tuple{" kept", none, false}, std::tuple{" all zero", zeros, true},
              std::tuple{" one too many", oneMore, true},
              std::tuple{" one too few", oneLess, true}}) {
            QTest::newRow(qPrintable(QStringLiteral("Draws%1").arg(QLatin1String(suffix))))
                << "cmdDrawsGraph"
                << "DrawGraph" << ChartFixture::sixBalls << "Draws" << spoil << recounted;
            QTest::newRow(qPrintable(QStringLiteral("Bonus%1").arg(QLatin1String(suffix))))
                << "cmdBonusGraph"
                << "BonusGraph"
                << "Bonus"
                << "Bonus" << spoil << recounted;
        }
    }
    void chartOfKeptOrRecountedCounts() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, fields);
        QFETCH(QString, name);
        QFETCH(QString, spoil);
        QFETCH(bool, recounted);
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        // The counts are spoiled before the triggers exist, or this update would show up in
        // writes() as if the program had made it.
        if (!spoil.isEmpty())
            tab.folder.sql(spoil.arg(table));
        tab.logWrites(table);
        // Taken after the spoiling, but rewritten() uses only the row numbers in it, to tell which
        // deletes a recount has to log and in what order.
        const QStringList before = tab.counts(table);
        const QStringList truth = tab.trueCounts(QStringLiteral("Draws"), fields);
        QVERIFY(tab.open());
        tab.press(qPrintable(button));

        // One expectation serves both cases: kept counts are already true, and a recount has to
        // make them so.
        QCOMPARE(tab.counts(table), truth);
        // A kept table has to show no write at all; even an update to the same value would have
        // fired a trigger.
        QCOMPARE(tab.writes(), recounted ? ChartFixture::rewritten(before) : QStringList());
        QCOMPARE(tab.tops(), ChartFixture::topsFor(truth));
        // Numbers 1 and 2 are in all twenty draws, while the bonus balls 40 to 43 share them, five
        // each.
        QCOMPARE(tab.axis(), name == u"Draws" ? QStringLiteral("20") : QStringLiteral("5"));
        QCOMPARE(tab.graphName(), name);
        QVERIFY(tab.dialogs().boxes.isEmpty());
        // The pointer's history is needed here, since by now it is no longer busy and its state
        // alone could not tell that it ever was.
        QVERIFY(tab.run.scripted.pointer.changes.contains(QStringLiteral("busy")));
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // Counts that add up are not checked any further: wrong ones are drawn as they stand.
    void countsThatAddUpAreNotRecounted_data() {
        addKinds();
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The twenty of number 1 go to 49, which was never drawn; for the bonus, the five of 40 go
        // to 1. Both totals stay as they were, 120 and 20.
        QTest::newRow("Draws") << "cmdDrawsGraph"
                               << "DrawGraph" << ChartFixture::sixBalls << "Draws" << 1 << 49;
        QTest::newRow("Bonus") << "cmdBonusGraph"
                               << "BonusGraph"
                               << "Bonus"
                               << "Bonus" << 40 << 1;
    }
    void countsThatAddUpAreNotRecounted() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(int, from);
        QFETCH(int, to);
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        // The count is added to its new number before the old one is cleared; the other way round
        // there would be nothing left to move. The first placeholder is the inner query's, so from
        // is bound before to.
        tab.folder.sql(QStringLiteral("UPDATE %1 SET Occurences = Occurences + (SELECT Occurences "
                                      "FROM %1 WHERE Number = ?) WHERE Number = ?")
                           .arg(table),
                       {from, to});
        tab.folder.sql(QStringLiteral("UPDATE %1 SET Occurences = 0 WHERE Number = ?").arg(table),
                       {from});
        tab.logWrites(table);
        const QStringList before = tab.counts(table);
        QVERIFY(tab.open());
        tab.press(qPrintable(button));
        QCOMPARE(tab.counts(table), before);
        QVERIFY(tab.writes().isEmpty());
        QCOMPARE(tab.tops(), ChartFixture::topsFor(tab.counts(table)));
        // Bars are indexed from 0, so a number's bar is one below it. The receiving number now
        // holds the largest count and reaches the top, and the emptied one lies flat, although the
        // draws say the opposite.
        QCOMPARE(tab.tops().at(to - 1), 720.0f);
        QCOMPARE(tab.tops().at(from - 1), 5280.0f);
    }

    // With no draws there is nothing to chart: the bars of the last chart go, its scale stays,
    // and the count table is not touched.
    void noDrawsShowsNoRecords_data() {
        addKinds();
        addKindRows();
    }
    void noDrawsShowsNoRecords() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        QVERIFY(tab.open());
        // A first chart is needed so that the second press has bars to take down and a scale to
        // leave in place.
        tab.press(qPrintable(button));
        QVERIFY(!tab.allFlat());
        const QString scale = tab.axis();
        tab.folder.sql(QStringLiteral("DELETE FROM Draws"));
        tab.logWrites(table);
        const QStringList before = tab.counts(table);
        // It starts as true, so that only a box opened while the pointer is not busy can make the
        // later check pass.
        bool busyAtBox = true;
        tab.dialogs().onBox = [&](const ScriptedDialogs::Box&) {
            busyAtBox = tab.run.scripted.pointer.isBusy;
        };
        tab.dialogs().expectOk();
        tab.press(qPrintable(button));
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{QStringLiteral("There are no records to display...")});
        QVERIFY(!tab.dialogs().boxes.at(0).isError);
        QVERIFY(!busyAtBox);
        QCOMPARE(tab.graphName(), QStringLiteral("No Records..."));
        QVERIFY(tab.allFlat());
        // The axis still reads 20 or 5, from the chart before.
        QCOMPARE(tab.axis(), scale);
        QCOMPARE(tab.counts(table), before);
        QVERIFY(tab.writes().isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A count table of fewer than 49 rows fails the check before anything is recounted.
    void shortCountTableFailsTheCheck_data() {
        addKinds();
        addKindRows();
    }
    void shortCountTableFailsTheCheck() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        QVERIFY(tab.open());
        tab.press(qPrintable(button));
        // This leaves 48 rows. Number 49 has a count of 0 in both tables, so its loss alone would
        // not change the total.
        tab.folder.sql(QStringLiteral("DELETE FROM %1 WHERE Number = 49").arg(table));
        // With all counts at zero the total is wrong as well, which would otherwise lead to a
        // recount. The empty log below shows that the missing row stops the work before that.
        tab.folder.sql(QStringLiteral("UPDATE %1 SET Occurences = 0").arg(table));
        tab.logWrites(table);
        const QStringList before = tab.counts(table);
        tab.dialogs().expectOk();
        tab.press(qPrintable(button));
        QCOMPARE(tab.dialogs().texts(), QStringList{errorReportText(failures::noCurrentRow())});
        QVERIFY(tab.dialogs().boxes.at(0).isError);
        // The failure ends the work before the chart gets its name, so the label keeps its interim
        // text. The flat bars show that the chart of the first press was cleared before the check.
        QCOMPARE(tab.graphName(), QStringLiteral("Compiling Data..."));
        QVERIFY(tab.allFlat());
        QCOMPARE(tab.counts(table), before);
        QVERIFY(tab.writes().isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A 50th row has no bar: its counts drawn as far as the 49th, then the error report. When
    // the counts do not add up the table is recounted to 49 rows first, and all is well.
    void longCountTable_data() {
        addKinds();
        QTest::addColumn<bool>("addsUp");
        QTest::newRow("Draws adding up")
            << "cmdDrawsGraph"
            << "DrawGraph" << ChartFixture::sixBalls << "Draws" << true;
        QTest::newRow("Bonus adding up") << "cmdBonusGraph"
                                         << "BonusGraph"
                                         << "Bonus"
                                         << "Bonus" << true;
        QTest::newRow("Draws not adding up")
            << "cmdDrawsGraph"
            << "DrawGraph" << ChartFixture::sixBalls << "Draws" << false;
        QTest::newRow("Bonus not adding up") << "cmdBonusGraph"
                                             << "BonusGraph"
                                             << "Bonus"
                                             << "Bonus" << false;
    }
    void longCountTable() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, fields);
        QFETCH(QString, name);
        QFETCH(bool, addsUp);
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        // A 50th row with 0 leaves the total right, so no recount takes it away; with 1 the total
        // is one too many, and the recount rewrites the table without it.
        tab.folder.sql(
            QStringLiteral("INSERT INTO %1 (Number, Occurences) VALUES (50, ?)").arg(table),
            {addsUp ? 0 : 1});
        const QStringList truth = tab.trueCounts(QStringLiteral("Draws"), fields);
        QVERIFY(tab.open());
        // An answer is set up only for the case that reports an error; the other one has to end
        // without a box.
        if (addsUp)
            tab.dialogs().expectOk();
        tab.press(qPrintable(button));
        // The heights are the same both ways: either the 49 bars are drawn before the 50th row
        // fails, or the table has 49 rows again by the time it is drawn.
        QCOMPARE(tab.tops(), ChartFixture::topsFor(truth));
        if (addsUp) {
            QCOMPARE(tab.dialogs().texts(),
                     QStringList{QStringLiteral(" 51 Internal error: %1 holds more than 49 rows: "
                                                "there is no bar for the 50th.")
                                     .arg(table)});
            QCOMPARE(tab.graphName(), QStringLiteral("Compiling Data..."));
            // The extra row is still there, since nothing was recounted.
            QCOMPARE(tab.counts(table).size(), 50);
        } else {
            QVERIFY(tab.dialogs().boxes.isEmpty());
            QCOMPARE(tab.graphName(), name);
            QCOMPARE(tab.counts(table), truth);
        }
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // The check adds up in 32 bits: beyond them it fails before anything is recounted.
    void sumBeyondThirtyTwoBitsOverflows_data() {
        addKinds();
        addKindRows();
    }
    void sumBeyondThirtyTwoBitsOverflows() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        ChartFixture tab;
        tab.storeTwentyDraws();
        // Each count fits a signed 32-bit integer, whose largest value is 2,147,483,647, but the
        // two together make 2,200,000,000. So it is the adding that fails, not the reading of a
        // row.
        tab.folder.sql(
            QStringLiteral("UPDATE %1 SET Occurences = 1100000000 WHERE Number IN (1, 2)")
                .arg(table));
        tab.logWrites(table);
        const QStringList before = tab.counts(table);
        QVERIFY(tab.open());
        tab.dialogs().expectOk();
        tab.press(qPrintable(button));
        QCOMPARE(tab.dialogs().texts(), QStringList{errorReportText(failures::overflow())});
        QCOMPARE(tab.graphName(), QStringLiteral("Compiling Data..."));
        // No bar is drawn from the oversized counts, since the check comes before the drawing.
        QVERIFY(tab.allFlat());
        QCOMPARE(tab.counts(table), before);
        QVERIFY(tab.writes().isEmpty());
    }

    // More draws than 16 bits hold six times over (5,461) are charted, from their kept counts
    // or recounted, and a number drawn more often than 16 bits count stands as tall as it is.
    void manyDrawsAreCharted_data() {
        addKinds();
        QTest::addColumn<int>("draws");
        QTest::addColumn<bool>("kept");
        // 5,462 draws hold 32,772 main numbers, just past the 16-bit limit of 32,767, which 5,461
        // draws with 32,766 still keep. With 40,000 draws the count of a single number passes it
        // too.
        for (const int draws : {5462, 6000, 40000}) {
            for (const bool kept : {true, false}) {
                const QString suffix =
                    QStringLiteral(" %1 %2").arg(draws).arg(kept ? "kept" : "recounted");
                QTest::newRow(qPrintable(QStringLiteral("Draws") + suffix))
                    << "cmdDrawsGraph"
                    << "DrawGraph" << ChartFixture::sixBalls << "Draws" << draws << kept;
                QTest::newRow(qPrintable(QStringLiteral("Bonus") + suffix))
                    << "cmdBonusGraph"
                    << "BonusGraph"
                    << "Bonus"
                    << "Bonus" << draws << kept;
            }
        }
    }
    void manyDrawsAreCharted() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, fields);
        QFETCH(QString, name);
        QFETCH(int, draws);
        QFETCH(bool, kept);
        ChartFixture tab;
        // One statement writes all the draws, numbered i from 1 to the bound count. Balls 1 and 2
        // are in every draw, and the other four come from ranges that do not overlap, so no draw
        // holds a number twice. The bonus is 44 in every seventh draw and 43 in the rest.
        tab.folder.sql(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus) "
                "SELECT '1999-06-05', 1, 2, 3 + i % 10, 20 + i % 7, 30 + i % 5, 40 + i % 3, "
                "43 + (i % 7 = 0) FROM n"),
            {draws});
        // Without this the count table stays as the new folder has it, which does not add up to
        // the draws, and the press has to recount.
        if (kept)
            tab.keepCounts();
        tab.logWrites(table);
        const QStringList before = tab.counts(table);
        const QStringList truth = tab.trueCounts(QStringLiteral("Draws"), fields);
        QVERIFY(tab.open());
        tab.press(qPrintable(button));
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QCOMPARE(tab.counts(table), truth);
        QCOMPARE(tab.writes(), kept ? QStringList() : ChartFixture::rewritten(before));
        // Number 1 is in every draw, so the Draws scale is the number of draws. The most frequent
        // bonus is 43, and the integer division counts the sevenths it misses: 5462 - 780 = 4682.
        QCOMPARE(tab.axis(),
                 name == u"Draws" ? QString::number(draws) : QString::number(draws - draws / 7));
        QCOMPARE(tab.tops(), ChartFixture::topsFor(truth));
        QCOMPARE(tab.graphName(), name);
    }

    // "Compiling Data..." is on screen, under the busy pointer, before the work starts, not
    // only set while the handler runs.
    void compilingIsPaintedBeforeTheWork_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("Draws") << "cmdDrawsGraph"
                               << "Draws";
        QTest::newRow("Bonus") << "cmdBonusGraph"
                               << "Bonus";
        QTest::newRow("Syndicate") << "cmdSyndicateGraph"
                                   << "Syndicate";
    }
    void compilingIsPaintedBeforeTheWork() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        ChartFixture tab;
        tab.storeTwentyDraws();
        // The Syndicate chart counts the numbers in lines, so it needs a line to show.
        tab.storeLine({1, 2, 3, 4, 5, 6});
        QVERIFY(tab.open());
        // The filter has to be in place before the press, as the interim text is painted while the
        // press is still being handled.
        PaintedTexts painted(tab.find<QLabel>(QStringLiteral("lblGraphName")),
                             tab.run.scripted.pointer);
        tab.press(qPrintable(button));
        QCOMPARE(tab.graphName(), name);
        const qsizetype compiling = painted.texts.indexOf(QStringLiteral("Compiling Data..."));
        // The index is checked before at() uses it, and it also proves that texts is not empty
        // when last() is called below.
        QVERIFY(compiling >= 0);
        QVERIFY(painted.busy.at(compiling));
        // Setting the final name only schedules a paint, so the event loop has to run before the
        // filter can see it.
        QVERIFY(QTest::qWaitFor([&] { return painted.texts.last() == name; }, 2000));
        QVERIFY(painted.texts.indexOf(name) > compiling);
    }

    // The recount's own failure is reported by it; the chart goes on with the count table,
    // which the failed recount left as it was.
    void failedRecountLeavesTheTableAndTheChartGoesOn() {
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        // A NULL ball makes the recount fail part of the way, at a draw it has to read.
        tab.folder.sql(QStringLiteral("UPDATE Draws SET Ball3 = NULL WHERE OrderKey = 5"));
        // Number 3 loses its ten, so the total is 110 instead of 120 and the press has to try a
        // recount.
        tab.folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 0 WHERE Number = 3"));
        tab.logWrites(QStringLiteral("DrawGraph"));
        const QStringList before = tab.counts(QStringLiteral("DrawGraph"));
        QVERIFY(tab.open());
        tab.dialogs().expectOk();
        tab.press("cmdDrawsGraph");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{errorReportText(failures::invalidNull(QStringLiteral("Ball3")))});
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), before);
        // The triggers write to the log within the same transaction as the change, so a recount
        // rolled back leaves no entries either.
        QVERIFY(tab.writes().isEmpty());
        // The heights follow the table as it stands, with number 3 flat, and not the draws.
        QCOMPARE(tab.tops(), ChartFixture::topsFor(tab.counts(QStringLiteral("DrawGraph"))));
        // Unlike a failed check, which leaves the interim text, this failure lets the chart finish
        // and take its name.
        QCOMPARE(tab.graphName(), QStringLiteral("Draws"));
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // Entering the tab again puts away the last chart.
    void enteringTheTabClearsTheChart() {
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        QVERIFY(tab.open());
        tab.press("cmdDrawsGraph");
        QVERIFY(!tab.allFlat());
        tab.reopen();
        QVERIFY(tab.allFlat());
        // Here the scale goes as well, while a press that finds no draws leaves it standing.
        QCOMPARE(tab.axis(), QString());
        QCOMPARE(tab.graphName(), QString());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the output of moc is included below it,
// where the full class is known.
DRAWKEEP_TEST(DrawChartsTest)
#include "DrawChartsTest.moc"
