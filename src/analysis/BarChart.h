#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class ChartLine;

// The bar chart: the two axes Line1 and Line2 and the 49 bars GraphLine_0 to GraphLine_48,
// painted from their end points. Resting the pointer on a bar that has a count shows the count
// in a tip, and the bar is outlined while the tip shows.
class BarChart : public QWidget {
public:
    explicit BarChart(QWidget* parent = nullptr);

    ChartLine* Line1 = nullptr;
    ChartLine* Line2 = nullptr;
    std::array<ChartLine*, 49> GraphLine{};

    // Every bar at zero height: its top end moved onto its bottom end. No bar has a count then.
    void flatten();
    // The count bar i stands for in the chart of graphKind, as its tip tells it.
    void setCount(int bar, const QString& graphKind, qint64 count);

    // The bar whose column holds the point (in the chart's pixels), or -1.
    int barAt(QPoint position) const;
    // The text of bar i's tip; empty while it has no count.
    QString tipText(int bar) const;
    // The bar outlined while its tip shows, or -1.
    int outlinedBar() const { return outlined_; }

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF toPixels(float x, float y) const;
    QRect columnOf(int bar) const;
    void setOutlined(int bar);

    QString graphKind_;
    std::array<std::optional<qint64>, 49> counts_{};
    int outlined_ = -1;
    // Ends the outline when the tip goes of itself.
    QTimer tipShowing_;
};
