#include "app/Application.h"
#include "app/BannerBox.h"
#include "statistics/StatisticsWindow.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTest>

namespace {

QRect screenArea(const QWidget* window) {
    return window->screen()->availableGeometry();
}

StatisticsWindow* openStatistics(RunningApp& run) {
    run.main()->mnuStatistics->trigger();
    return run.main()->statisticsWindow();
}

} // namespace

// Every window shows the program's icon, and each opens where the user last left it, wholly on
// the screen.
class WindowPlacesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case starts with no window place kept.
    void init() {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Drawkeep"),
                  QStringLiteral("windows"))
            .clear();
    }
    void cleanup() { checkNothingLeftBehind(); }

    void everyWindowHasTheProgramsIcon() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        QVERIFY(openStatistics(run));
        const QImage icon = Application::programIcon().pixmap(32).toImage();
        QVERIFY(!icon.isNull());
        QList<QWidget*> windows{run.main(), run.main()->statisticsWindow(), run.app->splash()};
        BannerBox about(BannerBox::Kind::About);
        windows << &about;
        for (const QWidget* window : windows) {
            QVERIFY(window);
            QVERIFY2(window->windowIcon().pixmap(32).toImage() == icon,
                     qPrintable(window->objectName()));
        }
        QVERIFY(run.exit());
    }

    // The main window opens where it was closed; a place no screen shows is brought back onto
    // the screen.
    void theMainWindowOpensWhereItWasClosed_data() {
        QTest::addColumn<QPoint>("movedTo");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QPoint(31, 42) << true;
        QTest::newRow("off the screen") << QPoint(6000, 5000) << false;
        QTest::newRow("above and left") << QPoint(-4000, -3000) << false;
    }
    void theMainWindowOpensWhereItWasClosed() {
        QFETCH(QPoint, movedTo);
        QFETCH(bool, kept);
        DataFolder folder;
        {
            RunningApp run(folder.path());
            QVERIFY(run.start());
            run.main()->move(movedTo);
            QVERIFY(run.exit());
        }
        RunningApp again(folder.path());
        QVERIFY(again.start());
        const QRect frame = again.main()->frameGeometry();
        if (kept)
            QCOMPARE(frame.topLeft(), movedTo);
        QVERIFY2(screenArea(again.main()).contains(frame),
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        QVERIFY(again.exit());
    }

    // The Statistics window keeps its size and place while the program runs and from one run to
    // the next, and is never larger than the screen or partly off it.
    void theStatisticsWindowKeepsItsSizeAndPlace_data() {
        QTest::addColumn<QRect>("leftAt");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QRect(40, 30, 520, 380) << true;
        QTest::newRow("larger than the screen") << QRect(0, 0, 3000, 2400) << false;
        QTest::newRow("off the screen") << QRect(2500, 1800, 500, 400) << false;
    }
    void theStatisticsWindowKeepsItsSizeAndPlace() {
        QFETCH(QRect, leftAt);
        QFETCH(bool, kept);
        DataFolder folder;
        QRect inFirstRun;
        {
            RunningApp run(folder.path());
            QVERIFY(run.start());
            StatisticsWindow* window = openStatistics(run);
            QVERIFY(window);
            window->setGeometry(leftAt);
            window->close();
            QVERIFY(QTest::qWaitFor([&] { return !run.main()->statisticsWindow(); }));
            window = openStatistics(run);
            inFirstRun = window->geometry();
            if (kept)
                QCOMPARE(inFirstRun, leftAt);
            QVERIFY(screenArea(window).contains(window->frameGeometry()));
            QVERIFY(run.exit());
        }
        RunningApp again(folder.path());
        QVERIFY(again.start());
        StatisticsWindow* window = openStatistics(again);
        QCOMPARE(window->geometry(), inFirstRun);
        QVERIFY(screenArea(window).contains(window->frameGeometry()));
        QVERIFY(again.exit());
    }

    // Opened for the first time on a screen smaller than the window would be, it fits.
    void theStatisticsWindowFitsTheScreenAtFirst() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        StatisticsWindow* window = openStatistics(run);
        QVERIFY(window);
        QVERIFY(screenArea(window).contains(window->frameGeometry()));
        QVERIFY(run.exit());
    }

    // Every column's heading is as wide as the header needs for its caption and sort mark.
    void noHeadingIsClipped() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        StatisticsWindow* window = openStatistics(run);
        QVERIFY(window);
        for (QTableView* table : window->findChildren<QTableView*>()) {
            QHeaderView* header = table->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                // A stretched column is as wide as the window leaves it.
                if (header->sectionResizeMode(column) == QHeaderView::Stretch)
                    continue;
                const QString caption =
                    table->model()->headerData(column, Qt::Horizontal).toString();
                QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                         qPrintable(caption));
            }
        }
        QVERIFY(run.exit());
    }
};

DRAWKEEP_TEST(WindowPlacesTest)
#include "WindowPlacesTest.moc"
