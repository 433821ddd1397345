#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

// What a widget looks like on screen, read from its picture: where its dark ink lies, and how
// much of it is of one colour. Rectangles are in the pictured widget's pixels.
namespace rendering {

inline QImage picture(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool isInk(QRgb pixel) {
    return qGray(pixel) < 100;
}

// The lowest row of area that holds ink, -1 when none does.
inline int inkBottom(const QImage& image, QRect area) {
    area &= image.rect();
    for (int y = area.bottom(); y >= area.top(); --y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                return y;
        }
    }
    return -1;
}

// The rightmost column of area that holds ink, -1 when none does.
inline int inkRight(const QImage& image, QRect area) {
    area &= image.rect();
    for (int x = area.right(); x >= area.left(); --x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isInk(image.pixel(x, y)))
                return x;
        }
    }
    return -1;
}

// How many pixels of area are of colour, give or take a few levels of smoothing.
inline int pixelsOf(const QImage& image, QRect area, const QColor& colour) {
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (qAbs(c.red() - colour.red()) <= 24 && qAbs(c.green() - colour.green()) <= 24 &&
                qAbs(c.blue() - colour.blue()) <= 24)
                ++count;
        }
    }
    return count;
}

} // namespace rendering
