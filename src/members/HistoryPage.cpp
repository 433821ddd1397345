/*
 * Builds a page that lists the change history through a HistoryModel and writes the listed rows to
 * a CSV file. A change of the kind box or of the filter text runs refresh, which reads the history
 * again with both filters and hands the entries to the model. The export takes its rows from that
 * model, not from the database, so the file holds what the last refresh listed. The constructor
 * reads no entries: the owner must call refresh to fill the page.
 */
#include "members/HistoryPage.h"

#include "csv/CsvFile.h"
#include "members/HistoryModel.h"
#include "members/logic/History.h"
#include "pagebase/AppContext.h"
#include "pagebase/DocumentsFolder.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString EveryKind = QStringLiteral("(every kind)");

} // namespace

HistoryPage::HistoryPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    lblHistorySince = new QLabel(this);
    lblHistorySince->setObjectName(QStringLiteral("lblHistorySince"));
    lblHistorySince->setWordWrap(true);
    cboHistoryKind = new QComboBox(this);
    cboHistoryKind->setObjectName(QStringLiteral("cboHistoryKind"));
    // refresh reads an item's data, not its caption; this item carries a null string in place of a
    // kind.
    cboHistoryKind->addItem(EveryKind, QString());
    for (const QString& kind : changeKinds())
        cboHistoryKind->addItem(kind, kind);
    txtHistoryFilter = new QLineEdit(this);
    txtHistoryFilter->setObjectName(QStringLiteral("txtHistoryFilter"));
    txtHistoryFilter->setMaxLength(100);
    txtHistoryFilter->setClearButtonEnabled(true);

    model_ = new HistoryModel(this);
    tblHistory = new QTableView(this);
    tblHistory->setObjectName(QStringLiteral("tblHistory"));
    tblHistory->setModel(model_);
    tblHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next control instead of stepping through its cells.
    tblHistory->setTabKeyNavigation(false);
    tblHistory->setWordWrap(false);
    tblHistory->verticalHeader()->hide();
    // Every row one line high, so a long history lists without measuring each row.
    tblHistory->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblHistory->horizontalHeader()->setStretchLastSection(true);
    // When, Kind, Command and Before take 610 pixels together; After, the last, stretches over
    // what is left.
    tblHistory->setColumnWidth(0, 120);
    tblHistory->setColumnWidth(1, 80);
    tblHistory->setColumnWidth(2, 150);
    tblHistory->setColumnWidth(3, 260);

    cmdExportHistory = new QPushButton(QStringLiteral("E&xport..."), this);
    cmdExportHistory->setObjectName(QStringLiteral("cmdExportHistory"));
    cmdExportHistory->setAutoDefault(false);

    // Connected only now: the first item added to the box changes its index, which would run
    // refresh before model_ and txtHistoryFilter exist.
    connect(cboHistoryKind, &QComboBox::currentIndexChanged, this, &HistoryPage::refresh);
    connect(txtHistoryFilter, &QLineEdit::textChanged, this, &HistoryPage::refresh);
    connect(cmdExportHistory, &QPushButton::clicked, this, &HistoryPage::cmdExportHistory_Click);

    auto* kindLabel = new QLabel(QStringLiteral("&Kind:"), this);
    kindLabel->setBuddy(cboHistoryKind);
    auto* filterLabel = new QLabel(QStringLiteral("&Text:"), this);
    filterLabel->setBuddy(txtHistoryFilter);
    auto* filters = new QHBoxLayout;
    filters->addWidget(kindLabel);
    filters->addWidget(cboHistoryKind);
    filters->addWidget(filterLabel);
    filters->addWidget(txtHistoryFilter, 1);
    filters->addWidget(cmdExportHistory);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHistorySince);
    layout->addLayout(filters);
    layout->addWidget(tblHistory, 1);
    setTabOrder(cboHistoryKind, txtHistoryFilter);
    setTabOrder(txtHistoryFilter, cmdExportHistory);
    setTabOrder(cmdExportHistory, tblHistory);
}

void HistoryPage::refresh() {
    guarded(context_.services, [this] {
        Database& db = context_.AppDatabase;
        lblHistorySince->setText(historySinceText(db));
        // readHistory runs before setEntries is entered, so if it throws, the table keeps the
        // entries it had.
        model_->setEntries(readHistory(db, cboHistoryKind->currentData().toString(),
                                       txtHistoryFilter->text()));
    });
}

void HistoryPage::cmdExportHistory_Click() {
    guarded(context_.services, [this] {
        const QString path = context_.services.files.saveFileName(
            QStringLiteral("Export History"),
            documentsPath(QStringLiteral("History %1.csv")
                              .arg(context_.services.clock.today().toString(
                                  QStringLiteral("yyyy-MM-dd")))),
            QStringLiteral("CSV files (*.csv)"));
        // Without a path nothing is written and no notice is shown.
        if (path.isEmpty())
            return;
        context_.services.pointer.busy();
        saveCsvFile(path, model_->rowsText());
        context_.services.pointer.normal();
        // Reached only when saveCsvFile has not thrown. The count leaves out the title row: 3
        // entries make 4 rows in the file.
        context_.services.dialogs.notice(
            QStringLiteral("%1 entries of the history exported...").arg(model_->rowCount()));
    });
}
