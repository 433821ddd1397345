#include "support/Rendering.h"
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"
#include "syndicate/TicketPicture.h"
#include "widgets/LayoutFont.h"

#include <QScrollBar>
#include <QTest>

class TicketLookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // Wherever a click lands inside the box drawn round a number, it is a click on that number;
    // between the boxes it is no click at all. Offsets are in pixels from the number's label.
    void theWholeDrawnBoxTakesTheClick_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("fromLabelCorner");
        QTest::addColumn<bool>("chooses");
        QTest::newRow("top-left inside the box") << 1 << QPoint(-4, -1) << true;
        QTest::newRow("bottom-right inside the box") << 12 << QPoint(17 + 3, 17) << true;
        QTest::newRow("left edge, middle") << 33 << QPoint(-5, 8) << true;
        QTest::newRow("right edge, middle") << 49 << QPoint(21, 8) << true;
        QTest::newRow("on the label") << 27 << QPoint(8, 8) << true;
        QTest::newRow("between two boxes") << 1 << QPoint(17 + 7, 8) << false;
        QTest::newRow("between two rows") << 6 << QPoint(8, 17 + 4) << false;
    }
    void theWholeDrawnBoxTakesTheClick() {
        QFETCH(int, number);
        QFETCH(QPoint, fromLabelCorner);
        QFETCH(bool, chooses);
        SyndicateFixture tab;
        QVERIFY(tab.open());
        QWidget* page = tab.page();
        const QPoint spot = tab.ticket(number)->geometry().topLeft() + fromLabelCorner;
        QWidget* under = page->childAt(spot);
        QVERIFY(under);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(page, spot));
        QCOMPARE(tab.chosen(), chooses ? QList<int>{number} : QList<int>{});
        QCOMPARE(tab.page()->ChosenCount, qint16(chooses ? 1 : 0));
        // A press in one box and a release in another is no click.
        TicketPicture* picture = tab.page()->Image2;
        const QPoint inTwo =
            picture->mapFrom(page, tab.ticket(2)->geometry().topLeft()) + QPoint(-4, -1);
        const QPoint inThree =
            picture->mapFrom(page, tab.ticket(3)->geometry().topLeft()) + QPoint(-4, -1);
        QTest::mousePress(picture, Qt::LeftButton, {}, inTwo);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, inThree);
        QCOMPARE(tab.chosen(), chooses ? QList<int>{number} : QList<int>{});
    }

    // A chosen number is told by more than its colour: it is drawn filled, where a number not
    // chosen shows the ticket through (but for the rounded corners of the mark).
    void aChosenNumberIsMarkedBeyondItsColour() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        tab.click(12);
        const QImage shown = rendering::picture(tab.page());
        const QColor ticket(255, 252, 240);
        const QRect chosen = tab.ticket(12)->geometry();
        const QRect notChosen = tab.ticket(13)->geometry();
        QVERIFY(rendering::pixelsOf(shown, notChosen, ticket) >
                chosen.width() * chosen.height() / 2);
        QVERIFY(rendering::pixelsOf(shown, chosen, ticket) < chosen.width() * chosen.height() / 10);
        QCOMPARE(textColour(tab.ticket(12)), Chosen);
        tab.click(12);
        QVERIFY(rendering::pixelsOf(rendering::picture(tab.page()), chosen, ticket) >
                chosen.width() * chosen.height() / 2);
    }

    // The list scrolls sideways as far as its widest row, from the first listing on, and every
    // row is shown whole, not cut short.
    void everyRowOfTheListCanBeReadWhole() {
        SyndicateFixture tab;
        const QString thirty = QStringLiteral("Thirty Characters Long Name 30");
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Short"));
        tab.storeLine({7, 8, 9, 10, 11, 12}, thirty);
        tab.storeLine({13, 14, 15, 16, 17, 18}, QStringLiteral("Also short"));
        QVERIFY(tab.open());
        ListBox* list = tab.list();
        const QFontMetrics metrics(list->font());
        const int wanted = metrics.horizontalAdvance(list->rowText(1));
        QVERIFY(wanted > list->viewport()->width());
        QVERIFY(QTest::qWaitFor([&] { return list->horizontalScrollBar()->isVisible(); }, 1000));
        QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= wanted);
        QVERIFY(rowRect(list, 1).width() >= wanted);
        QCOMPARE(list->textElideMode(), Qt::ElideNone);

        // After the long line is deleted, the list is no wider than its rows.
        tab.loadRow(1);
        tab.dialogs().expect(ScriptedDialogs::Answer::Yes);
        tab.dialogs().expectOk();
        tab.press("cmdDeleteLine");
        QVERIFY(QTest::qWaitFor([&] { return !list->horizontalScrollBar()->isVisible(); }, 1000));
    }

    // The layout gives the tab's buttons Times New Roman 9.75; they keep it.
    void theButtonsKeepTheLayoutsFace() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        for (const char* name :
             {"cmdRandom", "cmdAddLine", "cmdCancelLine", "cmdModifyLine", "cmdDeleteLine"}) {
            QCOMPARE(tab.button(name)->font().family(), timesFont(9.75).family());
            QCOMPARE(tab.button(name)->font().pointSizeF(), 9.75);
        }
    }
};

DRAWKEEP_TEST(TicketLookTest)
#include "TicketLookTest.moc"
