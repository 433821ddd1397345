/*
 * Checks how a board of seven slots takes balls and gives them back. Scripts of moves run through
 * pickBall and takeBackBall on a bare BoardSlots with its own BallCount, and each row compares the
 * last move's result, the slots and the count. Slots 0 to 5 hold the main balls in ascending order
 * and slot 6 the bonus. BallCount alone does not tell whether the bonus is there: it is 6 for a
 * loaded full draw and also for six main balls with slot 6 empty. The last two tests go through
 * BallBoard, which adds the pick order and the balls still on the board.
 */
#include "draws/logic/BallBoard.h"

#include "common/Ball.h"
#include "common/Failure.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Runs a script of moves on the slots: "p30" picks 30, "t2" takes back slot 2, and "L03 11 19 27
// 38 45 07" loads a listed draw (all seven filled, BallCount 6). Returns what the last move gave:
// the slot a pick went to or the ball taken back, "-" when the move was refused.
QString play(BoardSlots& board, qint16& BallCount, const QString& script) {
    QString outcome;
    // Commas part the moves, so the balls of a load are parted by blanks instead.
    for (const QString& move : script.split(u',', Qt::SkipEmptyParts)) {
        const QString what = move.trimmed();
        const QString argument = what.mid(1);
        if (what.startsWith(u'L')) {
            const QStringList balls = argument.split(u' ');
            for (int k = 0; k < 7; ++k) {
                board.captions[k] = balls.at(k);
                board.filled[k] = true;
            }
            BallCount = 6;
            // A load gives no result of its own, so the outcome of an earlier move must not
            // linger.
            outcome.clear();
        } else if (what.startsWith(u'p')) {
            // Captions have two digits, so "p4" is picked as "04".
            const QString ball = argument.rightJustified(2, u'0');
            const std::optional<int> slot = pickBall(board, BallCount, ball);
            outcome = slot ? QString::number(*slot) : QStringLiteral("-");
        } else {
            // Whatever begins with neither L nor p lands here, so a mistyped move letter is taken
            // for a take-back.
            const std::optional<QString> ball = takeBackBall(board, BallCount, argument.toInt());
            outcome = ball ? *ball : QStringLiteral("-");
        }
    }
    return outcome;
}

// The slots as seven texts, "--" for an empty one.
QString shown(const BoardSlots& board) {
    QStringList texts;
    for (int k = 0; k < 7; ++k)
        texts << (board.filled[k] ? board.captions[k] : QStringLiteral("--"));
    return texts.join(u' ');
}

// The first six picks sort to 04 09 17 22 30 45. The seventh, 11, goes to slot 6 as the bonus and
// is not sorted in.
const QString sevenPicks = QStringLiteral("p30, p4, p17, p45, p9, p22, p11");

} // namespace

class BallBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void picksAndTakeBacks_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("ballCount");
        QTest::addColumn<QString>("lastMove");
        QTest::newRow("seven picks") << sevenPicks << "04 09 17 22 30 45 11" << 7 << "6";
        QTest::newRow("an eighth pick does nothing") << sevenPicks + ", p8"
                                                     << "04 09 17 22 30 45 11" << 7 << "-";
        QTest::newRow("the first ball goes to slot 0") << "p45"
                                                       << "45 -- -- -- -- -- --" << 1 << "0";
        // The slot reported is the one newly filled, not the one where the ball ends up: 03 rests
        // in slot 0, but the pick gives 1.
        QTest::newRow("a smaller second ball goes before it") << "p45, p3"
                                                              << "03 45 -- -- -- -- --" << 2 << "1";
        QTest::newRow("by value: 09 before 10") << "p10, p9"
                                                << "09 10 -- -- -- -- --" << 2 << "1";
        // BallCount drops from 7 to 5, not 6: only the five main balls left are counted while the
        // bonus stays in slot 6.
        QTest::newRow("taking back 17 closes the gap") << sevenPicks + ", t2"
                                                       << "04 09 22 30 45 -- 11" << 5 << "17";
        QTest::newRow("then 2 is sorted in") << sevenPicks + ", t2, p2"
                                             << "02 04 09 22 30 45 11" << 6 << "5";
        // With the main run full again the count is 6, as it is before a bonus is picked. The
        // filled slot 6 is what makes the pick of 3 fail.
        QTest::newRow("then the bonus slot is filled, so nothing more")
            << sevenPicks + ", t2, p2, p3"
            << "02 04 09 22 30 45 11" << 6 << "-";
        QTest::newRow("taking back the bonus") << sevenPicks + ", t6"
                                               << "04 09 17 22 30 45 --" << 6 << "11";
        QTest::newRow("the next pick fills the bonus slot only")
            << sevenPicks + ", t6, p1"
            << "04 09 17 22 30 45 01" << 7 << "6";
        QTest::newRow("taking back slot 0 moves every ball left")
            << "p5, p6, p7, t0"
            << "06 07 -- -- -- -- --" << 2 << "05";
        QTest::newRow("taking back two main balls, the bonus stays")
            << sevenPicks + ", t0, t0"
            << "17 22 30 45 -- -- 11" << 4 << "09";
        QTest::newRow("an empty slot gives nothing back") << "p5, t3"
                                                          << "05 -- -- -- -- -- --" << 1 << "-";
        QTest::newRow("a loaded draw takes no pick") << "L03 11 19 27 38 45 07, p1"
                                                     << "03 11 19 27 38 45 07" << 6 << "-";
        QTest::newRow("until a ball is taken back") << "L03 11 19 27 38 45 07, t2, p20"
                                                    << "03 11 20 27 38 45 07" << 6 << "5";
        // The count goes from 6 for the loaded draw to 7 here, because the bonus was picked and
        // not loaded.
        QTest::newRow("a loaded draw with its bonus taken back")
            << "L03 11 19 27 38 45 07, t6, p9"
            << "03 11 19 27 38 45 09" << 7 << "6";
        // The second t6 finds the slot empty and must not lower the count below 6.
        QTest::newRow("six main balls and no bonus, a bonus taken back twice")
            << sevenPicks + ", t6, t6"
            << "04 09 17 22 30 45 --" << 6 << "-";
    }
    void picksAndTakeBacks() {
        QFETCH(QString, script);
        QFETCH(QString, shownAfter);
        QFETCH(int, ballCount);
        QFETCH(QString, lastMove);
        BoardSlots board;
        qint16 BallCount = 0;
        QCOMPARE(play(board, BallCount, script), lastMove);
        QCOMPARE(shown(board), shownAfter);
        // QCOMPARE wants both sides of one type, hence the cast of the int column.
        QCOMPARE(BallCount, qint16(ballCount));
    }

    // Every order of picking six main balls leaves them ascending.
    void theMainRunAscendsWhateverTheOrder() {
        const QList<int> numbers = {49, 1, 10, 9, 30, 2};
        // next_permutation visits every order only when it starts from the ascending one.
        QList<int> order = {0, 1, 2, 3, 4, 5};
        int orders = 0;
        do {
            BoardSlots board;
            qint16 BallCount = 0;
            for (int i : order)
                pickBall(board, BallCount, ballText(numbers[i]));
            QCOMPARE(shown(board), QStringLiteral("01 02 09 10 30 49 --"));
            ++orders;
        } while (std::next_permutation(order.begin(), order.end()));
        // 6! = 720, which proves that the loop did not stop early.
        QCOMPARE(orders, 720);
    }

    // The board as the page keeps it: which balls are off the board, which slot holds the ball
    // picked last, and the whole draw only once every slot is filled.
    void theBoardKeepsItsBallsAndItsPickOrder() {
        BallBoard board;
        board.hideSlots();
        board.emptySlots();
        QVERIFY(board.slotLabelShown(0) && !board.slotFilled(0));
        for (int n : {30, 4, 17, 45, 9, 22})
            QVERIFY(board.pick(n));
        QVERIFY(!board.onBoard(17) && board.onBoard(11));
        // Six main balls are not a whole draw while the bonus slot is empty.
        QVERIFY(!board.draw());
        QCOMPARE(board.lastPickedSlot(), std::optional<int>(3)); // 22 sorted into slot 3
        QCOMPARE(board.takeBack(2), std::optional<QString>(QStringLiteral("17")));
        QVERIFY(board.onBoard(17));
        // The gap closed: slot 5 is empty and its label hidden again.
        QVERIFY(!board.slotFilled(5) && !board.slotLabelShown(5));
        QCOMPARE(board.BallCount, qint16(5));
        QCOMPARE(board.lastPickedSlot(), std::optional<int>(2)); // 22, now in slot 2
        QVERIFY(board.pick(2));
        QVERIFY(board.pick(11));
        QCOMPARE(board.lastPickedSlot(), std::optional<int>(BonusSlot));
        const std::optional<BoardDraw> draw = board.draw();
        QVERIFY(draw);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(draw->main, (SixNumbers{2, 4, 9, 22, 30, 45}));
        QCOMPARE(draw->bonus, qint64(11));
        QVERIFY(!board.pick(8));
    }

    // A listed draw is loaded whole, or not at all when a text is no ball number.
    void aListedDrawIsLoadedWholeOrNotAtAll() {
        BallBoard board;
        board.load({"03", "11", "19", "27", "38", "45"}, QStringLiteral("07"));
        // All seven slots are filled, yet the count is 6, the same state the "L" move in play()
        // sets up.
        QCOMPARE(board.BallCount, qint16(6));
        QCOMPARE(board.lastPickedSlot(), std::optional<int>(BonusSlot));
        QVERIFY(!board.onBoard(7) && !board.onBoard(45) && board.onBoard(44));
        // The bad text stands third, so a load that stored balls while still reading would already
        // have replaced 03 and 11 by 01 and 02. The checks below find the first draw still in
        // place.
        QVERIFY_THROWS_EXCEPTION(Failure, board.load({"01", "02", "xx", "04", "05", "06"}, "07"));
        QCOMPARE(board.caption(2), QStringLiteral("19"));
        QVERIFY(!board.onBoard(19));
        QCOMPARE(board.draw()->main, (SixNumbers{3, 11, 19, 27, 38, 45}));
    }
};

DRAWKEEP_TEST(BallBoardTest)
#include "BallBoardTest.moc"
