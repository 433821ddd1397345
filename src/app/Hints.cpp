/*
 * Shows a control's hint in one shared label as the pointer moves, by filtering the mouse moves of
 * the widgets it watches. The constructor collects the hinted controls and hiding surfaces from
 * the pages and adds the window's own surfaces. eventFilter then sorts each move: over a hinted
 * control it goes to showHint, over a bare surface to hideHint.
 */
#include "app/Hints.h"

#include "pagebase/AppContext.h"
#include "pagebase/TabPage.h"
#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

const char* const TagProperty = "tag";

} // namespace

Hints::Hints(AppContext& context, QWidget* background, QTabWidget* tabControl,
             const QList<TabPage*>& pages, QObject* parent)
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
    Tip->setFont(arialFont(8.25));
    // The pointer reaches whatever lies under the hint, so the hint never stands in its way.
    Tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    Tip->hide();

    for (const TabPage* page : pages) {
        for (const HintRow& row : page->hintRows()) {
            row.control->setProperty(TagProperty, row.tag);
            watchHinted(row.control, {row.topOffset, row.leftOffset});
        }
        for (QWidget* surface : page->hintHidingSurfaces())
            watchSurface(surface);
    }

    watchSurface(background);
    watchSurface(tabControl);
    watchSurface(tabControl->tabBar());
    // The tab widget keeps its pages in an inner stack that covers it, so the stack must be
    // watched too. Only direct children are searched, so a stack inside a page is not taken for
    // it.
    if (auto* stack = tabControl->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        watchSurface(stack);
    for (TabPage* page : pages)
        watchSurface(page);
}

void Hints::watchHinted(QWidget* control, Offsets offsets) {
    offsets_.insert(control, offsets);
    // A list takes the pointer in its viewport; the frame around it is the list too.
    QList<QWidget*> watched{control};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        watched << area->viewport();
    for (QWidget* w : watched) {
        // The frame and the viewport both lead to the same control, whose offsets and tag are kept
        // once, under the control itself.
        hintedBy_.insert(w, control);
        // Without tracking, moves arrive only while a mouse button is held down.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void Hints::watchSurface(QWidget* surface) {
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

void Hints::showHint(QWidget* control) {
    // Asked at each move, so a change of the setting counts from the next one; a hint already
    // showing stays until it is hidden.
    if (!context_.ShowHints)
        return;
    const Offsets offsets = offsets_.value(control);
    Tip->setText(control->property(TagProperty).toString());
    // Measured after the new text is set, or the label would get the size of the previous hint.
    const QSize size = Tip->sizeHint();
    const QRectF c = twipsRect(control);
    // The offsets count back from the bottom-right corner, in twips: a control with its top at
    // 1000 and a height of 375, with a top offset of 60, puts the hint at 1315, overlapping the
    // control by 60.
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
    // Every path returns false, so the watched widgets still get their events.
    if (event->type() != QEvent::MouseMove)
        return false;
    if (QWidget* control = hintedBy_.value(watched)) {
        showHint(control);
        return false;
    }
    // A surface also hears of moves that its children passed up to it; only a move over the
    // surface itself hides the hint.
    auto* surface = static_cast<QWidget*>(watched);
    // The cast holds because the filter is installed on widgets only, by watchHinted and
    // watchSurface.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!surface->childAt(at))
        hideHint();
    return false;
}
