#pragma once

#include <QString>
#include <array>
#include <optional>

// The seven slots under the ball board. Slot k is filled when its picture is shown, and its
// caption is then the ball's two-digit text. Slots 0 to 5 hold the main numbers as a run from
// slot 0 up, ascending by value; slot 6 holds the bonus.
struct BoardSlots {
    std::array<QString, 7> captions;
    std::array<bool, 7> filled{};
};

inline constexpr int BonusSlot = 6;

// A ball picked off the board: put into slot BallCount, which it returns, the main run sorted
// again and BallCount one up. nullopt when no slot takes it: six main balls and the bonus there.
std::optional<int> pickBall(BoardSlots& board, qint16& BallCount, const QString& ball);

// The ball taken back from slot: the gap among the main slots closed and BallCount recounted as
// the filled main slots. nullopt when the slot holds no ball.
std::optional<QString> takeBackBall(BoardSlots& board, qint16& BallCount, int slot);
