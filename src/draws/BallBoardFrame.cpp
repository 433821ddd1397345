/*
 * Turns key presses on the ball board into ball numbers and requests to take a ball back. The one
 * piece of state is digit_, the first digit of a number still being typed: keys fill or clear it,
 * and painting shows it. The frame does not know which balls exist, so the receiver of numberTyped
 * must check the number.
 */
#include "draws/BallBoardFrame.h"

#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"

#include <QKeyEvent>
#include <QPainter>

BallBoardFrame::BallBoardFrame(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void BallBoardFrame::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
        if (digit_.isEmpty()) {
            setDigit(text);
        } else {
            // The number is worked out before the digit is cleared, and the digit is cleared
            // before the signal, so receivers find no half-typed number. "0" then "7" gives 7;
            // "00" and "73" are sent as well.
            const int number = (digit_ + text).toInt();
            setDigit({});
            Q_EMIT numberTyped(number);
        }
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!digit_.isEmpty()) {
            const int number = digit_.toInt();
            setDigit({});
            Q_EMIT numberTyped(number);
            return;
        }
        // With no digit waiting, Return goes on to QWidget, which leaves the key to the parent.
        // Escape does the same.
        break;
    case Qt::Key_Backspace:
        if (digit_.isEmpty())
            Q_EMIT takeBackRequested();
        else
            setDigit({});
        return;
    case Qt::Key_Escape:
        if (!digit_.isEmpty()) {
            setDigit({});
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void BallBoardFrame::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BallBoardFrame::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A digit typed and left behind must not join the next one typed after a return.
    setDigit({});
    update();
}

// Changes to digit_ go through here so that the painted digit follows.
void BallBoardFrame::setDigit(const QString& digit) {
    digit_ = digit;
    update();
}

void BallBoardFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlpha(28);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5, Qt::DashLine));
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    if (!digit_.isEmpty()) {
        // digitPlace_ is measured in the parent, so the frame's own corner is taken off first and
        // the result is scaled from twips to pixels.
        const QRectF frame = twipsRect(this);
        const QRectF place(QPointF(digitPlace_.topLeft()) - frame.topLeft(),
                           QSizeF(digitPlace_.size()));
        const double scale = 1.0 / TwipsPerPixel;
        painter.setFont(timesFont(12, FontStyle::Bold));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(place.x() * scale, place.y() * scale, place.width() * scale,
                                place.height() * scale),
                         Qt::AlignCenter, digit_ + u'_');
    }
}
