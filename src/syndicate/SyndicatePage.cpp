#include "syndicate/SyndicatePage.h"

#include "common/Ball.h"
#include "platform/AppContext.h"
#include "platform/ClickableLabel.h"
#include "platform/ListFill.h"
#include "platform/PageControls.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "syndicate/TicketPicture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

SyndicatePage::SyndicatePage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    Image2 = addControl<TicketPicture>(this, QStringLiteral("Image2"), {360, 480, 2775, 5295});
    QFont ticketFont(QStringLiteral("Times New Roman"));
    ticketFont.setPointSizeF(9.75);
    for (int i = 0; i < 49; ++i) {
        lblTicket[i] = addControl<ClickableLabel>(this, QStringLiteral("lblTicket_%1").arg(i),
                                                  ticketLabelTwips(i + 1));
        lblTicket[i]->setFont(ticketFont);
        lblTicket[i]->setText(ballText(i + 1));
        setTextColour(lblTicket[i], NotChosen);
    }
    addLabel(this, QStringLiteral("Name:"), {4560, 480, 1575, 255});
    txtName = addControl<QLineEdit>(this, QStringLiteral("txtName"), {4560, 720, 4455, 330});
    txtName->setMaxLength(30);
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    addLabel(this, QStringLiteral("Lines Already Entered:"), {4560, 1200, 2175, 255});
    lstLines = addControl<QListWidget>(this, QStringLiteral("lstLines"), {4560, 1560, 4455, 3000});
    lstLines->setUniformItemSizes(true);
    cmdRandom = addButton(this, QStringLiteral("cmdRandom"), QStringLiteral("Random"),
                          {3240, 2880, 1095, 375});
    cmdAddLine = addButton(this, QStringLiteral("cmdAddLine"), QStringLiteral("Add Line"),
                           {4560, 5280, 1335, 375});
    cmdCancelLine = addButton(this, QStringLiteral("cmdCancelLine"), QStringLiteral("Cancel"),
                              {4560, 5280, 1335, 375});
    cmdModifyLine = addButton(this, QStringLiteral("cmdModifyLine"), QStringLiteral("Modify Line"),
                              {6120, 5280, 1335, 375});
    cmdDeleteLine = addButton(this, QStringLiteral("cmdDeleteLine"), QStringLiteral("Delete Line"),
                              {7680, 5280, 1335, 375});
    connect(cmdCancelLine, &QPushButton::clicked, this, &TabPage::reenterRequested);
}

void SyndicatePage::enter() {
    cmdModifyLine->setEnabled(false);
    cmdDeleteLine->setEnabled(false);
    cmdCancelLine->hide();
    cmdAddLine->show();
    cmdRandom->setEnabled(true);
    for (int i = 0; i < 49; ++i) {
        lblTicket[i]->setText(ballText(i + 1));
        setTextColour(lblTicket[i], NotChosen);
    }
    Recordset lines = context_.AppDatabase.openRecordset(QStringLiteral("Lines"));
    lstLines->clear();
    txtName->clear();
    listTable(lstLines, lines, lineRowOf);
    lines.close();
    ChosenCount = 0;
}
