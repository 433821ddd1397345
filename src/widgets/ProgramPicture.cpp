/*
 * Paints a picture whose parts are placed as fractions of the area inside the frame, so it follows
 * each change of size. The order of painting is the stacking: ground, ticket boxes, then the balls
 * over them. Each ball is drawn by paintBall, which other code can call with a painter of its own.
 */
#include "widgets/ProgramPicture.h"

#include <QPainter>
#include <QRadialGradient>

ProgramPicture::ProgramPicture(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
}

void ProgramPicture::paintEvent(QPaintEvent* event) {
    // The base class draws the border, which contentsRect() below leaves out.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = contentsRect().adjusted(2, 2, -2, -2);
    painter.fillRect(area, QColor(255, 250, 225));

    // Three rows of ticket boxes behind five balls.
    painter.setPen(QPen(QColor(200, 40, 40), 1));
    const double boxW = area.width() / 5.0;
    const double boxH = area.height() / 8.0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col)
            painter.drawRect(QRectF(area.left() + col * boxW + 2, area.top() + row * boxH + 2,
                                    boxW - 4, boxH - 4));
    }
    const QColor colours[] = {QColor(255, 210, 0), QColor(230, 0, 200), QColor(200, 0, 0),
                              QColor(0, 170, 0), QColor(0, 60, 230)};
    // The shorter side sets the diameter, so the balls stay round in any shape of area: 200 by 100
    // gives 36.
    const double d = qMin(area.width(), area.height()) * 0.36;
    const QPointF centres[] = {{0.28, 0.25}, {0.72, 0.3}, {0.5, 0.52}, {0.27, 0.77}, {0.72, 0.76}};
    for (int i = 0; i < 5; ++i) {
        const QPointF c(area.left() + centres[i].x() * area.width(),
                        area.top() + centres[i].y() * area.height());
        paintBall(painter, QRectF(c.x() - d / 2, c.y() - d / 2, d, d), colours[i]);
    }
}

void paintBall(QPainter& painter, const QRectF& bounds, const QColor& colour) {
    // The gradient's centre lies above and left of the ball's middle, so the lighter colour there
    // looks like light falling on it.
    QRadialGradient shade(bounds.left() + bounds.width() * 0.35,
                          bounds.top() + bounds.height() * 0.3, bounds.width() * 0.7);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1, colour.darker(160));
    // Paired with restore() at the end, so the caller's pen and brush survive the changes made
    // here.
    painter.save();
    painter.setPen(QPen(colour.darker(200), 1));
    painter.setBrush(shade);
    painter.drawEllipse(bounds);
    // A white disc for the number, as on a real ball.
    const QRectF disc = bounds.adjusted(bounds.width() * 0.16, bounds.height() * 0.16,
                                        -bounds.width() * 0.16, -bounds.height() * 0.16);
    painter.setPen(Qt::NoPen);
    // An alpha of 230 out of 255 lets a little of the ball's shading show through.
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(disc);
    painter.restore();
}
