/*
 * Builds the page and joins its boxes to the payment, balance and stake functions of the members
 * logic. refresh reads everything again and fills both tables, the member chooser and the stake
 * box. The two write handlers go through membersWrite and learn from a local flag whether the
 * entry was taken, then call refresh to show what is stored. The arrears buttons share
 * produceArrears and differ in the destination they hand it: the printer or a PDF file.
 */
#include "members/PaymentsPage.h"

#include "common/Dates.h"
#include "members/ArrearsList.h"
#include "members/MembersWrite.h"
#include "members/logic/MemberEdits.h"
#include "members/logic/Stake.h"
#include "pagebase/AppContext.h"
#include "pagebase/DocumentsFolder.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Read-only table whose rows are selected whole. The last column stretches to fill the width, so
// callers set widths for the other columns. With tab key navigation off, Tab leaves the table
// instead of walking its cells.
QTableWidget* table(const char* name, const QStringList& titles, QWidget* parent) {
    auto* view = new QTableWidget(0, int(titles.size()), parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setHorizontalHeaderLabels(titles);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The item has no owner until setItem hands it to a table, so a cell made here must be placed in
// one.
QTableWidgetItem* cell(const QString& text, bool amount = false) {
    auto* item = new QTableWidgetItem(text);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The widgets are children of the page, which deletes them. No data is read here, so the tables
// and boxes stay empty until refresh runs.
PaymentsPage::PaymentsPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    tblPayments = table("tblPayments",
                        {QStringLiteral("Date"), QStringLiteral("Member"), QStringLiteral("Amount"),
                         QStringLiteral("Note")},
                        this);
    tblPayments->setColumnWidth(0, 80);
    tblPayments->setColumnWidth(1, 150);
    tblPayments->setColumnWidth(2, 90);
    tblBalances = table("tblBalances",
                        {QStringLiteral("Member"), QStringLiteral("Paid"), QStringLiteral("Staked"),
                         QStringLiteral("Balance")},
                        this);
    tblBalances->setColumnWidth(0, 170);
    for (const int column : {1, 2})
        tblBalances->setColumnWidth(column, 90);

    cboPaymentMember = new QComboBox(this);
    cboPaymentMember->setObjectName(QStringLiteral("cboPaymentMember"));
    // The limit holds for setText as well as for typing: QLineEdit cuts longer text. The date box
    // must therefore have room for whatever listDateText writes into it.
    const auto box = [this](const char* name, int maxLength) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    txtPaymentDate = box("txtPaymentDate", 11);
    txtPaymentAmount = box("txtPaymentAmount", 20);
    txtPaymentNote = box("txtPaymentNote", 100);
    txtStake = box("txtStake", 20);
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog an auto-default button is pressed by Enter. Enter is wired to the edit boxes
        // below, so the buttons must not answer it too.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddPayment = button("cmdAddPayment", QStringLiteral("Add &Payment"));
    cmdSetStake = button("cmdSetStake", QStringLiteral("Set Sta&ke"));
    cmdPrintArrears = button("cmdPrintArrears", QStringLiteral("Pr&int Arrears..."));
    cmdArrearsPdf = button("cmdArrearsPdf", QStringLiteral("Arrears As PD&F..."));
    connect(cmdAddPayment, &QPushButton::clicked, this, &PaymentsPage::cmdAddPayment_Click);
    connect(cmdSetStake, &QPushButton::clicked, this, &PaymentsPage::cmdSetStake_Click);
    // Enter in the date, amount or note box does the same as Add Payment.
    for (QLineEdit* edit : {txtPaymentDate, txtPaymentAmount, txtPaymentNote})
        connect(edit, &QLineEdit::returnPressed, this, &PaymentsPage::cmdAddPayment_Click);
    connect(txtStake, &QLineEdit::returnPressed, this, &PaymentsPage::cmdSetStake_Click);
    // produceArrears reads the database without a guard of its own, so both buttons call it inside
    // guarded.
    connect(cmdPrintArrears, &QPushButton::clicked, this, [this] {
        guarded(context_.services,
                [this] { produceArrears([](Printer& printer) { printer.endDocument(); }); });
    });
    connect(cmdArrearsPdf, &QPushButton::clicked, this, [this] {
        guarded(context_.services, [this] {
            // Today's date goes into the suggested name: on 9 March 2024 it is "Arrears
            // 2024-03-09.pdf".
            const QString path = context_.services.files.saveFileName(
                QStringLiteral("Save Arrears As PDF"),
                documentsPath(QStringLiteral("Arrears %1.pdf")
                                  .arg(context_.services.clock.today().toString(
                                      QStringLiteral("yyyy-MM-dd")))),
                QStringLiteral("PDF files (*.pdf)"));
            // With no path chosen nothing is read or produced.
            if (!path.isEmpty())
                produceArrears([&path](Printer& printer) { printer.saveDocumentAsPdf(path); });
        });
    });

    auto* form = new QFormLayout;
    // The buddy makes the caption's Alt letter jump to the field. The page uses P, K, I, F, M, D,
    // A, O and T, and a new caption needs a letter outside these, or Alt stops going straight to
    // one control.
    const auto row = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Member:"), cboPaymentMember);
    row(QStringLiteral("Pai&d On:"), txtPaymentDate);
    row(QStringLiteral("&Amount:"), txtPaymentAmount);
    row(QStringLiteral("N&ote:"), txtPaymentNote);
    auto* stakeRow = new QHBoxLayout;
    auto* stakeLabel = new QLabel(QStringLiteral("S&take Per Line:"));
    stakeLabel->setBuddy(txtStake);
    stakeRow->addWidget(stakeLabel);
    stakeRow->addWidget(txtStake);
    stakeRow->addWidget(cmdSetStake);
    stakeRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(tblPayments, 1);
    left->addLayout(form);
    left->addWidget(cmdAddPayment, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(tblBalances, 1);
    right->addLayout(stakeRow);
    auto* arrearsRow = new QHBoxLayout;
    arrearsRow->addWidget(cmdPrintArrears);
    arrearsRow->addWidget(cmdArrearsPdf);
    arrearsRow->addStretch(1);
    right->addLayout(arrearsRow);
    auto* layout = new QHBoxLayout(this);
    // Equal stretch gives payments and balances half the width each, while the tables take the
    // spare height within their halves.
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    // The balances table is created right after the payments table, so the default order would go
    // from one to the other and skip past the payment fields. This chain walks the left half
    // first, then the right.
    setTabOrder(tblPayments, cboPaymentMember);
    setTabOrder(cboPaymentMember, txtPaymentDate);
    setTabOrder(txtPaymentDate, txtPaymentAmount);
    setTabOrder(txtPaymentAmount, txtPaymentNote);
    setTabOrder(txtPaymentNote, cmdAddPayment);
    setTabOrder(cmdAddPayment, tblBalances);
    setTabOrder(tblBalances, txtStake);
    setTabOrder(txtStake, cmdSetStake);
    setTabOrder(cmdSetStake, cmdPrintArrears);
    setTabOrder(cmdPrintArrears, cmdArrearsPdf);
}

// Safe to call again at any time as far as the entry goes: the chosen member and a typed date
// stay, but the stake box is overwritten with the stored stake.
void PaymentsPage::refresh() {
    std::vector<Payment> payments;
    std::vector<Member> members;
    Money stake;
    // The four reads come first and land in variables declared outside the lambda, so the filling
    // below needs no database.
    guarded(context_.services, [&] {
        Database& db = context_.AppDatabase;
        payments = readPayments(db);
        balances_ = balances(db);
        members = readMembers(db);
        stake = stakePerLine(db);
    });
    tblPayments->setRowCount(int(payments.size()));
    for (int r = 0; r < int(payments.size()); ++r) {
        const Payment& p = payments[std::size_t(r)];
        // setItem deletes the item that was in the cell before, so filling the table again leaks
        // nothing.
        tblPayments->setItem(r, 0, cell(listDateText(p.paidOn)));
        tblPayments->setItem(r, 1, cell(p.memberName));
        tblPayments->setItem(r, 2, cell(formatCurrency(p.amount), true));
        tblPayments->setItem(r, 3, cell(p.note));
    }
    if (!payments.empty())
        tblPayments->scrollToBottom();
    tblBalances->setRowCount(int(balances_.size()));
    for (int r = 0; r < int(balances_.size()); ++r) {
        const Balance& b = balances_[std::size_t(r)];
        // An account in arrears reads "owes" with the owed amount; other accounts show the plain
        // balance.
        const QString balance = b.inArrears()
                                    ? QStringLiteral("owes %1").arg(formatCurrency(b.owed()))
                                    : formatCurrency(b.balance());
        const QList<QTableWidgetItem*> cells{
            cell(b.hasLeft ? b.memberName + QStringLiteral(" (left)") : b.memberName),
            cell(formatCurrency(b.paid), true), cell(formatCurrency(b.staked), true),
            cell(balance, true)};
        for (int c = 0; c < cells.size(); ++c) {
            // The colour goes on each cell of the row, since a table item carries its own
            // foreground.
            if (b.inArrears())
                cells.at(c)->setForeground(QColor(255, 0, 0));
            tblBalances->setItem(r, c, cells.at(c));
        }
    }
    // Must be read before clear, which drops the choice. With an empty chooser the data is invalid
    // and gives 0.
    const qint64 chosen = cboPaymentMember->currentData().toLongLong();
    cboPaymentMember->clear();
    // Members who have left are not offered, except one who is chosen already. With 7 chosen and
    // members 3, 7 (left) and 9 (left), the list holds 3 and 7, and index 1 is selected. If the
    // chosen member is gone, the combo box stays on its first entry.
    for (const Member& m : members) {
        if (m.hasLeft() && chosen != m.id)
            continue;
        cboPaymentMember->addItem(m.name, m.id);
        if (m.id == chosen)
            cboPaymentMember->setCurrentIndex(cboPaymentMember->count() - 1);
    }
    // Filled only when empty, so a date typed for a batch of payments survives the refresh after
    // each one.
    if (txtPaymentDate->text().isEmpty())
        txtPaymentDate->setText(listDateText(context_.services.clock.today()));
    txtStake->setText(formatCurrency(stake));
}

void PaymentsPage::cmdAddPayment_Click() {
    bool added = false;
    const QDate today = context_.services.clock.today();
    const QString dateText = txtPaymentDate->text().trimmed();
    // An empty box means today. Other text is parsed with the default locale and this year, and
    // the result goes to addPayment.
    const QDate paidOn =
        dateText.isEmpty() ? today : parseDateText(dateText, QLocale(), today.year());
    membersWrite(context_, [&] {
        addPayment(context_.AppDatabase, cboPaymentMember->currentData().toLongLong(), paidOn,
                   txtPaymentAmount->text(), txtPaymentNote->text());
        // Reached only when addPayment has not thrown. After a refusal the flag stays false and
        // the fields keep what was typed, ready to be corrected.
        added = true;
    });
    if (!added)
        return;
    // Amount and note are cleared, while date and member stay, and the focus returns to the amount
    // for the next payment.
    txtPaymentAmount->clear();
    txtPaymentNote->clear();
    refresh();
    txtPaymentAmount->setFocus();
    // Sent last, when this page already shows the new payment.
    Q_EMIT changed();
}

void PaymentsPage::cmdSetStake_Click() {
    bool set = false;
    membersWrite(context_, [&] {
        setStakePerLine(context_.AppDatabase, txtStake->text());
        set = true;
    });
    // Runs after a refusal too, which puts the stored stake back in the box. It also comes before
    // the notice, so the notice quotes the stake as formatted from the database, not as typed.
    refresh();
    if (set)
        context_.services.dialogs.notice(
            QStringLiteral("Stake Per Line Set: Rosters Sealed From Now On Use %1...")
                .arg(txtStake->text()));
}

// Reads the arrears afresh instead of using balances_, so the list doesn't depend on the last
// refresh.
void PaymentsPage::produceArrears(const DocumentDestination& destination) {
    const std::vector<Balance> owing = arrears(context_.AppDatabase);
    const QDate today = context_.services.clock.today();
    // The lambda refers to owing and today on this stack frame, so it must not be kept beyond this
    // call.
    producePrintedDocument(
        context_, [&](Printer& printer) { writeArrearsList(printer, owing, today); }, destination);
}
