#include "syndicate/TicketPicture.h"

#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int columnLefts[5] = {720, 1200, 1680, 2160, 2640};
constexpr int rowTops[10] = {1080, 1560, 1920, 2400, 2760, 3240, 3720, 4080, 4560, 4920};

} // namespace

QRect ticketLabelTwips(int number) {
    return {columnLefts[(number - 1) % 5], rowTops[(number - 1) / 5], 255, 255};
}

// The rows lie closer in pairs, so the boxes are kept low enough to leave a gap between every
// two rows.
QRect ticketBoxTwips(int number) {
    return ticketLabelTwips(number).adjusted(-75, -30, 75, 30);
}

TicketPicture::TicketPicture(QWidget* parent) : QWidget(parent) {}

// Stretched to its size, as a picture of the layout is.
QRectF TicketPicture::toPixels(const QRectF& twips) const {
    const QRectF own = twipsRect(this);
    const double sx = width() / own.width();
    const double sy = height() / own.height();
    return QRectF((twips.left() - own.left()) * sx, (twips.top() - own.top()) * sy,
                  twips.width() * sx, twips.height() * sy);
}

int TicketPicture::numberAt(QPoint point) const {
    for (int n = 1; n <= 49; ++n) {
        if (toPixels(ticketBoxTwips(n)).contains(QPointF(point) + QPointF(0.5, 0.5)))
            return n;
    }
    return 0;
}

// A press in a box is the picture's own, so the release comes back to it.
void TicketPicture::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? numberAt(event->position().toPoint()) : 0;
    if (pressed_ != 0)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void TicketPicture::mouseReleaseEvent(QMouseEvent* event) {
    const int released =
        event->button() == Qt::LeftButton ? numberAt(event->position().toPoint()) : 0;
    const bool click = pressed_ != 0 && released == pressed_;
    pressed_ = 0;
    QWidget::mouseReleaseEvent(event);
    if (click)
        Q_EMIT boxClicked(released);
}

void TicketPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF own = twipsRect(this);
    // Whole pixels, so that one-pixel lines stay sharp.
    const auto box = [&](const QRectF& twips) {
        return toPixels(twips).toRect().adjusted(0, 0, -1, -1);
    };
    const QColor ink(220, 0, 0);
    painter.fillRect(rect(), QColor(255, 252, 240));
    painter.setPen(QPen(ink, 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));

    painter.setFont(timesFont(10, FontStyle::Bold));
    painter.drawText(toPixels(QRectF(own.left(), own.top() + 120, own.width(), 330)),
                     Qt::AlignCenter, QStringLiteral("LOTTO"));

    painter.setPen(QPen(ink, 1));
    for (int n = 1; n <= 49; ++n)
        painter.drawRect(box(ticketBoxTwips(n)));
}
