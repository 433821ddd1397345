#pragma once

#include "common/DrawDays.h"
#include "draws/logic/BallBoard.h"
#include "pagebase/TabPage.h"

#include <array>
#include <functional>

class BallBoardFrame;
class ClickableLabel;
class QComboBox;
class QLineEdit;
class ListBox;
class QPushButton;
class BallPicture;
class TableRows;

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

private:
    // The board's state, which its balls and slots are drawn from.
    BallBoard ballBoard_;

public:
    // The page's state.
    const qint16& BallCount = ballBoard_.BallCount;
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

    // The balls and the slots as the board's state has them.
    void showBoard();

    std::function<DrawDays()> drawDays_;
    BallBoardFrame* board_ = nullptr;
    // The loaded draw's date as the list shows it, "dd-mm-yy".
    QString loadedDrawDate_;
    TableRows* rows_ = nullptr;
    // Whether the last entry listed every draw, so LastDrawDate is the last draw's.
    bool drawsListed_ = false;
};
