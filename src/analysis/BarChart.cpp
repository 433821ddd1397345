#include "analysis/BarChart.h"

#include "analysis/ChartLine.h"
#include "widgets/BallColours.h"
#include "widgets/Twips.h"

#include <QPainter>

namespace {

constexpr float Baseline = 5280;

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    Line1 = new ChartLine(QStringLiteral("Line1"), 840, 720, 840, Baseline, Qt::black, 1, this);
    Line2 =
        new ChartLine(QStringLiteral("Line2"), 840, Baseline, 6960, Baseline, Qt::black, 1, this);
    for (int i = 0; i < 49; ++i) {
        const float x = 960 + 120 * i;
        GraphLine[i] = new ChartLine(QStringLiteral("GraphLine_%1").arg(i), x, Baseline, x,
                                     Baseline, ballColour(i + 1), 2, this);
    }
    for (ChartLine* line : findChildren<ChartLine*>())
        connect(line, &ChartLine::moved, this, qOverload<>(&QWidget::update));
}

void BarChart::flatten() {
    for (ChartLine* bar : GraphLine)
        bar->setY2(bar->y1());
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF own = twipsRect(this);
    const auto toPixels = [&](float x, float y) {
        return QPointF((x - own.left()) / TwipsPerPixel, (y - own.top()) / TwipsPerPixel);
    };
    for (const ChartLine* line : findChildren<ChartLine*>()) {
        if (line->x1() == line->x2() && line->y1() == line->y2())
            continue;
        painter.setPen(QPen(line->colour(), line->widthPixels(), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(toPixels(line->x1(), line->y1()), toPixels(line->x2(), line->y2()));
    }
}
