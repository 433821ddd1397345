#include "draws/DrawsPage.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "draws/BallPicture.h"
#include "pagebase/AppContext.h"
#include "pagebase/ListFill.h"
#include "platform/Clock.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "widgets/BallColours.h"
#include "widgets/ClickableLabel.h"
#include "widgets/LayoutFont.h"
#include "widgets/PageControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int slotLefts[7] = {720, 1440, 2160, 2880, 3600, 4320, 5640};
constexpr int slotTop = 4920;

// The soft shadow that always marks a slot's place.
class BallShadow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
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
    txtDate = addControl<QLineEdit>(this, QStringLiteral("txtDate"), {240, 840, 1695, 360});
    QFont bold = txtDate->font();
    bold.setBold(true);
    txtDate->setFont(bold);
    txtDate->setEnabled(false);
    addLabel(this, QStringLiteral("Previous Entered Draws:"), {6240, 600, 2535, 255},
             LabelStyle::Bold);
    lstDraws = addControl<QListWidget>(this, QStringLiteral("lstDraws"), {6240, 960, 3135, 3630});
    lstDraws->setUniformItemSizes(true);
    cmdSaveDraw = addButton(this, QStringLiteral("cmdSaveDraw"), QStringLiteral("Save Draw"),
                            {6480, 5040, 1335, 375});
    cmdModifyDraw = addButton(this, QStringLiteral("cmdModifyDraw"), QStringLiteral("Modify"),
                              {6480, 5040, 1335, 375});
    cmdAddDraw = addButton(this, QStringLiteral("cmdAddDraw"), QStringLiteral("Add Draw"),
                           {8040, 5040, 1335, 375});
    cmdCancelSave = addButton(this, QStringLiteral("cmdCancelSave"), QStringLiteral("Cancel"),
                              {8040, 5040, 1335, 375});

    const QFont ballFont = timesFont(12, FontStyle::Bold);
    for (int i = 0; i < 49; ++i) {
        const int n = i + 1;
        const int x = 360 + 600 * (n % 10);
        const int y = 1560 + 600 * (n / 10);
        imgBall[i] = addControl<BallPicture>(this, QStringLiteral("imgBall_%1").arg(i),
                                             {x - 240, y - 120, 645, 645}, ballColour(n));
        lblDrawnBall[i] = addControl<ClickableLabel>(this, QStringLiteral("lblDrawnBall_%1").arg(i),
                                                     {x, y, 375, 375});
        lblDrawnBall[i]->setFont(ballFont);
        lblDrawnBall[i]->setText(ballText(n));
    }
    for (int k = 0; k < 7; ++k) {
        const QRect picture(slotLefts[k] - 240, slotTop - 120, 645, 645);
        imgBallShadow[k] =
            addControl<BallShadow>(this, QStringLiteral("imgBallShadow_%1").arg(k), picture);
        imgDrawnBall[k] = addControl<BallPicture>(this, QStringLiteral("imgDrawnBall_%1").arg(k),
                                                  picture, QColor(250, 250, 250));
        lblBall[k] = addControl<ClickableLabel>(this, QStringLiteral("lblBall_%1").arg(k),
                                                {slotLefts[k], slotTop, 375, 375});
        lblBall[k]->setFont(ballFont);
        imgDrawnBall[k]->hide();
        lblBall[k]->hide();
    }
    connect(cmdCancelSave, &QPushButton::clicked, this, &TabPage::reenterRequested);
}

QList<HintRow> DrawsPage::hintRows() const {
    return {{cmdAddDraw, QStringLiteral("Add a draw to the database."), 500, 3500},
            {cmdSaveDraw, QStringLiteral("Save the draw details."), 10, 1800},
            {cmdModifyDraw, QStringLiteral("Modify The Selected Draw."), 650, 1500},
            {cmdCancelSave, QStringLiteral("Cancel and return to viewing draws."), 650, 3000},
            {lstDraws, QStringLiteral("Double Click on Draw to modify."), 0, 3500}};
}

QList<QWidget*> DrawsPage::hintHidingSurfaces() const {
    return {imgBall.begin(), imgBall.end()};
}

void DrawsPage::enter() {
    BallCount = 0;
    AddingDraw = false;
    ModifyingDraw = false;

    lstDraws->setEnabled(true);
    cmdAddDraw->show();
    cboDate->hide();
    txtDate->show();
    txtDate->clear();
    txtDate->setEnabled(false);
    cmdSaveDraw->hide();
    cmdCancelSave->hide();
    cmdModifyDraw->hide();

    for (int k = 0; k < 7; ++k) {
        imgDrawnBall[k]->hide();
        lblBall[k]->hide();
    }
    for (int i = 0; i < 49; ++i) {
        lblDrawnBall[i]->show();
        imgBall[i]->show();
        lblDrawnBall[i]->setText(ballText(i + 1));
    }

    const qint32 today = dayNumber(context_.services.clock.today());
    Recordset draws = context_.AppDatabase.openRecordset(QStringLiteral("Draws"));
    if (draws.eof()) {
        lstDraws->clear();
        LastDrawDate = today - 300;
    } else {
        listTable(lstDraws, draws, drawRowOf);
        draws.moveLast();
        LastDrawDate = dayNumber(draws.date(QStringLiteral("DrawDate")));
    }
    TodayDate = today;
    draws.close();
}
