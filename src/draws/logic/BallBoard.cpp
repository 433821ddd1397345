#include "draws/logic/BallBoard.h"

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
    BallCount = mainBalls;
    return ball;
}
