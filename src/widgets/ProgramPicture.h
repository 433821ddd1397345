#pragma once

#include <QFrame>

// The program's picture: lotto balls on a ticket, drawn to whatever size the layout stretches
// it to, with a border.
class ProgramPicture : public QFrame {
public:
    explicit ProgramPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One shaded ball with its number, as the picture and the ball board draw it.
class QPainter;
void paintBall(QPainter& painter, const QRectF& bounds, const QColor& colour);
