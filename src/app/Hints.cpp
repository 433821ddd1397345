#include "app/Hints.h"

#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Each hinted control with its hint and the offsets, in twips, that place the hint from the
// control's bottom-right corner.
struct HintedControl {
    const char* name;
    const char* tag;
    int topOffset;
    int leftOffset;
};

constexpr HintedControl hintedControls[] = {
    {"cmdOptionsUpdate", "Save the changes made to your personal options.", 650, 3500},
    {"cmdAddDraw", "Add a draw to the database.", 500, 3500},
    {"cmdSaveDraw", "Save the draw details.", 10, 1800},
    {"cmdModifyDraw", "Modify The Selected Draw.", 650, 1500},
    {"cmdCancelSave", "Cancel and return to viewing draws.", 650, 3000},
    {"lstDraws", "Double Click on Draw to modify.", 0, 3500},
    {"cmdRandom", "Select 6 random numbers.", 700, 2000},
    {"cmdAddLine", "Adds line to database.", 0, 2500},
    {"cmdModifyLine", "Save the modifications made to the line.", 650, 2500},
    {"cmdDeleteLine", "Delete the Syndicate line.", 650, 2500},
    {"cmdCancelLine", "Cancel the changes made to the line.", 650, 2500},
    {"lstLines", "Double click on line to modify.", 3000, 6600},
    {"lstWinnings", "Double click on line to edit amount won.", 0, 5500},
    {"cmdUpdateAmount", "Update the winning amount.", 650, 500},
    {"cmdCancelUpdate", "Cancel and return to view mode.", 650, 500},
    {"CmdPrintWinnings", "Print the winnings report.", 700, 500},
    {"cmdDrawsGraph", "Display the graph for Draw numbers.", 650, 2500},
    {"cmdBonusGraph", "Display the graph for the Bonus numbers.", 650, 3500},
    {"cmdSyndicateGraph", "Display the graph for your Syndicate.", 0, 2500},
};

const char* const TagProperty = "tag";

} // namespace

Hints::Hints(AppContext& context, QWidget* background, QTabWidget* tabControl, QObject* parent)
    : QObject(parent), context_(context) {
    Tip = new QLabel(tabControl);
    Tip->setObjectName(QStringLiteral("Tip"));
    Tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    Tip->setLineWidth(1);
    Tip->setMargin(1);
    Tip->setWordWrap(false);
    QPalette colours = QApplication::palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 0));
    Tip->setPalette(colours);
    Tip->setAutoFillBackground(true);
    QFont face(QStringLiteral("Arial"));
    face.setPointSizeF(8.25);
    Tip->setFont(face);
    // The pointer reaches whatever lies under the hint, so the hint never stands in its way.
    Tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    Tip->hide();

    for (const HintedControl& hinted : hintedControls) {
        if (auto* control = tabControl->findChild<QWidget*>(QString::fromLatin1(hinted.name))) {
            control->setProperty(TagProperty, QString::fromLatin1(hinted.tag));
            watchHinted(control, {hinted.topOffset, hinted.leftOffset});
        }
    }

    watchSurface(background);
    watchSurface(tabControl);
    watchSurface(tabControl->tabBar());
    if (auto* stack = tabControl->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        watchSurface(stack);
    for (int i = 0; i < tabControl->count(); ++i)
        watchSurface(tabControl->widget(i));
    for (int i = 0; i < 49; ++i) {
        if (auto* ball = tabControl->findChild<QWidget*>(QStringLiteral("imgBall_%1").arg(i)))
            watchSurface(ball);
    }
    if (auto* ticket = tabControl->findChild<QWidget*>(QStringLiteral("Image2")))
        watchSurface(ticket);
}

void Hints::watchHinted(QWidget* control, Offsets offsets) {
    offsets_.insert(control, offsets);
    // A list takes the pointer in its viewport; the frame around it is the list too.
    QList<QWidget*> watched{control};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        watched << area->viewport();
    for (QWidget* w : watched) {
        hintedBy_.insert(w, control);
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void Hints::watchSurface(QWidget* surface) {
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

void Hints::showHint(QWidget* control) {
    if (!context_.ShowHints)
        return;
    const Offsets offsets = offsets_.value(control);
    Tip->setText(control->property(TagProperty).toString());
    const QSize size = Tip->sizeHint();
    const QRectF c = twipsRect(control);
    const double top = c.top() + (c.height() - offsets.top);
    const double left = c.left() + (c.width() - offsets.left);
    setTwipsRect(Tip,
                 QRectF(left, top, size.width() * TwipsPerPixel, size.height() * TwipsPerPixel));
    Tip->raise();
    Tip->show();
}

void Hints::hideHint() {
    Tip->hide();
}

bool Hints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return false;
    if (QWidget* control = hintedBy_.value(watched)) {
        showHint(control);
        return false;
    }
    // A surface also hears of moves that its children passed up to it; only a move over the
    // surface itself hides the hint.
    auto* surface = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!surface->childAt(at))
        hideHint();
    return false;
}
