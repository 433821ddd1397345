#pragma once

#include "analysis/logic/PairStatistics.h"
#include "pagebase/PrintedDocument.h"

#include <QWidget>
#include <optional>

struct AppContext;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class StatisticsTable;

// The window Statistics: how long since each number came up, which numbers come together, and
// what each line of the syndicate has won, computed from the tables as they are. Each table sorts
// by the column whose header is clicked, and keeps that order while the window is open.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(AppContext& context, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // Computes the figures again from the tables, under the busy pointer; a table whose figures
    // have not changed keeps its selection and scroll.
    void refresh();

    QTabWidget* tabStatistics = nullptr;
    QTableView* tblNumbers = nullptr;
    QTableView* tblPairs = nullptr;
    QLineEdit* txtPartners = nullptr;
    QTableView* tblPartners = nullptr;
    QTableView* tblLines = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSavePdf = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableView* addTable(const QString& name, StatisticsTable* table);
    void showPartners();
    void cmdExport_Click();
    void cmdPrint_Click();
    void cmdSavePdf_Click();
    // The table in view written into the printer's document and sent to destination.
    void produceTableInView(const DocumentDestination& destination);
    // The table of the tab shown, and the tab's caption.
    QTableView* tableInView() const;
    QString titleInView() const;

    AppContext& context_;
    StatisticsTable* numbers_ = nullptr;
    StatisticsTable* pairs_ = nullptr;
    StatisticsTable* partners_ = nullptr;
    StatisticsTable* lines_ = nullptr;
    std::optional<PairStatistics> pairStatistics_;
};
