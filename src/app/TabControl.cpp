#include "app/TabControl.h"

#include "widgets/Twips.h"

#include <QStackedWidget>

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("SSTab1"));
}

void TabControl::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    placePages();
}

void TabControl::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    placePages();
}

void TabControl::placePages() {
    const QStackedWidget* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack)
        return;
    const QPoint origin = stack->mapTo(this, QPoint(0, 0));
    for (int i = 0; i < count(); ++i)
        setTwipsOrigin(widget(i), origin);
}
