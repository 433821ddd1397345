#include "draws/BallPicture.h"

#include "widgets/ProgramPicture.h"
#include "widgets/Twips.h"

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
