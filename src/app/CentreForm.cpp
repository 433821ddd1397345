#include "app/CentreForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreForm(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    // The frame counts once the window has one; before it is shown, its own size does.
    const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}
