#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

class ClickableLabel;

// The keyboard's way onto a board of clickable labels, such as the ticket numbers or the balls:
// one stop of the Tab order, lying over the board and letting every mouse event through to it.
// While it has the focus it marks one label; the arrow keys move the mark to the neighbouring
// label where they point, Home and End to the first and the last, and Space clicks the marked
// label as the mouse would. Hidden labels are passed over and never clicked. A label clicked
// with the mouse takes the mark.
class KeyboardBoard : public QWidget {
    Q_OBJECT
public:
    // markMargins, in twips, widen the mark round each label's own rectangle.
    KeyboardBoard(const QList<ClickableLabel*>& cells, QMargins markMargins,
                  QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    // The mark round a cell, in this widget's pixels.
    QRect markRect(int index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool usable(int index) const;
    int step(int from, int direction) const;
    int nearestInRow(int key) const;

    QList<ClickableLabel*> cells_;
    QMargins margins_;
    int current_ = 0;
};
