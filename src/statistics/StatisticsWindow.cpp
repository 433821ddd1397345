/*
 * Shows number, pair and line statistics on three tabs, and exports, prints or saves as PDF the
 * table in view. refresh() reads the draws and the line records and fills four StatisticsTable
 * models, each shown by a view through its own StatisticsSort. pairStatistics_ keeps the pair
 * figures between refreshes, so typing a number lists its partners without reading the database
 * again. The output buttons read the view's sorted model, so files and pages have the rows in the
 * order on screen.
 */
#include "statistics/StatisticsWindow.h"

#include "analysis/logic/DrawHistory.h"
#include "analysis/logic/NumberStatistics.h"
#include "pagebase/AppContext.h"
#include "pagebase/DocumentsFolder.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/PrintedDocument.h"
#include "pagebase/WindowPlaces.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "platform/PrintDialog.h"
#include "platform/Printer.h"
#include "statistics/StatisticsSort.h"
#include "statistics/StatisticsTable.h"
#include "statistics/StatisticsTables.h"
#include "statistics/TablePrint.h"
#include "csv/CsvFile.h"
#include "statistics/TableText.h"
#include "winnings/logic/LineRecords.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <array>

namespace {

// The pair table lists at most this many pairs, taken from mostFrequent(); a click on a header
// sorts these and brings in no others.
constexpr int ShownPairs = 50;
constexpr int ShownPartners = 10;
// Room beside a column's text for the sort indicator and the cell's margins.
constexpr int ColumnPadding = 20;

} // namespace

