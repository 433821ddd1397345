#include "app/TabControl.h"

#include "widgets/Twips.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("SSTab1"));
}

bool TabControl::event(QEvent* event) {
    // Showing a page asks the control to lay itself out again, and Qt repaints the whole control
    // when it does. With its size and its tab bar as they were, the layout would be the one it
    // has: the page is painted as it is shown, and the tab bar when its current tab changes.
    if (event->type() == QEvent::LayoutRequest && isVisible() && laidOutFor_ == layoutInputs())
        return true;
    const bool handled = QTabWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible())
        laidOutFor_ = layoutInputs();
    return handled;
}

void TabControl::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    laidOutFor_ = layoutInputs();
    placePages();
}

void TabControl::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    laidOutFor_ = layoutInputs();
    placePages();
}

std::pair<QSize, QSize> TabControl::layoutInputs() const {
    return {size(), tabBar()->sizeHint()};
}

void TabControl::placePages() {
    const QStackedWidget* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack)
        return;
    const QPoint origin = stack->mapTo(this, QPoint(0, 0));
    for (int i = 0; i < count(); ++i)
        setTwipsOrigin(widget(i), origin);
}
