#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

class QWidget;

// Layout positions and sizes are in twips: 1440 to the inch, 15 to a device-independent pixel.
inline constexpr int TwipsPerPixel = 15;

// Places a control at a rectangle in twips within its parent, and keeps that rectangle readable:
// it stays the control's position even where the parent draws it a few pixels off, as a tab
// page does below its tab strip.
void placeTwips(QWidget* control, int left, int top, int width, int height);
QRectF twipsRect(const QWidget* control);
void setTwipsRect(QWidget* control, const QRectF& twips);

// Draws a control a few pixels off its place in twips, which stays its place: a caption set on
// the baseline of the box beside it.
void setPixelNudge(QWidget* control, QPoint pixels);

// The pixel point of the parent's twips origin: controls of a tab page are placed relative to
// the tab control, whose origin lies above and left of the page.
void setTwipsOrigin(QWidget* parent, QPoint originInPixels);
