#include "analysis/AnalysisPage.h"

#include "analysis/BarChart.h"
#include "widgets/ClickableLabel.h"
#include "widgets/LayoutFont.h"
#include "widgets/PageControls.h"

#include <QLabel>
#include <QPushButton>

AnalysisPage::AnalysisPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    chart = addControl<BarChart>(this, QStringLiteral("GraphArea"), {600, 480, 6600, 4920});
    const std::pair<const char*, int> scale[] = {
        {"9", 1920}, {"19", 3000}, {"29", 4200}, {"39", 5400}, {"49", 6600}};
    int labelNumber = 18;
    for (const auto& [caption, x] : scale) {
        QLabel* label = addLabel(this, QString::fromLatin1(caption), {x, 5400, 255, 255},
                                 LabelStyle::Centre, QStringLiteral("Label%1").arg(labelNumber++));
        label->setFont(timesFont(8.25, FontStyle::Bold));
    }
    lblGraphAxis =
        addLabel(this, {}, {480, 600, 375, 255}, LabelStyle::Plain, QStringLiteral("lblGraphAxis"));
    lblGraphAxis->setFont(timesFont(8.25, FontStyle::Bold));
    addLabel(this, QStringLiteral("Showing Graph:"), {7200, 4560, 1575, 255}, LabelStyle::Bold,
             QStringLiteral("Label17"))
        ->setFont(timesFont(9.75, FontStyle::Bold));
    lblGraphName = addLabel(this, {}, {7200, 4920, 1815, 375}, LabelStyle::Bold,
                            QStringLiteral("lblGraphName"));
    lblGraphName->setFont(timesFont(9.75, FontStyle::Bold));
    setTextColour(lblGraphName, QColor(255, 0, 0));
    cmdDrawsGraph = addButton(this, QStringLiteral("cmdDrawsGraph"), QStringLiteral("Draws"),
                              {7920, 1800, 1335, 375});
    cmdBonusGraph = addButton(this, QStringLiteral("cmdBonusGraph"), QStringLiteral("Bonus"),
                              {7920, 2640, 1335, 375});
    cmdSyndicateGraph = addButton(this, QStringLiteral("cmdSyndicateGraph"),
                                  QStringLiteral("Syndicate"), {7920, 3480, 1335, 375});
}

QList<HintRow> AnalysisPage::hintRows() const {
    return {{cmdDrawsGraph, QStringLiteral("Display the graph for Draw numbers."), 650, 2500},
            {cmdBonusGraph, QStringLiteral("Display the graph for the Bonus numbers."), 650, 3500},
            {cmdSyndicateGraph, QStringLiteral("Display the graph for your Syndicate."), 0, 2500}};
}

void AnalysisPage::enter() {
    chart->flatten();
    lblGraphAxis->clear();
    lblGraphName->clear();
}
