/*
 * Paints the axes and bars from their ChartLine children and answers the pointer with a tip and an
 * outline. Positions are held in twips and turned into pixels only for painting and for the tip's
 * column. A bar has a tip only after setCount, and flatten takes the counts away again. Changes of
 * the outline go through setOutlined, which keeps the repaint and the timer in step with it.
 */
#include "analysis/BarChart.h"

#include "analysis/BarTip.h"
#include "analysis/ChartLine.h"
#include "widgets/BallColours.h"
#include "widgets/Twips.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {

// In twips, with y growing downwards, so a bar rises by lowering its y2.
constexpr float Baseline = 5280;
constexpr float FirstBarX = 960;
constexpr float BarSpacing = 120;
constexpr int TipShowMs = 10000;

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    Line1 = new ChartLine(QStringLiteral("Line1"), 840, 720, 840, Baseline, Qt::black, 1, this);
    Line2 =
        new ChartLine(QStringLiteral("Line2"), 840, Baseline, 6960, Baseline, Qt::black, 1, this);
    for (int i = 0; i < 49; ++i) {
        // Bar 0 stands at 960 and bar 48 at 960 + 120 * 48 = 6720, short of the axis end at 6960.
        const float x = FirstBarX + BarSpacing * i;
        GraphLine[i] = new ChartLine(QStringLiteral("GraphLine_%1").arg(i), x, Baseline, x,
                                     Baseline, ballColour(i + 1), 2, this);
    }
    // Any line that moves asks for a repaint; Qt merges the requests, so redrawing all the bars
    // does not paint once for each.
    for (ChartLine* line : findChildren<ChartLine*>())
        connect(line, &ChartLine::moved, this, qOverload<>(&QWidget::update));
    // Without tracking, moves arrive only while a button is held, and the outline would stay after
    // the pointer left the bar.
    setMouseTracking(true);
    tipShowing_.setSingleShot(true);
    connect(&tipShowing_, &QTimer::timeout, this, [this] { setOutlined(-1); });
}

void BarChart::flatten() {
    for (ChartLine* bar : GraphLine)
        bar->setY2(bar->y1());
    counts_.fill(std::nullopt);
    setOutlined(-1);
    QToolTip::hideText();
}

void BarChart::setCount(int bar, const QString& graphKind, qint64 count) {
    graphKind_ = graphKind;
    counts_.at(bar) = count;
}

int BarChart::barAt(QPoint position) const {
    const double x = twipsRect(this).left() + position.x() * TwipsPerPixel;
    // A column reaches half a spacing to each side of its bar: x = 1010 gives 0.92 and so bar 0, x
    // = 1020 gives bar 1. Rounding down rather than towards zero keeps a point just left of the
    // first column from becoming bar 0.
    const int bar = int(std::floor((x - FirstBarX + BarSpacing / 2) / BarSpacing));
    return bar >= 0 && bar < 49 && rect().contains(position) ? bar : -1;
}

QString BarChart::tipText(int bar) const {
    const std::optional<qint64> count = counts_.at(bar);
    // No count and a count of 0 differ: the first gives no tip, the second a tip that says so.
    return count ? barTipText(graphKind_, bar + 1, *count) : QString();
}

bool BarChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int bar = barAt(help->pos());
    const QString text = bar < 0 ? QString() : tipText(bar);
    if (text.isEmpty()) {
        QToolTip::hideText();
        setOutlined(-1);
        event->ignore();
        return true;
    }
    // The tip goes as soon as the pointer leaves the bar's column.
    QToolTip::showText(help->globalPos(), text, this, columnOf(bar), TipShowMs);
    setOutlined(bar);
    // Restarted even when the same bar is already outlined, so the outline lasts as long as the
    // newly shown tip.
    tipShowing_.start(TipShowMs);
    return true;
}

void BarChart::mouseMoveEvent(QMouseEvent* event) {
    if (outlined_ >= 0 && barAt(event->position().toPoint()) != outlined_)
        setOutlined(-1);
    QWidget::mouseMoveEvent(event);
}

void BarChart::hideEvent(QHideEvent* event) {
    setOutlined(-1);
    QWidget::hideEvent(event);
}

QPointF BarChart::toPixels(float x, float y) const {
    const QRectF own = twipsRect(this);
    return {(x - own.left()) / TwipsPerPixel, (y - own.top()) / TwipsPerPixel};
}

QRect BarChart::columnOf(int bar) const {
    // Half a spacing left of the bar, the same column that barAt uses.
    const QPointF left = toPixels(FirstBarX + BarSpacing * (bar - 0.5f), 0);
    return {int(std::lround(left.x())), 0, int(BarSpacing) / TwipsPerPixel, height()};
}

void BarChart::setOutlined(int bar) {
    if (bar == outlined_)
        return;
    outlined_ = bar;
    if (bar < 0)
        tipShowing_.stop();
    update();
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const ChartLine* line : findChildren<ChartLine*>()) {
        // A flat bar has no length and is skipped.
        if (line->x1() == line->x2() && line->y1() == line->y2())
            continue;
        painter.setPen(QPen(line->colour(), line->widthPixels(), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(toPixels(line->x1(), line->y1()), toPixels(line->x2(), line->y2()));
    }
    if (outlined_ >= 0) {
        const ChartLine* bar = GraphLine[outlined_];
        const QPointF bottom = toPixels(bar->x1(), bar->y1());
        const QPointF top = toPixels(bar->x2(), bar->y2());
        // The bar's top lies above its bottom, so the rectangle is normalized before it is widened
        // by 3 pixels on each side.
        const QRectF around = QRectF(bottom, top).normalized().adjusted(-3, -3, 3, 3);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(around);
    }
}
