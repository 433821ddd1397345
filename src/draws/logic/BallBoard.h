#pragma once

#include "common/ListRows.h"

#include <QString>
#include <QStringList>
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

// A whole draw on the slots: the six main numbers ascending, and the bonus.
struct BoardDraw {
    SixNumbers main{};
    qint64 bonus = 0;
};

// The board of the Draws page as its state, which the page draws its balls and slots from: the
// slots, BallCount and the order in which the balls on the slots were picked. A ball is on the
// board exactly when no filled slot holds it. An empty slot's label is shown, blank, from the
// emptying for a new draw until a ball has been on it; a slot is filled when its picture shows.
class BallBoard {
public:
    // As on entering the page: the slots hidden, keeping their captions, and BallCount 0.
    void hideSlots();
    // For a new draw: the slots' captions emptied, their labels shown.
    void emptySlots();
    // A listed draw's balls on the slots, as the list shows them, and BallCount 6. A text that
    // is no ball number fails, leaving the board as it was.
    void load(const SixTexts& main, const QString& bonus);

    // The ball number picked off the board: the slot it went to, or nullopt when none takes it.
    std::optional<int> pick(int number);
    // The ball taken back from slot, or nullopt when the slot holds none.
    std::optional<QString> takeBack(int slot);
    // The slot of the ball picked last of those still on a slot.
    std::optional<int> lastPickedSlot() const;

    bool onBoard(int number) const;
    bool slotFilled(int slot) const { return slots_.filled.at(std::size_t(slot)); }
    bool slotLabelShown(int slot) const { return labelShown_.at(std::size_t(slot)); }
    const QString& caption(int slot) const { return slots_.captions.at(std::size_t(slot)); }
    // The draw on the slots, or nullopt while a slot is empty.
    std::optional<BoardDraw> draw() const;

    qint16 BallCount = 0;

private:
    void hideEmptied(const BoardSlots& before);

    BoardSlots slots_;
    std::array<bool, 7> labelShown_{};
    QStringList pickOrder_;
};
