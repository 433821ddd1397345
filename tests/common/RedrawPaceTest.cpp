#include "common/RedrawPace.h"

#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>

class RedrawPaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // At most thirty redraws a second: the first at once, each later one a thirtieth of a
    // second after the one before, however often it is asked.
    void redrawsAtMostThirtyTimesASecond_data() {
        QTest::addColumn<QList<qint64>>("asked"); // nanoseconds
        QTest::addColumn<QList<bool>>("due");
        constexpr qint64 frame = 1'000'000'000 / 30;
        QTest::newRow("first at once") << QList<qint64>{5} << QList<bool>{true};
        QTest::newRow("just short of a frame")
            << QList<qint64>{0, frame - 1, frame} << QList<bool>{true, false, true};
        QTest::newRow("counted from the last redraw, not the last asking")
            << QList<qint64>{0, frame / 2, frame + 10, frame + frame / 2, 2 * frame + 9}
            << QList<bool>{true, false, true, false, false};
        QTest::newRow("a long pause")
            << QList<qint64>{0, 10 * frame, 10 * frame + 1} << QList<bool>{true, true, false};
    }
    void redrawsAtMostThirtyTimesASecond() {
        QFETCH(QList<qint64>, asked);
        QFETCH(QList<bool>, due);
        qint64 now = 0;
        RedrawPace pace([&now] { return now; });
        QList<bool> answered;
        for (const qint64 at : asked) {
            now = at;
            answered << pace.due();
        }
        QCOMPARE(answered, due);
    }

    // A second of steady asking gets about thirty redraws from the system's clock.
    void theSteadyClockPacesASecond() {
        RedrawPace pace;
        int redraws = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 200)
            redraws += pace.due() ? 1 : 0;
        QVERIFY2(redraws >= 2 && redraws <= 7, qPrintable(QString::number(redraws)));
    }
};

DRAWKEEP_TEST(RedrawPaceTest)
#include "RedrawPaceTest.moc"
