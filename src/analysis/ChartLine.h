/*
 * Describes one line of the chart by its end points, colour and width; it paints nothing itself.
 * The chart listens to moved and repaints from the getters.
 */
#pragma once

#include <QColor>
#include <QObject>

// A line shape of the chart, its end points in twips relative to the tab control.
class ChartLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(float X1 READ x1 WRITE setX1 NOTIFY moved)
    Q_PROPERTY(float Y1 READ y1 WRITE setY1 NOTIFY moved)
    Q_PROPERTY(float X2 READ x2 WRITE setX2 NOTIFY moved)
    Q_PROPERTY(float Y2 READ y2 WRITE setY2 NOTIFY moved)
public:
    ChartLine(const QString& name, float x1, float y1, float x2, float y2, QColor colour,
              int widthPixels, QObject* parent);

    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setX1(float v);
    void setY1(float v);
    void setX2(float v);
    void setY2(float v);

    QColor colour() const { return colour_; }
    int widthPixels() const { return width_; }

Q_SIGNALS:
    // One signal serves all four coordinates and does not say which has changed.
    void moved();

private:
    // Takes the field by reference and emits moved after storing, so a listener reads the new
    // value.
    void set(float& field, float value);

    float x1_, y1_, x2_, y2_;
    QColor colour_;
    int width_;
};
