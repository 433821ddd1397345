#pragma once

#include "common/DrawDays.h"
#include "draws/logic/SaveDraw.h"
#include "pagebase/TabPage.h"

#include <QStringList>
#include <array>
#include <functional>

class BallBoardFrame;
class ClickableLabel;
class QComboBox;
class QLineEdit;
class ListBox;
class QPushButton;
class BallPicture;
class Recordset;
class TableRows;
struct BoardSlots;

// The Draws page: the board of 49 balls, the seven slots, the date and the list of draws. A draw
// is added ("Add Draw", a date, seven balls, "Save Draw") or a listed one loaded by a double-click
// and changed ("Modify"); both keep the counts and the draw's winnings in step.
class DrawsPage : public TabPage {
    Q_OBJECT
public:
    // drawDays tells which draw days the Main page's option buttons show.
    DrawsPage(AppContext& context, std::function<DrawDays()> drawDays, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;
    bool hasUnsavedWork() const override;
    QPushButton* cancelButton() const override;
    QList<QWidget*> hintHidingSurfaces() const override;

    // The board's and the page's state.
    qint16 BallCount = 0;
    bool AddingDraw = false;
    bool ModifyingDraw = false;
    qint32 LastDrawDate = 0;
    qint32 TodayDate = 0;

    std::array<ClickableLabel*, 49> lblDrawnBall{};
    std::array<BallPicture*, 49> imgBall{};
    std::array<ClickableLabel*, 7> lblBall{};
    std::array<BallPicture*, 7> imgDrawnBall{};
    std::array<QWidget*, 7> imgBallShadow{};
    QComboBox* cboDate = nullptr;
    QLineEdit* txtDate = nullptr;
    ListBox* lstDraws = nullptr;
    QPushButton* cmdAddDraw = nullptr;
    QPushButton* cmdSaveDraw = nullptr;
    QPushButton* cmdModifyDraw = nullptr;
    QPushButton* cmdCancelSave = nullptr;

private:
    void lblDrawnBall_Click(int index);
    void lblBall_Click(int index);
    void cmdAddDraw_Click();
    void cmdSaveDraw_Click();
    void lstDraws_DblClick();
    void cmdModifyDraw_Click();

    // The board's moves, shared by the mouse and the keyboard.
    void pick(int index);
    void takeBack(int slot);
    void ballTyped(int number);
    void takeBackLastPicked();

    void refillBoard();
    bool slotFilled(int slot) const;
    bool allSlotsFilled() const;
    BoardSlots boardSlots() const;
    void showSlots(const BoardSlots& before, const BoardSlots& after);
    // The numbers on the slots: the six main ones ascending, and the bonus.
    SixNumbers mainNumbers() const;
    qint64 bonusNumber() const;
    // Shows a save step's failure and lets the next step follow.
    StepReporter reportAndGoOn() const;

    std::function<DrawDays()> drawDays_;
    BallBoardFrame* board_ = nullptr;
    // The balls on the slots in the order they were picked, for the keyboard's take-back.
    QStringList pickOrder_;
    // The loaded draw's date as the list shows it, "dd-mm-yy".
    QString loadedDrawDate_;
    TableRows* rows_ = nullptr;
};
