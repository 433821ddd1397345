#pragma once

#include "common/DrawDays.h"
#include "pagebase/TabPage.h"

#include <array>
#include <functional>

class ClickableLabel;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class BallPicture;

// The Draws page: the board of 49 balls, the seven slots, the date and the list of draws.
class DrawsPage : public TabPage {
    Q_OBJECT
public:
    // drawDays tells which draw days the Main page's option buttons show.
    DrawsPage(AppContext& context, std::function<DrawDays()> drawDays, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;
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
    QListWidget* lstDraws = nullptr;
    QPushButton* cmdAddDraw = nullptr;
    QPushButton* cmdSaveDraw = nullptr;
    QPushButton* cmdModifyDraw = nullptr;
    QPushButton* cmdCancelSave = nullptr;

private:
    std::function<DrawDays()> drawDays_;
};
