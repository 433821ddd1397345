/*
 * Keeps one index, current_, into a list of labels and moves it on key presses, on clicks of the
 * labels and on gaining the focus. Keys find their target through step or nearestInRow; setCurrent
 * stores it and asks for a repaint, and paintEvent draws the mark. Space goes through the label's
 * own clicked signal, so a listener hears it just as it hears the mouse.
 */
#include "widgets/KeyboardBoard.h"

#include "widgets/ClickableLabel.h"
#include "widgets/Twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <limits>

KeyboardBoard::KeyboardBoard(const QList<ClickableLabel*>& cells, QMargins markMargins,
                             QWidget* parent)
    : QWidget(parent), cells_(cells), margins_(markMargins) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < int(cells_.size()); ++i)
        connect(cells_[i], &ClickableLabel::clicked, this, [this, i] { setCurrent(i); });
    // Stacked above its siblings, so the labels do not cover the mark.
    raise();
}

void KeyboardBoard::setCurrent(int index) {
    if (index < 0 || index >= int(cells_.size()) || index == current_)
        return;
    current_ = index;
    update();
}

QRect KeyboardBoard::markRect(int index) const {
    const QMargins pixels(int(std::lround(double(margins_.left()) / TwipsPerPixel)),
                          int(std::lround(double(margins_.top()) / TwipsPerPixel)),
                          int(std::lround(double(margins_.right()) / TwipsPerPixel)),
                          int(std::lround(double(margins_.bottom()) / TwipsPerPixel)));
    // geometry() is in the parent's coordinates, so the cells and this widget must share a parent.
    // A cell at x 100 under a board at x 80 starts at 20, before the margins widen it.
    return cells_[index]->geometry().translated(-pos()).marginsAdded(pixels);
}

bool KeyboardBoard::usable(int index) const {
    return !cells_[index]->isHidden();
}

// The next usable cell in the board's own order, forwards or backwards; the current one when
// there is none.
int KeyboardBoard::step(int from, int direction) const {
    // The cell at from is not tried itself, which lets Home pass -1 and End pass the list's size,
    // each one place outside the list.
    for (int i = from + direction; i >= 0 && i < int(cells_.size()); i += direction) {
        if (usable(i))
            return i;
    }
    return current_;
}

// The usable cell of the nearest row above or below whose centre lies closest across.
int KeyboardBoard::nearestInRow(int key) const {
    const QRect from = cells_[current_]->geometry();
    const int sign = key == Qt::Key_Down ? 1 : -1;
    // Cells 20 high give a tolerance of 10: a centre 10 lower still counts as the same row, one 11
    // lower as another.
    const int tolerance = from.height() / 2;
    const auto rowDistance = [&](int i) {
        return (cells_[i]->geometry().center().y() - from.center().y()) * sign;
    };
    int nearestRow = std::numeric_limits<int>::max();
    for (int i = 0; i < int(cells_.size()); ++i) {
        if (usable(i) && rowDistance(i) > tolerance)
            nearestRow = qMin(nearestRow, rowDistance(i));
    }
    // With no row in that direction no cell passes the tests below, and the mark stays where it
    // is.
    int best = current_;
    int bestAcross = std::numeric_limits<int>::max();
    for (int i = 0; i < int(cells_.size()); ++i) {
        if (!usable(i) || rowDistance(i) <= tolerance ||
            std::abs(rowDistance(i) - nearestRow) > tolerance)
            continue;
        const int across = std::abs(cells_[i]->geometry().center().x() - from.center().x());
        // Strictly less, so of two cells equally far across the earlier in the list wins.
        if (across < bestAcross) {
            bestAcross = across;
            best = i;
        }
    }
    return best;
}

void KeyboardBoard::keyPressEvent(QKeyEvent* event) {
    // Keys held with Ctrl, Alt or Meta are left to the base class; Shift and the keypad make no
    // difference.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrent(step(current_, -1));
        break;
    case Qt::Key_Right:
        setCurrent(step(current_, 1));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        setCurrent(nearestInRow(event->key()));
        break;
    case Qt::Key_Home:
        setCurrent(step(-1, 1));
        break;
    case Qt::Key_End:
        setCurrent(step(int(cells_.size()), -1));
        break;
    case Qt::Key_Space:
        if (usable(current_))
            cells_[current_]->click();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void KeyboardBoard::paintEvent(QPaintEvent*) {
    if (!hasFocus() || cells_.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 2 pixel pen reaches 1 pixel to either side of its path, so the inset of 1 keeps the stroke
    // within markRect.
    painter.drawRoundedRect(QRectF(markRect(current_)).adjusted(1, 1, -1, -1), 3, 3);
}

void KeyboardBoard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The marked cell may have been hidden in the meantime. Later cells are tried first, then
    // earlier ones; step returns current_ when it finds none.
    if (!usable(current_)) {
        const int next = step(current_, 1);
        setCurrent(next != current_ ? next : step(current_, -1));
    }
    update();
}

void KeyboardBoard::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
