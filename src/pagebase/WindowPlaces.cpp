/*
 * Keeps window rectangles between runs, with one settings entry for each window name.
 * saveWindowPlace writes the rectangle; restoreWindowPlace reads it back under the same key,
 * applies it and hands the widget to keepOnScreen, since the screens may have changed meanwhile.
 * keepOnScreen can also be called alone: it picks a screen, shrinks the window if needed, then
 * moves it.
 */
#include "pagebase/WindowPlaces.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <limits>

namespace {

// ~/.config/Drawkeep/windows.ini on Linux.
QSettings places() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Drawkeep"),
                     QStringLiteral("windows"));
}

QString keyOf(const QString& window) {
    return window + QStringLiteral("/geometry");
}

// Null when there is no screen at all. The squared distances to the screens' centres are compared
// in 64 bits, where large offsets cannot overflow.
const QScreen* screenShowing(QPoint centre) {
    if (const QScreen* holding = QGuiApplication::screenAt(centre))
        return holding;
    const QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QPoint apart = screen->availableGeometry().center() - centre;
        const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

void saveWindowPlace(const QString& window, const QWidget* widget) {
    // The window's own rectangle, which is put back exactly; the frame is the window manager's.
    QSettings kept = places();
    // For a maximised window this is the rectangle it returns to, not the full screen.
    kept.setValue(keyOf(window), widget->normalGeometry());
}

bool restoreWindowPlace(const QString& window, QWidget* widget) {
    const QSettings kept = places();
    const QRect geometry = kept.value(keyOf(window)).toRect();
    if (!geometry.isValid())
        return false;
    widget->setGeometry(geometry);
    keepOnScreen(widget);
    return true;
}

void keepOnScreen(QWidget* widget) {
    const QRect frame = widget->frameGeometry();
    const QScreen* screen = screenShowing(frame.center());
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return;
    // The frame round the window, known once it is shown; before, the window counts alone.
    const QRect inner = widget->geometry();
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(),
                          frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QSize room = area.size().shrunkBy(border);
    // The minimum size wins over the room, so the window may still be larger than the area.
    const QSize size = widget->size().boundedTo(room).expandedTo(widget->minimumSize());
    if (size != widget->size() && widget->minimumSize() != widget->maximumSize())
        widget->resize(size);
    const QSize whole = widget->frameGeometry().size();
    // In an area from 0 to 1919, a frame 800 wide at 1500 moves to 1120. One 2000 wide starts at
    // 0: qMax keeps the bounds in order.
    const int left =
        qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - whole.width()));
    const int top =
        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - whole.height()));
    widget->move(left, top);
}
