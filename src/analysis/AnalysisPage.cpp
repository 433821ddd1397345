/*
 * Shows one bar chart at a time, chosen by three buttons, from a count table kept in the database.
 * Draws and Bonus recount that table only when its total disagrees with the number of draws, while
 * Syndicate recounts it on every click. Either way the chart is flattened before drawChart raises
 * the bars, because each bar's height is added to where its top end stands. GraphKind carries the
 * chosen kind into CompileGraphTable and must be set before that call.
 */
#include "analysis/AnalysisPage.h"

#include "analysis/BarChart.h"
#include "analysis/ChartLine.h"
#include "analysis/logic/GraphRecount.h"
#include "common/Failures.h"
#include "common/NumericValue.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/Recordset.h"
#include "widgets/ClickableLabel.h"
#include "widgets/LayoutFont.h"
#include "widgets/PageControls.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The field name exactly as the recount writes it; the spelling has to stay the same in both
// places.
const QString occurences = QStringLiteral("Occurences");
// These texts do more than label the chart: graphTablesOf picks the tables by them and the bar
// tips pick their wording, so a changed text would fall through to the Bonus case.
const QString drawsKind = QStringLiteral("Draws");
const QString bonusKind = QStringLiteral("Bonus");
const QString syndicateKind = QStringLiteral("Syndicate");

} // namespace

AnalysisPage::AnalysisPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    chart = addControl<BarChart>(this, QStringLiteral("GraphArea"), {600, 480, 6600, 4920});
    // From 19 on the captions stand 1200 twips apart, the width of ten bars at the chart's spacing
    // of 120.
    const std::pair<const char*, int> scale[] = {
        {"9", 1920}, {"19", 3000}, {"29", 4200}, {"39", 5400}, {"49", 6600}};
    // The captions are named Label18 to Label22.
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
        ->setFont(arialFont(9.75, FontStyle::Bold));
    lblGraphName = addLabel(this, {}, {7200, 4920, 1815, 375}, LabelStyle::Bold,
                            QStringLiteral("lblGraphName"));
    lblGraphName->setFont(arialFont(9.75, FontStyle::Bold));
    setTextColour(lblGraphName, QColor(255, 0, 0));
    // The ampersands in the three captions make Alt+R, Alt+B and Alt+S press the buttons.
    cmdDrawsGraph = addButton(this, QStringLiteral("cmdDrawsGraph"), QStringLiteral("D&raws"),
                              {7920, 1800, 1335, 375});
    cmdBonusGraph = addButton(this, QStringLiteral("cmdBonusGraph"), QStringLiteral("&Bonus"),
                              {7920, 2640, 1335, 375});
    cmdSyndicateGraph = addButton(this, QStringLiteral("cmdSyndicateGraph"),
                                  QStringLiteral("&Syndicate"), {7920, 3480, 1335, 375});
    connect(cmdDrawsGraph, &QPushButton::clicked, this, &AnalysisPage::cmdDrawsGraph_Click);
    connect(cmdBonusGraph, &QPushButton::clicked, this, &AnalysisPage::cmdBonusGraph_Click);
    connect(cmdSyndicateGraph, &QPushButton::clicked, this, &AnalysisPage::cmdSyndicateGraph_Click);
}

QList<HintRow> AnalysisPage::hintRows() const {
    return {{cmdDrawsGraph, QStringLiteral("Display the graph for Draw numbers."), 650, 2500},
            {cmdBonusGraph, QStringLiteral("Display the graph for the Bonus numbers."), 650, 3500},
            {cmdSyndicateGraph, QStringLiteral("Display the graph for your Syndicate."), 0, 2500}};
}

// The chart's lines are drawn on the page itself, so its area is the page's background.
QList<QWidget*> AnalysisPage::hintHidingSurfaces() const {
    return {chart};
}

// The page starts blank on each entry and reads no table until a button is clicked.
void AnalysisPage::enter() {
    chart->flatten();
    lblGraphAxis->clear();
    lblGraphName->clear();
}

void AnalysisPage::cmdDrawsGraph_Click() {
    showDrawnChart(drawsKind);
}

void AnalysisPage::cmdBonusGraph_Click() {
    showDrawnChart(bonusKind);
}

