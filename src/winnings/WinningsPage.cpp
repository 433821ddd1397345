/*
 * Lists the stored winnings with their total and switches between two sets of controls: the print
 * button for viewing, and the amount box with its two buttons for editing. enter() fills the list
 * and goes back to viewing. A double-click finds the table row behind the listed one and holds it
 * in chosen_, which Update writes and empties before it asks for the page to be entered again. The
 * three report actions share one way of producing the document and differ only in where it is
 * sent.
 */
#include "winnings/WinningsPage.h"

#include "common/Failures.h"
#include "common/Money.h"
#include "pagebase/AppContext.h"
#include "pagebase/DocumentsFolder.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/PrizeBox.h"
#include "pagebase/TableRows.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "platform/Printer.h"
#include "store/ListedRows.h"
#include "store/Schema.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FocusBox.h"
#include "widgets/LayoutFont.h"
#include "widgets/ListBox.h"
#include "widgets/PageControls.h"
#include "winnings/WinningsReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// How many rows listed above the selected one read as it does.
int sameRowsBefore(const ListBox* list, const QString& row) {
    // Needs a selected row, since first() on an empty list is invalid; the double-click handler
    // returns before calling this when there is none. With rows A, B, A, A and the last one
    // selected, the result is 2.
    const int selected = list->selectionModel()->selectedIndexes().first().row();
    int same = 0;
    for (int i = 0; i < selected; ++i) {
        if (list->rowText(i) == row)
            ++same;
    }
    return same;
}

} // namespace

WinningsPage::WinningsPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    auto* list = addControl<ListBox>(this, QStringLiteral("lstWinnings"), {360, 600, 9015, 3420});
    list->setUniformItemSizes(true);
    rows_ = new TableRows(list, tableName::Winnings, winningsListFields(), winningsRowOf);
    connect(list, &ListBox::rowChosen, this, &WinningsPage::lstWinnings_DblClick);
    lstWinnings = list;
    addLabel(this, QStringLiteral("Total Winnings To Date:"), {360, 4200, 2175, 255},
             LabelStyle::Bold);
    lblTotalWin = addLabel(this, {}, {2640, 4200, 3255, 255}, LabelStyle::Bold,
                           QStringLiteral("lblTotalWin"));
    setTextColour(lblTotalWin, QColor(255, 0, 0));
    lblWinAmount = addLabel(this, QStringLiteral("Enter New Win Amount:"), {360, 4680, 2175, 255},
                            LabelStyle::Bold, QStringLiteral("lblWinAmount"));
    txtAmount = addControl<QLineEdit>(this, QStringLiteral("txtAmount"), {360, 5040, 2055, 375});
    QFont bold = txtAmount->font();
    bold.setBold(true);
    txtAmount->setFont(bold);
    txtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFont buttonFace = timesFont(9.75);
    cmdUpdateAmount = addButton(this, QStringLiteral("cmdUpdateAmount"), QStringLiteral("&Update"),
                                {2880, 5040, 1455, 375}, buttonFace);
    cmdCancelUpdate = addButton(this, QStringLiteral("cmdCancelUpdate"), QStringLiteral("&Cancel"),
                                {4440, 5040, 1455, 375}, buttonFace);
    // The print button takes the same place as the amount box, 360 by 5040, so the two must not be
    // shown together; showViewing() and showEditing() keep them apart.
    CmdPrintWinnings = addButton(this, QStringLiteral("CmdPrintWinnings"), QStringLiteral("&Print"),
                                 {360, 5040, 1455, 375}, buttonFace);
    connect(cmdUpdateAmount, &QPushButton::clicked, this, &WinningsPage::cmdUpdateAmount_Click);
    // Cancel writes nothing and clears nothing itself: the chosen row is dropped and the editor
    // hidden when enter() runs.
    connect(cmdCancelUpdate, &QPushButton::clicked, this, &TabPage::reenterRequested);
    connect(CmdPrintWinnings, &QPushButton::clicked, this, &WinningsPage::CmdPrintWinnings_Click);
}

QList<HintRow> WinningsPage::hintRows() const {
    return {{lstWinnings, QStringLiteral("Double click on line to edit amount won."), 0, 5500},
            {cmdUpdateAmount, QStringLiteral("Update the winning amount."), 650, 500},
            {cmdCancelUpdate, QStringLiteral("Cancel and return to view mode."), 650, 500},
            {CmdPrintWinnings, QStringLiteral("Print the winnings report."), 700, 500}};
}

