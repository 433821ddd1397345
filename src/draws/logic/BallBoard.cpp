/*
 * Keeps the state of seven slots filled from a board of balls: six main slots held as a gapless
 * ascending run, and a bonus slot that is never sorted with them. Two free functions change slots
 * and count together, and the class wraps them to keep label visibility and pick order in step.
 * The filled flags decide what a slot holds, since hiding the slots leaves their captions behind.
 */
#include "draws/logic/BallBoard.h"

#include "common/Ball.h"
#include "common/Failures.h"
#include "common/NumericValue.h"

#include <utility>

std::optional<int> pickBall(BoardSlots& board, qint16& BallCount, const QString& ball) {
    const int k = BallCount;
    if (k < 0 || k > BonusSlot || (k == BonusSlot && board.filled[BonusSlot]))
        return std::nullopt;
    board.filled[k] = true;
    board.captions[k] = ball;
    // One pass down from the new ball puts it into its place in the ascending run.
    if (k >= 1 && k <= 5) {
        // Taking 09 after 05, 12, 30 starts it in slot 3, swaps it past 30 and 12 and leaves it
        // behind 05. One pass is enough because the slots below were already ascending.
        for (int j = k; j >= 1; --j) {
            if (numericValue(board.captions[j - 1]) > numericValue(board.captions[j]))
                std::swap(board.captions[j - 1], board.captions[j]);
        }
    }
    ++BallCount;
    return k;
}

std::optional<QString> takeBackBall(BoardSlots& board, qint16& BallCount, int slot) {
    if (slot < 0 || slot > BonusSlot || !board.filled[slot])
        return std::nullopt;
    const QString ball = board.captions[slot];
    board.filled[slot] = false;
    board.captions[slot].clear();
    // Emptying slot 2 of six pulls 3 into 2, 4 into 3 and 5 into 4. The order is kept, so no new
    // sort is needed.
    for (int i = 0; i < BonusSlot; ++i) {
        if (board.filled[i])
            continue;
        for (int j = i + 1; j < BonusSlot; ++j) {
            if (!board.filled[j])
                continue;
            board.filled[i] = true;
            board.captions[i] = board.captions[j];
            board.filled[j] = false;
            board.captions[j].clear();
            break;
        }
    }
    qint16 mainBalls = 0;
    for (int i = 0; i < BonusSlot; ++i)
        mainBalls += board.filled[i] ? 1 : 0;
    // The bonus is left out, so the count names the next slot to fill: taking back the bonus from
    // a full board gives 6, taking back a main ball gives 5.
    BallCount = mainBalls;
    return ball;
}

namespace {

// The number of a slot's caption; a caption that is no ball number is a failure.
qint64 ballNumberOf(const QString& caption) {
    const qint64 number = wholeValue(caption);
    if (number < 1 || number > 49)
        throw failures::typeMismatch(caption, QStringLiteral("a ball number"));
    return number;
}

} // namespace

void BallBoard::hideSlots() {
    slots_.filled.fill(false);
    labelShown_.fill(false);
    pickOrder_.clear();
    BallCount = 0;
}

void BallBoard::emptySlots() {
    for (QString& caption : slots_.captions)
        caption.clear();
    slots_.filled.fill(false);
    labelShown_.fill(true);
    pickOrder_.clear();
}

void BallBoard::load(const SixTexts& main, const QString& bonus) {
    QStringList balls(main.begin(), main.end());
    balls << bonus;
    for (const QString& ball : std::as_const(balls))
        ballNumberOf(ball);
    for (int k = 0; k <= BonusSlot; ++k)
        slots_.captions[std::size_t(k)] = balls.at(k);
    slots_.filled.fill(true);
    labelShown_.fill(true);
    pickOrder_ = balls;
    BallCount = 6;
}

std::optional<int> BallBoard::pick(int number) {
    const QString ball = ballText(number);
    const std::optional<int> slot = pickBall(slots_, BallCount, ball);
    if (slot) {
        // This is the slot that became filled; sorting may have left the ball itself in a lower
        // one.
        labelShown_[std::size_t(*slot)] = true;
        pickOrder_ << ball;
    }
    return slot;
}

std::optional<QString> BallBoard::takeBack(int slot) {
    // Closing the gap can empty a later slot than the one asked for, so the labels are settled by
    // comparing with the slots as they were.
    const BoardSlots before = slots_;
    const std::optional<QString> ball = takeBackBall(slots_, BallCount, slot);
    if (ball) {
        hideEmptied(before);
        pickOrder_.removeAll(*ball);
    }
    return ball;
}

void BallBoard::hideEmptied(const BoardSlots& before) {
    for (std::size_t k = 0; k < slots_.filled.size(); ++k) {
        if (slots_.filled[k])
            labelShown_[k] = true;
        else if (before.filled[k])
            labelShown_[k] = false;
    }
}

std::optional<int> BallBoard::lastPickedSlot() const {
    for (qsizetype i = pickOrder_.size() - 1; i >= 0; --i) {
        // Balls shift between slots as others come and go, so the slot is found by caption.
        for (int k = 0; k <= BonusSlot; ++k) {
            if (slotFilled(k) && caption(k) == pickOrder_.at(i))
                return k;
        }
    }
    return std::nullopt;
}

bool BallBoard::onBoard(int number) const {
    for (int k = 0; k <= BonusSlot; ++k) {
        if (slotFilled(k) && wholeValue(caption(k)) == number)
            return false;
    }
    return true;
}

std::optional<BoardDraw> BallBoard::draw() const {
    for (int k = 0; k <= BonusSlot; ++k) {
        if (!slotFilled(k))
            return std::nullopt;
    }
    BoardDraw draw;
    for (int k = 0; k < BonusSlot; ++k)
        draw.main[std::size_t(k)] = ballNumberOf(caption(k));
    draw.bonus = ballNumberOf(caption(BonusSlot));
    return draw;
}
