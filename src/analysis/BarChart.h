#pragma once

#include <QWidget>
#include <array>

class ChartLine;

// The bar chart: the two axes Line1 and Line2 and the 49 bars GraphLine_0 to GraphLine_48,
// painted from their end points.
class BarChart : public QWidget {
public:
    explicit BarChart(QWidget* parent = nullptr);

    ChartLine* Line1 = nullptr;
    ChartLine* Line2 = nullptr;
    std::array<ChartLine*, 49> GraphLine{};

    // Every bar at zero height: its top end moved onto its bottom end.
    void flatten();

protected:
    void paintEvent(QPaintEvent* event) override;
};
