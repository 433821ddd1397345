#include "draws/BallPicture.h"

#include "widgets/ProgramPicture.h"
#include "widgets/Twips.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

BallPicture::BallPicture(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void BallPicture::paintEvent(QPaintEvent*) {
    // A board shows 56 of these at once and repaints them whenever a ball moves: each shaded ball
    // is drawn once per colour and size, then copied.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("ball-%1-%2x%3@%4")
                            .arg(colour_.rgba())
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter ball(&picture);
        ball.setRenderHint(QPainter::Antialiasing);
        // The label (375 twips square) lies at 240, 120 within the 645-twip picture.
        const double scale = width() / 645.0;
        const QPointF centre((240 + 187.5) * scale, (120 + 187.5) * scale);
        const double radius = 210 * scale;
        paintBall(ball, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                  colour_);
        ball.end();
        QPixmapCache::insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
