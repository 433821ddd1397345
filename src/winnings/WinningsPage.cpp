#include "winnings/WinningsPage.h"

#include "common/Money.h"
#include "pagebase/AppContext.h"
#include "pagebase/ListFill.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "widgets/ClickableLabel.h"
#include "widgets/PageControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

WinningsPage::WinningsPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    lstWinnings =
        addControl<QListWidget>(this, QStringLiteral("lstWinnings"), {360, 600, 9015, 3420});
    lstWinnings->setUniformItemSizes(true);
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
    cmdUpdateAmount = addButton(this, QStringLiteral("cmdUpdateAmount"), QStringLiteral("Update"),
                                {2880, 5040, 1455, 375});
    cmdCancelUpdate = addButton(this, QStringLiteral("cmdCancelUpdate"), QStringLiteral("Cancel"),
                                {4440, 5040, 1455, 375});
    CmdPrintWinnings = addButton(this, QStringLiteral("CmdPrintWinnings"), QStringLiteral("Print"),
                                 {360, 5040, 1455, 375});
    connect(cmdCancelUpdate, &QPushButton::clicked, this, &TabPage::reenterRequested);
}

QList<HintRow> WinningsPage::hintRows() const {
    return {{lstWinnings, QStringLiteral("Double click on line to edit amount won."), 0, 5500},
            {cmdUpdateAmount, QStringLiteral("Update the winning amount."), 650, 500},
            {cmdCancelUpdate, QStringLiteral("Cancel and return to view mode."), 650, 500},
            {CmdPrintWinnings, QStringLiteral("Print the winnings report."), 700, 500}};
}

void WinningsPage::enter() {
    CmdPrintWinnings->show();
    lblWinAmount->hide();
    txtAmount->hide();
    cmdUpdateAmount->hide();
    cmdCancelUpdate->hide();

    // The caption stays empty until the total of the listed rows is known, so the page never
    // shows a total that does not belong to its list.
    lblTotalWin->clear();
    Recordset winnings = context_.AppDatabase.openRecordset(QStringLiteral("Winnings"));
    Money total;
    listTable(lstWinnings, winnings, [&total](const Recordset& row) {
        total += row.money(QStringLiteral("Amount"));
        return winningsRowOf(row);
    });
    winnings.close();
    lblTotalWin->setText(formatCurrency(total));
}
