/*
 * Keeps a number's chosen state and text colour in step, and paints a chosen number itself while
 * leaving the others to the base class.
 */
#include "syndicate/TicketNumber.h"

#include <QPainter>

void TicketNumber::setChosen(bool chosen) {
    const QColor& colour = chosen ? Chosen : NotChosen;
    // The colour is compared as well, because a new label already counts as not chosen before its
    // colour has been set.
    if (chosen == chosen_ && textColour(this) == colour)
        return;
    chosen_ = chosen;
    setTextColour(this, colour);
}

void TicketNumber::paintEvent(QPaintEvent* event) {
    if (!isChosen()) {
        ClickableLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(205, 205, 205));
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(textColour(this));
    painter.drawText(rect(), int(alignment()), text());
}