void WinningsPage::enter() {
    showViewing();
    chosen_.reset();

    // The caption stays empty until the total of the listed rows is known, so the page never
    // shows a total that does not belong to its list.
    lblTotalWin->clear();
    // A total beyond what an amount holds is said as such; every row is listed all the same.
    std::optional<Money> total = Money();
    // listedTotal_ is replaced only when list() returns true. Otherwise the sum made here is
    // dropped and the earlier total still stands for the rows on show. Once plus() gives no value,
    // total stays empty and the remaining rows are not added.
    if (rows_->list(context_.AppDatabase, [&total](const HeldRows& rows, qsizetype row) {
            if (total)
                total = total->plus(rows.money(row, winningsAmountField));
        }))
        listedTotal_ = total;
    lblTotalWin->setText(formatTotal(listedTotal_));
}

void WinningsPage::lstWinnings_DblClick() {
    guarded(context_.services, [this] {
        // The editor opens even if no row is found below. The box is then empty and chosen_ unset,
        // so Update ends in nothingToUpdate instead of a write.
        showEditing();
        // Whatever was open before is dropped first: Update never writes to a row that this
        // double-click did not find.
        chosen_.reset();
        txtAmount->clear();
        txtAmount->setFocus();
        const std::optional<QString> row = lstWinnings->selectedRow();
        if (!row)
            return;
        // Several winnings can read alike in the list, so the text alone does not settle which is
        // meant; the number of equal rows above the selected one does.
        std::optional<ChosenWinning> chosen =
            chooseWinning(context_.AppDatabase, *row, sameRowsBefore(lstWinnings, *row));
        if (!chosen)
            return;
        // setText() resets the box's modified flag, so the amount filled in here does not count as
        // unsaved work until the user types over it.
        txtAmount->setText(formatCurrency(chosen->amount()));
        focusWholeText(txtAmount);
        // Kept last: if reading or showing the amount throws, chosen_ is still empty and Update
        // has no row to write.
        chosen_ = std::move(chosen);
    });
}

QPushButton* WinningsPage::mainButton() const {
    return cmdUpdateAmount;
}

QPushButton* WinningsPage::cancelButton() const {
    return cmdCancelUpdate;
}

void WinningsPage::cmdUpdateAmount_Click() {
    guardedWrite(context_, [this] {
        if (!chosen_)
            throw failures::nothingToUpdate();
        // Read before anything is written: a prize is never negative.
        const Money amount = prizeInBox(txtAmount);
        correctAmount(*chosen_, amount);
        // Reached only when correctAmount() has returned. If it throws, the row stays chosen and
        // Update can be pressed again.
        chosen_.reset();
        context_.services.dialogs.notice(QStringLiteral("Amount Updated..."));
        Q_EMIT reenterRequested();
    });
}

void WinningsPage::CmdPrintWinnings_Click() {
    guarded(context_.services, [this] {
        produceWinningsReport(context_, [this](Printer& printer) {
            const QString sentTo = printer.endDocument();
            Q_EMIT statusMessage(QStringLiteral("Report sent to %1").arg(sentTo));
        });
    });
}

void WinningsPage::saveReportAsPdf() {
    guarded(context_.services, [this] {
        const QString path = context_.services.files.saveFileName(
            QStringLiteral("Save Report As PDF"), documentsPath(QStringLiteral("Winnings.pdf")),
            QStringLiteral("PDF files (*.pdf)"));
        // The path is asked for before the report is written, so an empty answer ends here with no
        // document begun. The destination below holds path by reference and has to run before this
        // function returns.
        if (path.isEmpty())
            return;
        produceWinningsReport(context_,
                              [&path](Printer& printer) { printer.saveDocumentAsPdf(path); });
    });
}

void WinningsPage::previewReport() {
    guarded(context_.services, [this] {
        produceWinningsReport(context_, [this](Printer& printer) {
            // The preview waits for the user, who may print from it.
            context_.services.pointer.normal();
            printer.previewDocument();
        });
    });
}

// Must hide whatever showEditing() shows, and the other way round; a control added to one belongs
// in the other too. The hidden state of txtAmount also tells hasUnsavedWork() whether an edit is
// open.
void WinningsPage::showViewing() {
    CmdPrintWinnings->show();
    lblWinAmount->hide();
    txtAmount->hide();
    cmdUpdateAmount->hide();
    cmdCancelUpdate->hide();
}

void WinningsPage::showEditing() {
    CmdPrintWinnings->hide();
    lblWinAmount->show();
    txtAmount->show();
    cmdUpdateAmount->show();
    cmdCancelUpdate->show();
}

bool WinningsPage::hasUnsavedWork() const {
    // isHidden() tells whether the box itself was hidden, so an open edit still counts while the
    // whole page is out of sight, when isVisible() would be false.
    return !txtAmount->isHidden() && txtAmount->isModified();
}
