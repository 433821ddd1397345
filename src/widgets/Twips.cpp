#include "widgets/Twips.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {

const char* const rectProperty = "twipsRect";
const char* const originProperty = "twipsOrigin";
const char* const nudgeProperty = "pixelNudge";

int pixels(double twips) {
    return int(std::lround(twips / TwipsPerPixel));
}

// The origin of a control's parent in pixels.
QPoint originOf(const QWidget* control) {
    return control->parentWidget() ? control->parentWidget()->property(originProperty).toPoint()
                                   : QPoint();
}

// Each read of a property searches the control's class for it first: the values already known
// are passed in rather than read again, since every control of a page is placed this way.
void applyGeometry(QWidget* control, const QRectF& t, QPoint origin) {
    const QPoint nudge = control->property(nudgeProperty).toPoint();
    control->setGeometry(pixels(t.left()) - origin.x() + nudge.x(),
                         pixels(t.top()) - origin.y() + nudge.y(), pixels(t.width()),
                         pixels(t.height()));
}

} // namespace

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    setTwipsRect(control, QRectF(left, top, width, height));
}

QRectF twipsRect(const QWidget* control) {
    return control->property(rectProperty).toRectF();
}

void setTwipsRect(QWidget* control, const QRectF& twips) {
    control->setProperty(rectProperty, twips);
    applyGeometry(control, twips, originOf(control));
}

void setPixelNudge(QWidget* control, QPoint pixels) {
    control->setProperty(nudgeProperty, pixels);
    applyGeometry(control, twipsRect(control), originOf(control));
}

void setTwipsOrigin(QWidget* parent, QPoint originInPixels) {
    if (parent->property(originProperty).toPoint() == originInPixels)
        return;
    parent->setProperty(originProperty, originInPixels);
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant twips = child->property(rectProperty);
        if (twips.isValid())
            applyGeometry(child, twips.toRectF(), originInPixels);
    }
}
