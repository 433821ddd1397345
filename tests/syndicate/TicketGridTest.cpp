/*
 * Checks the grid of 49 numbers and the controls around it: choosing by click, filling at random,
 * loading a stored line from the list and typing a name. Most tests click or press through the
 * fixture and then compare the chosen numbers with ChosenCount, which must agree, and with the
 * mode the tab is in, adding or modifying. Random draws come from a scripted source, so their
 * outcome is fixed. Some lines are stored directly in the table to give the tab rows that its own
 * add button would refuse.
 */
#include "app/TabControl.h"
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"
#include "syndicate/TicketPicture.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QTest>

namespace {

// A value of the random source that gives number n.
double drawing(int n) {
    // The middle of the n-th of 49 equal slices between 0 and 1, so that rounding cannot tip the
    // value into a neighbouring slice. For 17 this is 16.5 / 49, about 0.337; times 49 and cut to
    // a whole number it gives 16, the seventeenth value counted from 0.
    return (n - 0.5) / 49;
}

const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB1"); // two UTF-16 units

} // namespace

class TicketGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void menuEntryShowsTheAddingMode() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        // Started without open(), because the menu entry itself is under test here.
        QVERIFY(tab.run.start());
        tab.run.main()->mnuSyndicate->trigger();
        QCOMPARE(tab.run.main()->SSTab1->currentIndex(), 2);
        QVERIFY(tab.run.main()->mnuSyndicate->isChecked());
        QVERIFY(!tab.run.main()->mnuMain->isChecked());
        for (int n = 1; n <= 49; ++n)
            QCOMPARE(tab.ticket(n)->text(), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        QVERIFY(tab.isFresh());
        QCOMPARE(tab.listed(),
                 QStringList{QStringLiteral("01  02  03  04  05  06  Name:  Family")});
        QCOMPARE(tab.name()->maxLength(), 30);
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());
    }

    void controlsLieWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Image2") << "Image2" << QRect(360, 480, 2775, 5295);
        QTest::newRow("01") << "lblTicket_0" << QRect(720, 1080, 255, 255);
        // The index in a control's name is one less than its number. Five numbers stand in a row,
        // 480 twips apart: 12 has index 11, which is column 1, and so lies at 720 + 480 = 1200.
        QTest::newRow("12") << "lblTicket_11" << QRect(1200, 1920, 255, 255);
        QTest::newRow("30") << "lblTicket_29" << QRect(2640, 3240, 255, 255);
        QTest::newRow("33") << "lblTicket_32" << QRect(1680, 3720, 255, 255);
        QTest::newRow("45") << "lblTicket_44" << QRect(2640, 4560, 255, 255);
        QTest::newRow("49") << "lblTicket_48" << QRect(2160, 4920, 255, 255);
        QTest::newRow("txtName") << "txtName" << QRect(4560, 720, 4455, 330);
        QTest::newRow("lstLines") << "lstLines" << QRect(4560, 1560, 4455, 3000);
        QTest::newRow("cmdRandom") << "cmdRandom" << QRect(3240, 2880, 1095, 375);
        QTest::newRow("cmdAddLine") << "cmdAddLine" << QRect(4560, 5280, 1335, 375);
        // The same rectangle as cmdAddLine, so these two rows have to change together.
        QTest::newRow("cmdCancelLine") << "cmdCancelLine" << QRect(4560, 5280, 1335, 375);
        QTest::newRow("cmdModifyLine") << "cmdModifyLine" << QRect(6120, 5280, 1335, 375);
        QTest::newRow("cmdDeleteLine") << "cmdDeleteLine" << QRect(7680, 5280, 1335, 375);
    }
    void controlsLieWhereTheLayoutPutsThem() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        SyndicateFixture tab;
        QVERIFY(tab.open());
        QWidget* widget = tab.run.find<QWidget>(control);
        // A position is relative to the parent, so the rectangle below means something only if the
        // control sits directly on the page.
        QCOMPARE(widget->parentWidget(), tab.page());
        QCOMPARE(twipsRect(widget), QRectF(twips));
        QCOMPARE(widget->size(), twips.size() / TwipsPerPixel);
    }

    void ticketNumbersLieOverThePicture() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        const QRect picture = tab.page()->Image2->geometry();
        for (int n = 1; n <= 49; ++n) {
            QVERIFY(picture.contains(tab.ticket(n)->geometry()));
            // A number that filled its own background would hide the part of the picture beneath
            // it.
            QVERIFY(!tab.ticket(n)->autoFillBackground());
        }
        // The picture lies under the numbers: a click on a number reaches the number.
        QWidget* under = tab.page()->childAt(tab.ticket(37)->geometry().center());
        QCOMPARE(under, tab.ticket(37));
    }

    void noMoreThanSixAreChosen() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        tab.click({12, 3, 45, 7, 30, 21});
        QCOMPARE(tab.chosen(), (QList<int>{3, 7, 12, 21, 30, 45}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        // Black marks a chosen number and red one that is not.
        QCOMPARE(textColour(tab.ticket(12)), QColor(0, 0, 0));
        QCOMPARE(textColour(tab.ticket(13)), QColor(255, 0, 0));

        // The seventh number is ignored without a message, and nothing already chosen gives way to
        // it.
        tab.click(13);
        QCOMPARE(tab.chosen(), (QList<int>{3, 7, 12, 21, 30, 45}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));

        // Taking 45 out frees a place, so 13, refused just before, is now accepted.
        tab.click(45);
        QCOMPARE(tab.chosen(), (QList<int>{3, 7, 12, 21, 30}));
        QCOMPARE(tab.page()->ChosenCount, qint16(5));
        tab.click(13);
        QCOMPARE(tab.chosen(), (QList<int>{3, 7, 12, 13, 21, 30}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        tab.click(1);
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());
    }

    void randomPicksSixDistinctNumbersAndKeepsTheName() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        // Chosen by hand before the draw. Neither number is in the result, so the press clears the
        // grid first.
        tab.click({5, 6});
        tab.type(QStringLiteral("Office"));
        ScriptedRandom& random = tab.run.scripted.random;
        // The smallest and the largest value, and repeats that must be drawn again.
        for (int n : {3, 3, 17, 49, 1, 17, 22, 3, 40})
            random.values << drawing(n);
        // Replaces the value for 49 with one just below 1, and the next line replaces the value
        // for 1 with 0. A faulty scaling would give 0 or 50 at these ends.
        random.values[3] = 0.999999999;
        random.values[4] = 0.0;
        tab.press("cmdRandom");
        QCOMPARE(random.seeds, 1);
        // All nine values are used up: six that count and three repeats, of 3, 17 and 3, that are
        // passed over.
        QVERIFY(random.values.isEmpty());
        QCOMPARE(tab.chosen(), (QList<int>{1, 3, 17, 22, 40, 49}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        QCOMPARE(tab.name()->text(), QStringLiteral("Office"));
        QVERIFY(tab.isAdding());

        // A second press clears the first six and draws afresh from a new seed.
        for (int n : {49, 2, 3, 4, 5, 6})
            random.values << drawing(n);
        // 49 and 3 were also in the first draw. Had the old numbers not been cleared, these would
        // be taken for repeats and six values would not be enough.
        tab.press("cmdRandom");
        QCOMPARE(random.seeds, 2);
        QVERIFY(random.values.isEmpty());
        QCOMPARE(tab.chosen(), (QList<int>{2, 3, 4, 5, 6, 49}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());
    }

    void loadingARowShowsItsLine() {
        SyndicateFixture tab;
        const QString thirty = QStringLiteral("Thirty Characters Long Name 30");
        // Guards the test's own data: the name has to be exactly as long as the box allows to show
        // that nothing is cut off.
        QCOMPARE(thirty.size(), 30);
        tab.storeLine({2, 4, 6, 8, 10, 12}, QStringLiteral("Evens"));
        tab.storeLine({1, 7, 19, 23, 40, 49}, thirty);
        QVERIFY(tab.open());
        // 2, 3 and 48 are not in the line loaded next, so any of them left over would show in the
        // grid.
        tab.click({2, 3, 48});
        tab.loadRow(1);
        QCOMPARE(tab.chosen(), (QList<int>{1, 7, 19, 23, 40, 49}));
        QCOMPARE(tab.name()->text(), thirty);
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        QVERIFY(tab.isModifying());

        // A loaded number can be un-chosen; the line can still be modified.
        tab.click(19);
        QCOMPARE(tab.page()->ChosenCount, qint16(5));
        // The button stays enabled with five numbers; the refusal comes only when it is pressed.
        QVERIFY(tab.button("cmdModifyLine")->isEnabled());
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());

        // Cancel drops the change to the grid and the name.
        tab.press("cmdCancelLine");
        QVERIFY(tab.isFresh());
        QCOMPARE(tab.listed().size(), 2);
        QVERIFY(tab.run.main()->mnuSyndicate->isChecked());
    }

    // Lines that this program did not write: the grid shows what the row holds, never more.
    void aStoredLineWithARepeatedNumberLoadsAsFive() {
        SyndicateFixture tab;
        // 4 stands in the row twice. If loading toggled a number for each value, the second 4
        // would take the first out again and leave four numbers instead of five.
        tab.storeLine({4, 4, 9, 16, 25, 36}, QStringLiteral("Squares"));
        QVERIFY(tab.open());
        tab.loadRow(0);
        QCOMPARE(tab.chosen(), (QList<int>{4, 9, 16, 25, 36}));
        QCOMPARE(tab.page()->ChosenCount, qint16(5));
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdModifyLine");
        QCOMPARE(tab.run.scripted.dialogs.texts(),
                 QStringList{QStringLiteral("Please Enter All Of The Chosen Numbers")});
        // The refused press leaves the row as it was, with its repeat.
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Squares|4|4|9|16|25|36")});
    }

    void aStoredNumberOffTheTicketIsReported() {
        SyndicateFixture tab;
        // 0 lies outside the 1 to 49 of the ticket, so no number on the grid stands for it.
        tab.storeLine({0, 9, 16, 25, 36, 49}, QStringLiteral("Zero"));
        QVERIFY(tab.open());
        // Queued before the row is loaded, since it is the loading that raises the report.
        tab.run.scripted.dialogs.expectOk();
        tab.loadRow(0);
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), 1);
        QVERIFY(tab.run.scripted.dialogs.boxes.at(0).isError);
        QVERIFY(tab.run.scripted.dialogs.boxes.at(0).text.startsWith(QStringLiteral(" 13 ")));
        // The failed load must not leave the tab in the modifying mode.
        QVERIFY(tab.isAdding());
    }

    void returnKeyLoadsTheSelectedRow() {
        SyndicateFixture tab;
        tab.storeLine({11, 22, 33, 44, 45, 46}, QStringLiteral("Keys"));
        QVERIFY(tab.open());
        tab.list()->setFocus();
        tab.list()->setCurrentRow(0);
        QTest::keyClick(tab.list(), Qt::Key_Return);
        QCOMPARE(tab.chosen(), (QList<int>{11, 22, 33, 44, 45, 46}));
        QVERIFY(tab.isModifying());
    }

    void doubleClickWithoutASelectedRowDoesNothing_data() {
        QTest::addColumn<bool>("withRows");
        QTest::newRow("empty list") << false;
        QTest::newRow("below the rows") << true;
    }
    void doubleClickWithoutASelectedRowDoesNothing() {
        QFETCH(bool, withRows);
        SyndicateFixture tab;
        if (withRows)
            tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        tab.click({9, 10});
        // Five pixels above the lower edge of the viewport, well below the single row the list
        // holds at most.
        const QPoint below(10, tab.list()->viewport()->height() - 5);
        QTest::mouseDClick(tab.list()->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(!tab.list()->selectedRow());
        // The numbers clicked beforehand show that the double click neither loaded a line nor
        // cleared the grid.
        QCOMPARE(tab.chosen(), (QList<int>{9, 10}));
        QCOMPARE(tab.page()->ChosenCount, qint16(2));
        QVERIFY(tab.isAdding());
        QVERIFY(tab.run.scripted.dialogs.boxes.isEmpty());
    }

    // The box's limit counts UTF-16 units; a character that does not fit whole stays out.
    void nameBoxNeverSplitsACharacter_data() {
        QTest::addColumn<int>("lettersBefore");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected");
        // 28 letters and the two units of one character make exactly 30. The next two rows start
        // from 29, where it would need 31, so it stays out whole instead of leaving half a pair
        // behind.
        QTest::newRow("fits at the end") << 28 << 28 << QString(28, u'a') + emoji;
        QTest::newRow("too long at the end") << 29 << 29 << QString(29, u'a');
        QTest::newRow("too long in the middle") << 29 << 5 << QString(29, u'a');
    }
    void nameBoxNeverSplitsACharacter() {
        QFETCH(int, lettersBefore);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        SyndicateFixture tab;
        QVERIFY(tab.open());
        tab.type(QString(lettersBefore, u'a'));
        tab.name()->setCursorPosition(cursor);
        // As an input method hands over a typed character.
        QInputMethodEvent typed;
        // Two characters in one commit. After 28 letters the first fits and the second does not,
        // so the text must be cut between them and not dropped altogether.
        typed.setCommitString(emoji + emoji);
        QApplication::sendEvent(tab.name(), &typed);
        QCOMPARE(tab.name()->text(), expected);
        // The same limit by another way in: insert() called from code, with a single character.
        // The letter b shows that the text is not left from the first part.
        tab.name()->setText(QString(lettersBefore, u'b'));
        tab.name()->setCursorPosition(cursor);
        tab.name()->insert(emoji);
        // replace() changes the string it is called on, so it works on a copy. Only the letters
        // are swapped, and the character outside the basic plane stays as it is.
        QCOMPARE(tab.name()->text(), QString(expected).replace(u'a', u'b'));
    }
};

DRAWKEEP_TEST(TicketGridTest)
#include "TicketGridTest.moc"
