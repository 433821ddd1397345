#include "draws/BallPicture.h"

#include "platform/ProgramPicture.h"
#include "platform/Twips.h"

#include <QPainter>

BallPicture::BallPicture(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void BallPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The label (375 twips square) lies at 240, 120 within the 645-twip picture.
    const double scale = width() / 645.0;
    const QPointF centre((240 + 187.5) * scale, (120 + 187.5) * scale);
    const double radius = 210 * scale;
    paintBall(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
              colour_);
}

QColor ballColour(int number) {
    if (number < 10)
        return {255, 215, 0};
    if (number < 20)
        return {230, 0, 230};
    if (number < 30)
        return {210, 0, 0};
    if (number < 40)
        return {0, 170, 0};
    return {0, 70, 240};
}
