#include "ChartFixture.h"
#include "analysis/BarTip.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// The middle of bar i's column, in the chart's pixels: the chart starts at X 600 and Y 480.
QPoint onBar(int i, int y = 2000) {
    return {(960 + 120 * i - 600) / 15, (y - 480) / 15};
}

// The pointer resting on point of the chart, as the platform tells it.
void restOn(BarChart* chart, QPoint point) {
    QTest::mouseMove(chart, point);
    QHelpEvent help(QEvent::ToolTip, point, chart->mapToGlobal(point));
    QApplication::sendEvent(chart, &help);
}

void waitForNoTip() {
    QToolTip::hideText();
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

} // namespace

// What the pointer shows on the chart: a bar's count in a tip, the bar outlined meanwhile.
class ChartPointerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        waitForNoTip();
        checkNothingLeftBehind();
    }

    void tipText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("drawn often") << "Draws" << 7 << qint64(12) << "07: drawn 12 times";
        QTest::newRow("drawn once") << "Draws" << 49 << qint64(1) << "49: drawn once";
        QTest::newRow("never drawn") << "Draws" << 23 << qint64(0) << "23: never drawn";
        QTest::newRow("bonus often") << "Bonus" << 10 << qint64(3) << "10: the bonus ball 3 times";
        QTest::newRow("bonus once") << "Bonus" << 1 << qint64(1) << "01: the bonus ball once";
        QTest::newRow("never the bonus")
            << "Bonus" << 40 << qint64(0) << "40: never the bonus ball";
        QTest::newRow("in lines") << "Syndicate" << 7 << qint64(3) << "07: in 3 lines";
        QTest::newRow("in one line") << "Syndicate" << 6 << qint64(1) << "06: in 1 line";
        QTest::newRow("in no line") << "Syndicate" << 45 << qint64(0) << "45: in no line";
        QTest::newRow("a count below 0") << "Draws" << 9 << qint64(-1) << "09: drawn -1 times";
    }
    void tipText() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(barTipText(kind, number, count), text);
    }

    // Resting on a bar shows its number and count, with the bar outlined; moving to another
    // column takes both away. The column is the bar's whatever its height.
    void restingOnABarShowsItsCount() {
        ChartFixture tab;
        tab.storeTwentyDraws();
        tab.keepCounts();
        QVERIFY(tab.open());
        tab.press("cmdDrawsGraph");
        BarChart* chart = tab.chart();
        for (int i = 0; i < 49; ++i) {
            QCOMPARE(chart->barAt(onBar(i)), i);
            QCOMPARE(chart->barAt(onBar(i) + QPoint(3, 0)), i);
            QCOMPARE(chart->barAt(onBar(i) - QPoint(4, 0)), i);
        }
        QCOMPARE(chart->barAt(onBar(0) - QPoint(5, 0)), -1);
        QCOMPARE(chart->barAt(onBar(48) + QPoint(4, 0)), -1);
        const QImage plain = chart->grab().toImage();

        restOn(chart, onBar(2, 5000));
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
        QCOMPARE(QToolTip::text(), QStringLiteral("03: drawn 10 times"));
        QCOMPARE(chart->outlinedBar(), 2);
        QCOMPARE(chart->tipText(2), QToolTip::text());
        QVERIFY(chart->grab().toImage() != plain);

        QTest::mouseMove(chart, onBar(3));
        QCOMPARE(chart->outlinedBar(), -1);
        QCOMPARE(chart->grab().toImage(), plain);
        QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));

        restOn(chart, onBar(48));
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
        QCOMPARE(QToolTip::text(), QStringLiteral("49: never drawn"));
        QCOMPARE(chart->outlinedBar(), 48);
        tab.reopen();
        QCOMPARE(chart->outlinedBar(), -1);
    }

    // Bars without a count to tell show nothing: none drawn yet, or the axis beside them.
    void noTipWithoutACount() {
        ChartFixture tab;
        tab.storeTwentyDraws();
        QVERIFY(tab.open());
        BarChart* chart = tab.chart();
        restOn(chart, onBar(0));
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(chart->outlinedBar(), -1);
        QCOMPARE(chart->tipText(0), QString());

        tab.press("cmdDrawsGraph");
        restOn(chart, onBar(0) - QPoint(10, 0));
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(chart->outlinedBar(), -1);
    }

    // The chart's lines lie on the page's background, so moving over them takes a hint away.
    void theChartHidesAButtonHint() {
        ChartFixture tab;
        QVERIFY(tab.open());
        tab.run.app->context().ShowHints = true;
        QPushButton* button = tab.button("cmdSyndicateGraph");
        QTest::mouseMove(button, button->rect().center() - QPoint(1, 0));
        QTest::mouseMove(button, button->rect().center());
        QLabel* hint = tab.find<QLabel>(QStringLiteral("Tip"));
        QVERIFY(hint->isVisible());
        QTest::mouseMove(tab.chart(), onBar(20));
        QVERIFY(!hint->isVisible());
    }
};

DRAWKEEP_TEST(ChartPointerTest)
#include "ChartPointerTest.moc"
