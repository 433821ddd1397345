#pragma once

#include "pagebase/TabPage.h"

class BarChart;
class QLabel;
class QPushButton;
struct GraphTables;

// The Analysis page: one bar chart at a time of how often each number occurs.
class AnalysisPage : public TabPage {
    Q_OBJECT
public:
    explicit AnalysisPage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;
    QList<QWidget*> hintHidingSurfaces() const override;

    // Which chart is being compiled: "Draws", "Bonus" or "Syndicate".
    QString GraphKind;

    BarChart* chart = nullptr;
    QLabel* lblGraphAxis = nullptr;
    QLabel* lblGraphName = nullptr;
    QPushButton* cmdDrawsGraph = nullptr;
    QPushButton* cmdBonusGraph = nullptr;
    QPushButton* cmdSyndicateGraph = nullptr;

private:
    void cmdDrawsGraph_Click();
    void cmdBonusGraph_Click();
    void cmdSyndicateGraph_Click();
    // Recounts the count table of GraphKind from its source.
    void CompileGraphTable();

    // The Draws or Bonus chart: drawn from its counts, recounted first when they do not add up
    // to the number of draws.
    void showDrawnChart(const QString& kind);
    // "Compiling Data..." on screen before the work starts.
    void showCompiling();
    void showNoRecords();
    // lblGraphAxis from the sorted view's first row, then the bars from the count table.
    void drawChart(const QString& kind, const GraphTables& tables);
};
