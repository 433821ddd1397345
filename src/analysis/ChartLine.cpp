/*
 * Holds a line's end points and announces their changes. The four setters share one path, set,
 * which signals only when the value differs.
 */
#include "analysis/ChartLine.h"

ChartLine::ChartLine(const QString& name, float x1, float y1, float x2, float y2, QColor colour,
                     int widthPixels, QObject* parent)
    : QObject(parent), x1_(x1), y1_(y1), x2_(x2), y2_(y2), colour_(colour), width_(widthPixels) {
    setObjectName(name);
}

void ChartLine::setX1(float v) {
    set(x1_, v);
}
void ChartLine::setY1(float v) {
    set(y1_, v);
}
void ChartLine::setX2(float v) {
    set(x2_, v);
}
void ChartLine::setY2(float v) {
    set(y2_, v);
}

void ChartLine::set(float& field, float value) {
    // An exact comparison, so flattening a bar that is already flat causes no repaint.
    if (field == value)
        return;
    field = value;
    Q_EMIT moved();
}