StatisticsWindow::StatisticsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("Statistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    // Qt deletes the window once it has closed, so it must be created with new, and a plain
    // pointer kept to it dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);

    // The models come before the views because addTable() reads their columns to set the widths.
    numbers_ = new StatisticsTable(numberColumns(), this);
    pairs_ = new StatisticsTable(pairColumns(), this);
    partners_ = new StatisticsTable(partnerColumns(), this);
    lines_ = new StatisticsTable(lineColumns(), this);

    tabStatistics = new QTabWidget(this);
    tabStatistics->setObjectName(QStringLiteral("tabStatistics"));
    tblNumbers = addTable(QStringLiteral("tblNumbers"), numbers_);
    tabStatistics->addTab(tblNumbers, QStringLiteral("&Numbers"));

    auto* pairsPage = new QWidget;
    auto* pairsLayout = new QHBoxLayout(pairsPage);
    tblPairs = addTable(QStringLiteral("tblPairs"), pairs_);
    pairsLayout->addWidget(tblPairs, 3);
    auto* partnersLayout = new QVBoxLayout;
    auto* partnersOf = new QLabel(QStringLiteral("Partners &of:"));
    txtPartners = new QLineEdit;
    txtPartners->setObjectName(QStringLiteral("txtPartners"));
    txtPartners->setMaxLength(2);
    // The validator lets an empty box or a 0 stand as unfinished input, and textChanged is sent
    // for those as well, so showPartners() checks the range itself.
    txtPartners->setValidator(new QIntValidator(1, BallNumbers, txtPartners));
    partnersOf->setBuddy(txtPartners);
    tblPartners = addTable(QStringLiteral("tblPartners"), partners_);
    partnersLayout->addWidget(partnersOf);
    partnersLayout->addWidget(txtPartners);
    partnersLayout->addWidget(tblPartners, 1);
    pairsLayout->addLayout(partnersLayout, 2);
    tabStatistics->addTab(pairsPage, QStringLiteral("P&airs"));
    connect(txtPartners, &QLineEdit::textChanged, this, &StatisticsWindow::showPartners);

    tblLines = addTable(QStringLiteral("tblLines"), lines_);
    // The names take the room the figures leave.
    tblLines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabStatistics->addTab(tblLines, QStringLiteral("&Lines"));

    // The object name is set apart from the caption, so a button can be found by name whatever its
    // caption says.
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdExport = button("cmdExport", QStringLiteral("&Export..."));
    cmdPrint = button("cmdPrint", QStringLiteral("&Print..."));
    cmdSavePdf = button("cmdSavePdf", QStringLiteral("&Save As PDF..."));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    connect(cmdExport, &QPushButton::clicked, this, &StatisticsWindow::cmdExport_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &StatisticsWindow::cmdPrint_Click);
    connect(cmdSavePdf, &QPushButton::clicked, this, &StatisticsWindow::cmdSavePdf_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSavePdf);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabStatistics, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    // Comes last, when the views and their modelReset connections exist: a message set earlier
    // would not get its span across the columns.
    refresh();
    tblNumbers->setFocus();
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::closeEvent(QCloseEvent* event) {
    // The place is stored under the object name, so changing that name loses the place saved
    // before.
    saveWindowPlace(objectName(), this);
    QWidget::closeEvent(event);
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window from wherever the focus is, as it closes a box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Builds a view over table with a sorting model between them. The sorting model belongs to the
// view, while the view has no parent until the caller puts it in a tab or layout.
QTableView* StatisticsWindow::addTable(const QString& name, StatisticsTable* table) {
    auto* view = new QTableView;
    view->setObjectName(name);
    auto* sorted = new StatisticsSort(table, view);
    // The model is set before the widths, since the header has no sections to resize until it
    // knows the columns.
    view->setModel(sorted);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    // A cell holds one short line: no wrapping to lay out when it is painted.
    view->setWordWrap(false);
    // Tab leaves the table, as it leaves any other control of the window.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // In the table's own order until a header is clicked.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the column of the indicator, so the indicator must already
    // be at -1 here.
    view->setSortingEnabled(true);
    // Widths made once for the widest figures, not measured over the rows at each refresh.
    const QFontMetrics metrics(view->font());
    const QList<StatisticsColumn>& columns = table->columns();
    for (int column = 0; column < columns.size(); ++column) {
        // The column has to hold its title as well as its widest figure: "Draws Since" is longer
        // than "00000", so there the title decides.
        const int text = std::max(metrics.horizontalAdvance(columns.at(column).title),
                                  metrics.horizontalAdvance(columns.at(column).widest));
        // The header's own measure keeps its caption, in the header's face and beside the sort
        // mark, whole.
        view->horizontalHeader()->resizeSection(
            column,
            std::max(text + ColumnPadding, view->horizontalHeader()->sectionSizeHint(column)));
    }
    // Spans belong to the view and not to the model, so they are set again at each reset. A
    // message is the one row of its table, so it is at row 0 in any order and may take the full
    // width.
    connect(sorted, &QAbstractItemModel::modelReset, view, [view, table] {
        view->clearSpans();
        if (table->showsMessage())
            view->setSpan(0, 0, 1, table->columnCount());
    });
    return view;
}

void StatisticsWindow::refresh() {
    context_.services.pointer.busy();
    guarded(context_.services, [this] {
        Database& db = context_.AppDatabase;
        // The draws are read once and serve all the tables, so the figures shown together come
        // from the same draws.
        const std::vector<DrawnRow> draws = readDrawHistory(db);
        if (draws.empty()) {
            // With no pair figures held, showPartners() gives the message for no draws whatever
            // number is typed.
            pairStatistics_.reset();
            numbers_->setMessage(NoDrawsText);
            pairs_->setMessage(NoDrawsText);
        } else {
            pairStatistics_.emplace(draws);
            numbers_->setRows(numberRows(numberStatistics(draws)));
            pairs_->setRows(pairRows(pairStatistics_->mostFrequent(ShownPairs)));
        }
        // Has to follow the change of pairStatistics_, so that the partners of the number already
        // typed are taken from the new figures.
        showPartners();

        // A Winnings row that cannot be read leaves the draws' figures shown.
        std::vector<QDate> drawDates;
        drawDates.reserve(draws.size());
        for (const DrawnRow& draw : draws)
            drawDates.push_back(draw.date);
        const LineRecords records = lineRecords(db, drawDates);
        // Tested here because lineRows() would otherwise give a table of nothing but a total.
        if (records.lines.empty())
            lines_->setMessage(NoLinesText);
        else
            lines_->setRows(lineRows(records));
    });
    context_.services.pointer.normal();
}

// Runs at each change of the text and from refresh(). Missing draws are tested before the number,
// so the user is not asked for one that could give nothing. Then an empty box or 0 asks for a
// number, and 7 lists up to ten partners of ball 7.
void StatisticsWindow::showPartners() {
    bool isNumber = false;
    const int number = txtPartners->text().toInt(&isNumber);
    if (!pairStatistics_) {
        partners_->setMessage(NoDrawsText);
    } else if (!isNumber || number < 1 || number > BallNumbers) {
        partners_->setMessage(ChoosePartnerText);
    } else {
        const std::vector<PairFigures> partners =
            pairStatistics_->partnersOf(number, ShownPartners);
        if (partners.empty())
            partners_->setMessage(NoPartnersText);
        else
            partners_->setRows(partnerRows(partners));
    }
}

// The array must follow the order in which the constructor adds the tabs. The Pairs tab stands for
// its pair table, so the partners beside it are not exported or printed. With no current tab the
// index is -1, and at() throws instead of reading outside the array.
QTableView* StatisticsWindow::tableInView() const {
    const std::array<QTableView*, 3> tables{tblNumbers, tblPairs, tblLines};
    return tables.at(std::size_t(tabStatistics->currentIndex()));
}

// Takes out the mark of the shortcut key: "P&airs" becomes "Pairs", fit for a file name or
// heading.
QString StatisticsWindow::titleInView() const {
    return tabStatistics->tabText(tabStatistics->currentIndex()).remove(u'&');
}

void StatisticsWindow::cmdExport_Click() {
    guarded(context_.services, [this] {
        const QString path = context_.services.files.saveFileName(
            QStringLiteral("Export Statistics"),
            documentsPath(QStringLiteral("Statistics %1.csv").arg(titleInView())),
            QStringLiteral("CSV files (*.csv)"));
        // An empty path means no file was chosen, and nothing is written.
        if (path.isEmpty())
            return;
        context_.services.pointer.busy();
        // ExportRole writes dates in the form for CSV files, where the screen has the form for
        // lists.
        saveCsvFile(path, tableText(*tableInView()->model(), ExportRole));
        context_.services.pointer.normal();
    });
}

void StatisticsWindow::cmdPrint_Click() {
    guarded(context_.services, [this] {
        const std::optional<PrintChoice> choice = context_.services.printDialog.choosePrinter(
            QStringLiteral("Statistics %1").arg(titleInView()));
        if (!choice)
            return;
        // The choice is made before the document is built, so leaving the dialog without one costs
        // no work and prints nothing.
        produceTableInView([&choice](Printer& printer) { printer.printDocument(*choice); });
    });
}

void StatisticsWindow::cmdSavePdf_Click() {
    guarded(context_.services, [this] {
        const QString path = context_.services.files.saveFileName(
            QStringLiteral("Save Statistics As PDF"),
            documentsPath(QStringLiteral("Statistics %1.pdf").arg(titleInView())),
            QStringLiteral("PDF files (*.pdf)"));
        if (path.isEmpty())
            return;
        produceTableInView([&path](Printer& printer) { printer.saveDocumentAsPdf(path); });
    });
}

// Printing and saving as PDF share this path and differ just in destination. The first function
// writes the table into the printer's document, and destination says where the finished document
// goes.
void StatisticsWindow::produceTableInView(const DocumentDestination& destination) {
    producePrintedDocument(
        context_,
        [this](Printer& printer) {
            writeStatisticsTable(printer, *tableInView()->model(), titleInView(),
                                 context_.services.clock.today());
        },
        destination);
}