void AnalysisPage::showDrawnChart(const QString& kind) {
    // A recount writes the count table: the whole run is one transaction.
    guardedWrite(context_, [&] {
        const GraphTables tables = graphTablesOf(kind);
        context_.services.pointer.busy();
        showCompiling();
        chart->flatten();
        // Both figures are read before anything is written, so a table that agrees is drawn
        // without a recount.
        const qint32 sum = consistencySum(context_.AppDatabase, tables.sortedView);
        const qint32 drawCount = sourceRowCount(context_.AppDatabase, tables);
        if (drawCount == 0) {
            // This also sets the pointer back to normal; the return leaves only the lambda.
            showNoRecords();
            return;
        }
        // With 10 draws the Draws counts must total 60 and the Bonus counts 10. The product is
        // taken in 64 bits, so it cannot overflow before the comparison.
        if (qint64(tables.numbersPerRow) * drawCount != sum) {
            GraphKind = kind;
            CompileGraphTable();
        }
        drawChart(kind, tables);
        lblGraphName->setText(kind);
        context_.services.pointer.normal();
    });
}

// There is no check of the total here: the lines are counted afresh each time, and the view is
// opened only after that, so it shows the new counts.
void AnalysisPage::cmdSyndicateGraph_Click() {
    guardedWrite(context_, [this] {
        context_.services.pointer.busy();
        GraphKind = syndicateKind;
        showCompiling();
        CompileGraphTable();
        chart->flatten();
        const GraphTables tables = graphTablesOf(syndicateKind);
        Recordset view = context_.AppDatabase.openRecordset(tables.sortedView);
        const bool empty = view.eof();
        view.close();
        // No lines: the recount has told the user so.
        if (empty) {
            // Needed even after the notice has restored the pointer, since a recount that failed
            // can also end here.
            context_.services.pointer.normal();
            return;
        }
        drawChart(syndicateKind, tables);
        lblGraphName->setText(syndicateKind);
        context_.services.pointer.normal();
    });
}

// Its own failure is reported here, and the chart goes on with the table as it stands: the
// recount replaces the table whole or leaves it as it was.
void AnalysisPage::CompileGraphTable() {
    guarded(context_.services, [this] {
        // False means that the source had no rows and the count table is now empty.
        if (!recountGraphTable(context_.AppDatabase, GraphKind))
            showNoRecords();
    });
}

void AnalysisPage::showCompiling() {
    lblGraphName->setText(QStringLiteral("Compiling Data..."));
    // Paints the label at once. Setting the text only schedules a paint, which would wait until
    // the work is over and control is back in the event loop.
    lblGraphName->repaint();
}

void AnalysisPage::showNoRecords() {
    // The pointer is restored first, so that the notice does not wait for its answer under a busy
    // pointer.
    context_.services.pointer.normal();
    context_.services.dialogs.notice(QStringLiteral("There are no records to display..."));
    lblGraphName->setText(QStringLiteral("No Records..."));
}

// Expects a flattened chart and a sorted view with at least one row.
void AnalysisPage::drawChart(const QString& kind, const GraphTables& tables) {
    Recordset view = context_.AppDatabase.openRecordset(tables.sortedView);
    view.moveFirst();
    lblGraphAxis->setText(QString::number(view.integer(occurences)));
    view.close();
    // The scale is read back from the axis label, so the bars are measured against the very figure
    // the user sees.
    const double largest = numericValue(lblGraphAxis->text());
    // Negative, because y grows downwards: 720 - 5280 = -4560. With a largest count of 40, a count
    // of 30 puts the bar's top at 5280 - 3420 = 1860, and the count of 40 reaches the top of the
    // axis.
    const double axisRise = double(chart->Line1->y1()) - double(chart->Line1->y2());

    // The table's rows in table order are the bars of 1 to 49; its Number is not read.
    Recordset counts = context_.AppDatabase.openRecordset(tables.counts);
    counts.moveFirst();
    for (int i = 0; !counts.eof(); ++i) {
        // Tested before the row is used, so a 50th row is reported instead of being written past
        // the last bar.
        if (i == int(chart->GraphLine.size()))
            throw failures::internal(
                QStringLiteral("%1 holds more than 49 rows: there is no bar for the 50th.")
                    .arg(tables.counts));
        const qint64 count = counts.integer(occurences);
        ChartLine* bar = chart->GraphLine[i];
        // A largest count of 0 leaves no bar to scale against.
        if (count == 0 || largest == 0)
            bar->setY2(bar->y1());
        else
            bar->setY2(float(double(bar->y2()) + count / largest * axisRise));
        // A count of 0 is stored too, so a flat bar still has its tip.
        chart->setCount(i, kind, count);
        counts.moveNext();
    }
    counts.close();
}
