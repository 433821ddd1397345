#include "syndicate/TicketPicture.h"

#include "platform/Twips.h"

#include <QPainter>

namespace {

constexpr int columnLefts[5] = {720, 1200, 1680, 2160, 2640};
constexpr int rowTops[10] = {1080, 1560, 1920, 2400, 2760, 3240, 3720, 4080, 4560, 4920};

} // namespace

QRect ticketLabelTwips(int number) {
    return {columnLefts[(number - 1) % 5], rowTops[(number - 1) / 5], 255, 255};
}

TicketPicture::TicketPicture(QWidget* parent) : QWidget(parent) {}

void TicketPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF own = twipsRect(this);
    const double scale = width() / own.width();
    const auto toPixels = [&](QRectF twips) {
        return QRectF((twips.left() - own.left()) * scale, (twips.top() - own.top()) * scale,
                      twips.width() * scale, twips.height() * scale);
    };
    painter.fillRect(rect(), QColor(255, 252, 240));
    painter.setPen(QPen(QColor(220, 0, 0), 1.5));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));

    QFont heading(QStringLiteral("Times New Roman"));
    heading.setPointSizeF(10);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(toPixels(QRectF(own.left(), own.top() + 120, own.width(), 330)),
                     Qt::AlignCenter, QStringLiteral("LOTTO"));

    painter.setPen(QPen(QColor(220, 0, 0), 1));
    for (int n = 1; n <= 49; ++n)
        painter.drawRect(toPixels(QRectF(ticketLabelTwips(n)).adjusted(-75, -45, 75, 45)));
}
