/*
 * Runs the page where draws are viewed, added and modified. AddingDraw and ModifyingDraw hold its
 * state: enter() clears both for viewing, and cmdAddDraw_Click or lstDraws_DblClick sets one and
 * lets the board take the focus. ballBoard_ holds which balls lie on the slots. Clicks and typed
 * numbers change it through pick() and takeBack(), after which showBoard() copies it to the
 * widgets. Saving, modifying and cancelling end in reenterRequested, which brings the page back to
 * viewing.
 */
#include "draws/DrawsPage.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "common/Failures.h"
#include "common/ListRows.h"
#include "draws/BallBoardFrame.h"
#include "draws/BallPicture.h"
#include "draws/logic/CandidateDates.h"
#include "draws/logic/LastRecordedDraw.h"
#include "draws/logic/SaveDraw.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/TableRows.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/ListedRows.h"
#include "store/Schema.h"
#include "widgets/BallColours.h"
#include "widgets/ClickableLabel.h"
#include "widgets/LayoutFont.h"
#include "widgets/ListBox.h"
#include "widgets/PageControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The first six slots are 720 twips apart; the bonus slot stands further off, 1320 after the
// sixth.
constexpr int slotLefts[7] = {720, 1440, 2160, 2880, 3600, 4320, 5640};
constexpr int slotTop = 4920;

const QString allBallsMissing = QStringLiteral("You Have Not Entered All Of The Drawn Balls...");

// The soft shadow that always marks a slot's place.
class BallShadow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shadow is laid out on a 645-twip square, as the ball pictures are, and scaled to the
        // widget's real width.
        const double scale = width() / 645.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 45));
        painter.drawEllipse(QPointF((240 + 200) * scale, (120 + 210) * scale), 205 * scale,
                            205 * scale);
    }
};

} // namespace

