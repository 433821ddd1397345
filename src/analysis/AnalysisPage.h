#pragma once

#include "pagebase/TabPage.h"

class BarChart;
class QLabel;
class QPushButton;

// The Analysis page: one bar chart at a time of how often each number occurs.
class AnalysisPage : public TabPage {
    Q_OBJECT
public:
    explicit AnalysisPage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;

    // Which chart is being compiled: "Draws", "Bonus" or "Syndicate".
    QString GraphKind;

    BarChart* chart = nullptr;
    QLabel* lblGraphAxis = nullptr;
    QLabel* lblGraphName = nullptr;
    QPushButton* cmdDrawsGraph = nullptr;
    QPushButton* cmdBonusGraph = nullptr;
    QPushButton* cmdSyndicateGraph = nullptr;
};
