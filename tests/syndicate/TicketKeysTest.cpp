#include "app/TabControl.h"
#include "support/Rendering.h"
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"
#include "widgets/KeyboardBoard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

using Answer = ScriptedDialogs::Answer;

// A key pressed as on a keyboard: it goes to whatever has the focus.
void key(Qt::Key which, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, which, modifiers);
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The names of the controls that Tab visits from the tab strip until it comes back to it.
QStringList tabStops(const SyndicateFixture& tab) {
    QTabBar* strip = tab.run.main()->SSTab1->tabBar();
    strip->setFocus();
    QStringList stops;
    for (int i = 0; i < 20; ++i) {
        key(Qt::Key_Tab);
        if (QApplication::focusWidget() == strip)
            break;
        stops << focusName();
    }
    return stops;
}

} // namespace

class TicketKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // From the Main tab to a stored line without touching the mouse.
    void aLineIsEnteredAndAddedWithTheKeyboardAlone() {
        SyndicateFixture tab;
        QVERIFY(tab.run.start());
        key(Qt::Key_O, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 1000));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        QCOMPARE(tab.run.main()->SSTab1->currentIndex(), 2);

        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ticketKeys"));
        key(Qt::Key_Space); // 01
        key(Qt::Key_Right);
        key(Qt::Key_Space); // 02
        key(Qt::Key_Down);
        key(Qt::Key_Space); // 07
        key(Qt::Key_Right);
        key(Qt::Key_Space); // 08
        key(Qt::Key_Down);
        key(Qt::Key_Space); // 13
        key(Qt::Key_End);
        key(Qt::Key_Space); // 49
        QCOMPARE(tab.chosen(), (QList<int>{1, 2, 7, 8, 13, 49}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));

        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("cmdRandom"));
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keys"));
        tab.dialogs().expectOk();
        key(Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Line Saved...")});
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Keys|1|2|7|8|13|49")});
        QVERIFY(tab.isFresh());
    }

    // The mark moves to the neighbour where the arrow points, by the ticket's rows of five and
    // its last row of four; at an edge it stays.
    void arrowsMoveTheMarkAcrossTheTicket_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("right at a row's end") << 5 << int(Qt::Key_Right) << 6;
        QTest::newRow("left at a row's start") << 6 << int(Qt::Key_Left) << 5;
        QTest::newRow("left at the first") << 1 << int(Qt::Key_Left) << 1;
        QTest::newRow("right at the last") << 49 << int(Qt::Key_Right) << 49;
        QTest::newRow("down") << 3 << int(Qt::Key_Down) << 8;
        QTest::newRow("down over the wider gap") << 8 << int(Qt::Key_Down) << 13;
        QTest::newRow("up") << 13 << int(Qt::Key_Up) << 8;
        QTest::newRow("up at the top") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("down to the short row") << 44 << int(Qt::Key_Down) << 49;
        QTest::newRow("down past the short row") << 45 << int(Qt::Key_Down) << 49;
        QTest::newRow("down at the bottom") << 47 << int(Qt::Key_Down) << 47;
        QTest::newRow("up from the short row") << 49 << int(Qt::Key_Up) << 44;
        QTest::newRow("home") << 33 << int(Qt::Key_Home) << 1;
        QTest::newRow("end") << 33 << int(Qt::Key_End) << 49;
    }
    void arrowsMoveTheMarkAcrossTheTicket() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        SyndicateFixture tab;
        QVERIFY(tab.open());
        KeyboardBoard* board = tab.page()->ticketKeys;
        board->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return board->hasFocus(); }, 1000));
        board->setCurrent(from - 1);
        QTest::keyClick(board, Qt::Key(key));
        QCOMPARE(board->current() + 1, to);
        QVERIFY(tab.chosen().isEmpty());
    }

    // The mark is drawn round the number it stands on, in the highlight colour, and only while
    // the ticket has the focus.
    void theMarkIsSeenWhereItStands() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        KeyboardBoard* board = tab.page()->ticketKeys;
        const QColor highlight = board->palette().color(QPalette::Highlight);
        const auto markAt = [&](int number) {
            const QRect box = tab.ticket(number)->geometry().adjusted(-6, -3, 6, 3);
            return rendering::pixelsOf(rendering::picture(tab.page()), box, highlight);
        };
        board->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return board->hasFocus(); }, 1000));
        board->setCurrent(36);
        QVERIFY(markAt(37) > 40);
        QCOMPARE(markAt(36), 0);
        QCOMPARE(markAt(38), 0);
        QVERIFY(board->markRect(36).contains(tab.ticket(37)->geometry().translated(-board->pos())));
        key(Qt::Key_Tab);
        QCOMPARE(markAt(37), 0);
    }

    // Space is a click on the marked number, under the same rule as the mouse's.
    void spaceChoosesAndUnchoosesTheMarkedNumber() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        tab.click({1, 2, 3, 4, 5});
        KeyboardBoard* board = tab.page()->ticketKeys;
        board->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return board->hasFocus(); }, 1000));
        board->setCurrent(19);
        key(Qt::Key_Space);
        QCOMPARE(tab.chosen(), (QList<int>{1, 2, 3, 4, 5, 20}));
        key(Qt::Key_Right);
        key(Qt::Key_Space);
        QCOMPARE(tab.chosen(), (QList<int>{1, 2, 3, 4, 5, 20}));
        key(Qt::Key_Left);
        key(Qt::Key_Space);
        QCOMPARE(tab.chosen(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(tab.page()->ChosenCount, qint16(5));
        // A number clicked with the mouse takes the mark.
        tab.click(33);
        QCOMPARE(board->current(), 32);
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());
    }

    // Escape is the Cancel of a line being changed; with no change in progress it does nothing.
    void escapeCancelsTheChangeOfALine() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        tab.type(QStringLiteral("Unsaved"));
        tab.click({10, 11});
        tab.name()->setFocus();
        key(Qt::Key_Escape);
        QCOMPARE(tab.name()->text(), QStringLiteral("Unsaved"));
        QCOMPARE(tab.chosen(), (QList<int>{10, 11}));

        tab.loadRow(0);
        QVERIFY(tab.isModifying());
        tab.click(6);
        tab.list()->setFocus();
        key(Qt::Key_Escape);
        QVERIFY(tab.isFresh());
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
    }

    // Return presses the button with the focus, and in the name box the page's main button:
    // Add Line while adding, Modify Line while changing a line.
    void returnPressesTheFocusedOrTheMainButton() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        for (int n : {4, 9, 16, 25, 36, 49})
            tab.run.scripted.random.values << (n - 0.5) / 49;
        tab.button("cmdRandom")->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(tab.chosen(), (QList<int>{4, 9, 16, 25, 36, 49}));

        tab.name()->setFocus();
        tab.dialogs().expectOk();
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{QStringLiteral("Please Enter A Name For This Line")});

        tab.loadRow(0);
        tab.name()->setFocus();
        tab.dialogs().expect(Answer::No);
        key(Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Modify Line- Are You Sure?"));
        QVERIFY(tab.isFresh());
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
    }

    // Every button of the tab has an access key of its own. A button pressed by its key shows
    // itself pressed for a moment before it acts.
    void accessKeysPressTheButtons() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        ScriptedDialogs& dialogs = tab.dialogs();
        tab.run.scripted.random.values << 0.0 << 0.1 << 0.2 << 0.3 << 0.4 << 0.5;
        key(Qt::Key_R, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return tab.page()->ChosenCount == 6; }, 2000));
        dialogs.expectOk();
        key(Qt::Key_A, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return dialogs.boxes.size() == 1; }, 2000));
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Please Enter A Name For This Line"));

        tab.loadRow(0);
        dialogs.expect(Answer::No);
        key(Qt::Key_L, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return dialogs.boxes.size() == 2; }, 2000));
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Delete Line- Are You Sure?"));
        tab.loadRow(0);
        dialogs.expect(Answer::No);
        key(Qt::Key_M, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return dialogs.boxes.size() == 3; }, 2000));
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Modify Line- Are You Sure?"));
        tab.loadRow(0);
        key(Qt::Key_C, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return tab.isAdding(); }, 2000));
        QVERIFY(tab.isFresh());
    }

    // Tab follows the page: the ticket and its Random, then the name, the list and the buttons
    // beneath it, passing over what is hidden or disabled.
    void tabFollowsTheLayout() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        QCOMPARE(tabStops(tab),
                 (QStringList{"ticketKeys", "cmdRandom", "txtName", "lstLines", "cmdAddLine"}));
        tab.loadRow(0);
        QCOMPARE(tabStops(tab), (QStringList{"ticketKeys", "txtName", "lstLines", "cmdCancelLine",
                                             "cmdModifyLine", "cmdDeleteLine"}));
    }
};

DRAWKEEP_TEST(TicketKeysTest)
#include "TicketKeysTest.moc"