DrawsPage::DrawsPage(AppContext& context, std::function<DrawDays()> drawDays, QWidget* parent)
    : TabPage(context, parent), drawDays_(std::move(drawDays)) {
    addLabel(this, QStringLiteral("Draw Date:"), {240, 480, 1335, 255}, LabelStyle::Bold);
    cboDate = addControl<QComboBox>(this, QStringLiteral("cboDate"), {240, 840, 1695, 345});
    // Lies on the same place as cboDate: the chooser shows while a draw is added, this field
    // otherwise. Save and Modify share a place in the same way, as do Add and Cancel, so code that
    // shows one must hide the other.
    txtDate = addControl<QLineEdit>(this, QStringLiteral("txtDate"), {240, 840, 1695, 360});
    QFont bold = txtDate->font();
    bold.setBold(true);
    txtDate->setFont(bold);
    txtDate->setEnabled(false);
    addLabel(this, QStringLiteral("Previous Entered Draws:"), {6240, 600, 2535, 255},
             LabelStyle::Bold);
    auto* draws = addControl<ListBox>(this, QStringLiteral("lstDraws"), {6240, 960, 3135, 3630});
    // The rows have one height, so Qt can measure a single item instead of the whole list.
    draws->setUniformItemSizes(true);
    rows_ = new TableRows(draws, tableName::Draws, drawListFields(), drawRowOf);
    connect(draws, &ListBox::rowChosen, this, &DrawsPage::lstDraws_DblClick);
    lstDraws = draws;
    cmdSaveDraw = addButton(this, QStringLiteral("cmdSaveDraw"), QStringLiteral("&Save Draw"),
                            {6480, 5040, 1335, 375});
    cmdModifyDraw = addButton(this, QStringLiteral("cmdModifyDraw"), QStringLiteral("&Modify"),
                              {6480, 5040, 1335, 375});
    cmdAddDraw = addButton(this, QStringLiteral("cmdAddDraw"), QStringLiteral("&Add Draw"),
                           {8040, 5040, 1335, 375});
    cmdCancelSave = addButton(this, QStringLiteral("cmdCancelSave"), QStringLiteral("&Cancel"),
                              {8040, 5040, 1335, 375});

    // Under the balls and the slots, so they stay on top of it and take the clicks.
    board_ = addControl<BallBoardFrame>(this, QStringLiteral("BallBoard"), {150, 1420, 6075, 4030});
    // This is where the grid below would put a ball 0: column 0, row 0.
    board_->setDigitPlace({360, 1560, 375, 375});
    connect(board_, &BallBoardFrame::numberTyped, this, &DrawsPage::ballTyped);
    connect(board_, &BallBoardFrame::takeBackRequested, this, &DrawsPage::takeBackLastPicked);
    // Tab goes from the date to the board and on to the list; the board takes the focus only
    // while it takes picks.
    setTabOrder(txtDate, board_);
    setTabOrder(board_, lstDraws);
    board_->setFocusPolicy(Qt::NoFocus);

    const QFont ballFont = timesFont(12, FontStyle::Bold);
    for (int i = 0; i < 49; ++i) {
        const int n = i + 1;
        // The last digit gives the column and the tens give the row: ball 27 lies at 360 + 600 * 7
        // = 4560 and 1560 + 600 * 2 = 2760.
        const int x = 360 + 600 * (n % 10);
        const int y = 1560 + 600 * (n / 10);
        // The picture starts 240 left of and 120 above its label, so that the label falls on the
        // white disc. It is created before the label, because later siblings lie on top.
        imgBall[i] = addControl<BallPicture>(this, QStringLiteral("imgBall_%1").arg(i),
                                             {x - 240, y - 120, 645, 645}, ballColour(n));
        lblDrawnBall[i] = addControl<ClickableLabel>(this, QStringLiteral("lblDrawnBall_%1").arg(i),
                                                     {x, y, 375, 375});
        lblDrawnBall[i]->setFont(ballFont);
        lblDrawnBall[i]->setText(ballText(n));
        // The index is captured by value, as the loop variable is gone when the click comes. It
        // counts from 0, so it is one less than the ball's number.
        connect(lblDrawnBall[i], &ClickableLabel::clicked, this,
                [this, i] { lblDrawnBall_Click(i); });
    }
    for (int k = 0; k < 7; ++k) {
        const QRect picture(slotLefts[k] - 240, slotTop - 120, 645, 645);
        // Shadow, ball and label are created in this order so that they stack from the bottom up.
        // The shadow is not hidden with the other two and keeps marking an empty slot.
        imgBallShadow[k] =
            addControl<BallShadow>(this, QStringLiteral("imgBallShadow_%1").arg(k), picture);
        imgDrawnBall[k] = addControl<BallPicture>(this, QStringLiteral("imgDrawnBall_%1").arg(k),
                                                  picture, QColor(250, 250, 250));
        lblBall[k] = addControl<ClickableLabel>(this, QStringLiteral("lblBall_%1").arg(k),
                                                {slotLefts[k], slotTop, 375, 375});
        lblBall[k]->setFont(ballFont);
        imgDrawnBall[k]->hide();
        lblBall[k]->hide();
        connect(lblBall[k], &ClickableLabel::clicked, this, [this, k] { lblBall_Click(k); });
    }
    connect(cmdAddDraw, &QPushButton::clicked, this, &DrawsPage::cmdAddDraw_Click);
    connect(cmdSaveDraw, &QPushButton::clicked, this, &DrawsPage::cmdSaveDraw_Click);
    connect(cmdModifyDraw, &QPushButton::clicked, this, &DrawsPage::cmdModifyDraw_Click);
    connect(cmdCancelSave, &QPushButton::clicked, this, &TabPage::reenterRequested);
}

QPushButton* DrawsPage::cancelButton() const {
    return cmdCancelSave;
}

QList<HintRow> DrawsPage::hintRows() const {
    return {{cmdAddDraw, QStringLiteral("Add a draw to the database."), 500, 3500},
            {cmdSaveDraw, QStringLiteral("Save the draw details."), 10, 1800},
            {cmdModifyDraw, QStringLiteral("Modify The Selected Draw."), 650, 1500},
            {cmdCancelSave, QStringLiteral("Cancel and return to viewing draws."), 650, 3000},
            {lstDraws, QStringLiteral("Double Click on Draw to modify."), 0, 3500}};
}

QList<QWidget*> DrawsPage::hintHidingSurfaces() const {
    QList<QWidget*> surfaces(imgBall.begin(), imgBall.end());
    surfaces << board_;
    return surfaces;
}

// Puts the page into viewing: slots hidden, entry controls away, the list filled afresh. The state
// is reset before the database is read, so a failed read still leaves the page in viewing.
void DrawsPage::enter() {
    ballBoard_.hideSlots();
    AddingDraw = false;
    ModifyingDraw = false;
    board_->setFocusPolicy(Qt::NoFocus);

    lstDraws->setEnabled(true);
    cmdAddDraw->show();
    cboDate->hide();
    txtDate->show();
    txtDate->clear();
    txtDate->setEnabled(false);
    cmdSaveDraw->hide();
    cmdCancelSave->hide();
    cmdModifyDraw->hide();
    showBoard();

    const qint32 today = dayNumber(context_.services.clock.today());
    // Stays false if listing throws, and LastDrawDate then keeps an older value. cmdAddDraw_Click
    // tests this flag before it works out dates from it.
    drawsListed_ = false;
    rows_->list(context_.AppDatabase);
    drawsListed_ = true;
    const HeldRows& draws = rows_->rows();
    // The last row held is taken as the latest draw, so the listing must end with it. With no
    // draws yet, the dates offered are worked out from 300 days ago.
    LastDrawDate = draws.size() == 0 ? today - 300 : dayNumber(draws.date(draws.size() - 1, 0));
    TodayDate = today;
}

