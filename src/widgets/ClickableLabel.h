#pragma once

#include <QColor>
#include <QLabel>

// A label that takes clicks: the balls of the board, the slots and the ticket numbers.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // A click from elsewhere than the mouse: the keyboard, a wider place around the label.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A label's text colour is its palette's WindowText colour.
void setTextColour(QWidget* label, const QColor& colour);
QColor textColour(const QWidget* label);
