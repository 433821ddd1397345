#pragma once

#include "store/ChangeHistory.h"

#include <QWidget>
#include <vector>

struct AppContext;
class HistoryModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The History page: every change the program wrote to the file, newest first, filtered by kind
// and by text, and exported as CSV.
class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(AppContext& context, QWidget* parent = nullptr);

    void refresh();

    QLabel* lblHistorySince = nullptr;
    QComboBox* cboHistoryKind = nullptr;
    QLineEdit* txtHistoryFilter = nullptr;
    QTableView* tblHistory = nullptr;
    QPushButton* cmdExportHistory = nullptr;

private:
    void cmdExportHistory_Click();

    AppContext& context_;
    HistoryModel* model_ = nullptr;
};