void DrawsPage::lblDrawnBall_Click(int index) {
    // The focus policy doubles as the sign that the board takes picks. setFocus() works whatever
    // the policy, so without this test a click while viewing would pull the focus to the board.
    if (board_->focusPolicy() != Qt::NoFocus)
        board_->setFocus(Qt::MouseFocusReason);
    guarded(context_.services, [&] { pick(index); });
}

void DrawsPage::lblBall_Click(int index) {
    if (board_->focusPolicy() != Qt::NoFocus)
        board_->setFocus(Qt::MouseFocusReason);
    guarded(context_.services, [&] { takeBack(index); });
}

void DrawsPage::pick(int index) {
    // The balls stay visible and clickable while viewing, so the state has to be tested here.
    if (!AddingDraw && !ModifyingDraw)
        return;
    if (ballBoard_.pick(index + 1))
        showBoard();
}

void DrawsPage::takeBack(int slot) {
    if (ballBoard_.takeBack(slot))
        showBoard();
}

// Two typed digits can make 0 to 99, so the range is tested before the board is asked about the
// number.
void DrawsPage::ballTyped(int number) {
    guarded(context_.services, [&] {
        // A ball on a slot is off the board and cannot be picked again.
        if (number >= 1 && number <= 49 && ballBoard_.onBoard(number))
            pick(number - 1);
    });
}

void DrawsPage::takeBackLastPicked() {
    guarded(context_.services, [&] {
        if (const std::optional<int> slot = ballBoard_.lastPickedSlot())
            takeBack(*slot);
    });
}

// Re-enters first to get a fresh list and last draw date. This must come before AddingDraw is set,
// because enter() clears it, and it must have finished by the time drawsListed_ is read.
void DrawsPage::cmdAddDraw_Click() {
    Q_EMIT reenterRequested();
    // The entry has reported what stopped the list: no date follows a last draw not read.
    if (!drawsListed_)
        return;
    guarded(context_.services, [this] {
        cmdAddDraw->hide();
        cmdModifyDraw->hide();
        lstDraws->setEnabled(false);
        txtDate->hide();
        cboDate->show();
        cboDate->setEnabled(true);
        AddingDraw = true;
        ballBoard_.emptySlots();
        showBoard();
        cboDate->clear();
        // The draw days are asked for at each click, so a change to them counts without building
        // the page again. The offer also returns the last draw date to go on with, which replaces
        // the one from the list.
        const DrawDateOffer offer = candidateDrawDates(LastDrawDate, TodayDate, drawDays_());
        LastDrawDate = offer.lastDrawDate;
        // Each entry keeps its date, so the day stored is the day offered, whatever its year.
        for (const QDate& date : offer.dates)
            cboDate->addItem(chooserDateText(date), date);
        // A combo box selects the first item added to it when empty. Clearing that makes the user
        // choose: cmdSaveDraw_Click sees an empty text, and hasUnsavedWork() sees no date chosen.
        cboDate->setCurrentIndex(-1);
        cmdSaveDraw->show();
        cmdCancelSave->show();
        board_->setFocusPolicy(Qt::StrongFocus);
        cboDate->setFocus();
    });
}

// Checks the date first, then the balls. Each notice returns with the entry untouched and the
// focus where something is missing, so the user can complete it and save again.
void DrawsPage::cmdSaveDraw_Click() {
    guardedWrite(context_, [this] {
        if (!AddingDraw)
            return;
        Dialogs& dialogs = context_.services.dialogs;
        if (cboDate->currentText().isEmpty()) {
            dialogs.notice(QStringLiteral("Please Enter The Draw Date..."));
            cboDate->setFocus();
            return;
        }
        // Empty until the board has a complete draw to give.
        const std::optional<BoardDraw> draw = ballBoard_.draw();
        if (!draw) {
            dialogs.notice(allBallsMissing);
            board_->setFocus();
            return;
        }
        context_.services.pointer.busy();
        // The date comes from the item's data, not its text, and is checked against the database
        // before the save begins.
        requireAfterLastDraw(context_.AppDatabase, cboDate->currentData().toDate());
        SaveRoad road(context_.AppDatabase);
        saveNewDraw(road, cboDate->currentData().toDate(), draw->main, draw->bonus,
                    context_.services.clock.now());
        // The pointer goes back to normal before the notice, which would otherwise wait for an
        // answer under a busy pointer.
        context_.services.pointer.normal();
        dialogs.notice(QStringLiteral("Draw Has Been Saved..."));
        // Re-entry comes before the change of tab: it clears AddingDraw, so hasUnsavedWork() no
        // longer reports the draw just saved.
        Q_EMIT reenterRequested();
        Q_EMIT showTabRequested(Tab::Winnings);
    });
}

