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
// is added ("Add Draw", a date from the list or, before the last draw, from the calendar, seven
// balls, "Save Draw") or a listed one loaded by a double-click and changed ("Modify"), moved to
// another date or deleted; each keeps the counts, the draw's winnings and the date order of Draws
// in step.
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
    QPushButton* cmdEarlierDraw = nullptr;
    QPushButton* cmdChangeDate = nullptr;
    QPushButton* cmdDeleteDraw = nullptr;

private:
    void lblDrawnBall_Click(int index);
    void lblBall_Click(int index);
    void cmdAddDraw_Click();
    void cmdSaveDraw_Click();
    void lstDraws_DblClick();
    void cmdModifyDraw_Click();
    void cmdEarlierDraw_Click();
    void cmdChangeDate_Click();
    void cmdDeleteDraw_Click();

    // A free draw day chosen in the calendar, up to today; invalid when the user cancelled.
    QDate chooseFreeDrawDay(const QString& caption, QDate shown);

    // The board's moves, shared by the mouse and the keyboard.
    void pick(int index);
    void takeBack(int slot);
    void ballTyped(int number);
    void takeBackLastPicked();

    // The balls and the slots as the board's state has them.
    void showBoard();

    std::function<DrawDays()> drawDays_;
    BallBoardFrame* board_ = nullptr;
    // The loaded draw's date as the list shows it, "dd-mm-yy", and as read from it.
    QString loadedDrawDate_;
    QDate loadedDate_;
    // The date of the draw being added was chosen in the calendar.
    bool calendarDate_ = false;
    TableRows* rows_ = nullptr;
    // Whether the last entry listed every draw, so LastDrawDate is the last draw's.
    bool drawsListed_ = false;
};