// Loads the chosen row onto the board by reading its text back with readDrawRow(), so the row's
// layout must match what drawRow() writes.
void DrawsPage::lstDraws_DblClick() {
    const std::optional<QString> row = lstDraws->selectedRow();
    if (!row)
        return;
    guarded(context_.services, [&] {
        ballBoard_.hideSlots();
        showBoard();
        const DrawRowFields fields = readDrawRow(*row);
        // The row has a two-digit year, so the current year is passed along to settle the century.
        const QDate date =
            parseDateText(fields.date, QLocale(), context_.services.clock.today().year());
        if (!date.isValid())
            throw failures::typeMismatch(fields.date, QStringLiteral("a date"));
        // The date is shown in the chooser's form but kept in the list's form, which is what
        // modifyDraw() is later given to find the draw. The test above throws before this, so a
        // bad row leaves the page in viewing.
        txtDate->setText(chooserDateText(date));
        loadedDrawDate_ = listDateText(date);
        ballBoard_.load(fields.balls, fields.bonus);
        showBoard();
        // With the list off, the selected row stays the one loaded. hasUnsavedWork() depends on
        // that, as it compares the board with the selected row.
        lstDraws->setEnabled(false);
        cmdModifyDraw->show();
        cmdAddDraw->hide();
        cmdCancelSave->show();
        ModifyingDraw = true;
        // The list is off now; the board is where the draw is changed.
        board_->setFocusPolicy(Qt::StrongFocus);
        board_->setFocus();
    });
}

void DrawsPage::cmdModifyDraw_Click() {
    guardedWrite(context_, [this] {
        Dialogs& dialogs = context_.services.dialogs;
        if (dialogs.confirm(QStringLiteral("Modify Draw- Are You Sure?"))) {
            context_.services.pointer.busy();
            SaveRoad road(context_.AppDatabase);
            // The draw is handed over even when a slot is empty. A false result is then told to
            // the user as missing balls.
            const bool updated = modifyDraw(road, loadedDrawDate_, ballBoard_.draw());
            context_.services.pointer.normal();
            dialogs.notice(updated ? QStringLiteral("Draw Updated...") : allBallsMissing);
        }
        // Sent after either answer, so declining also returns to viewing and drops what was
        // changed on the board.
        Q_EMIT reenterRequested();
    });
}

// Brings the widgets in line with ballBoard_. Nothing else does this for the balls, so it must
// follow each change to the board. A slot's ball and its label are asked about separately, as the
// board decides on each by itself.
void DrawsPage::showBoard() {
    for (int i = 0; i < 49; ++i) {
        const bool onBoard = ballBoard_.onBoard(i + 1);
        lblDrawnBall[i]->setText(ballText(i + 1));
        lblDrawnBall[i]->setVisible(onBoard);
        imgBall[i]->setVisible(onBoard);
    }
    for (int k = 0; k < 7; ++k) {
        imgDrawnBall[k]->setVisible(ballBoard_.slotFilled(k));
        lblBall[k]->setVisible(ballBoard_.slotLabelShown(k));
        lblBall[k]->setText(ballBoard_.caption(k));
    }
}

bool DrawsPage::hasUnsavedWork() const {
    if (AddingDraw)
        return BallCount > 0 || cboDate->currentIndex() >= 0;
    if (!ModifyingDraw)
        return false;
    // A draw loaded from the list, changed on the board.
    const std::optional<QString> loaded = lstDraws->selectedRow();
    // With no row to compare with, the draw counts as changed, so that work is not dropped
    // unasked.
    if (!loaded)
        return true;
    const DrawRowFields fields = readDrawRow(*loaded);
    // Compares slot by slot as text: for a row with "03" first and "Bo:07", slot 0 must read "03"
    // and slot 6 "07". An empty slot is a change, and so are the same balls in another order.
    for (int k = 0; k < 7; ++k) {
        if (!ballBoard_.slotFilled(k) ||
            ballBoard_.caption(k) != (k < BonusSlot ? fields.balls[k] : fields.bonus))
            return true;
    }
    return false;
}
