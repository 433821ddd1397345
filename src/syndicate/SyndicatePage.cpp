/*
 * Lets the user choose six of 49 numbers on a drawn ticket, name the line, and add, change or
 * delete it in the Lines table. Clicks, random draws and loaded lines all go into chosen_, and
 * drawTicket() then colours the labels from it. The page is either adding or modifying; no field
 * holds this, only the state of the buttons, which mainButton() and hasUnsavedWork() read back.
 * The writing handlers run inside guardedWrite() and afterwards ask for the page to be entered
 * again, and enter() is what empties the ticket and refills the list.
 */
#include "syndicate/SyndicatePage.h"

#include "common/Ball.h"
#include "common/Failures.h"
#include "common/ListRows.h"
#include "common/NumericValue.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/TableRows.h"
#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "store/ListedRows.h"
#include "store/Schema.h"
#include "syndicate/TicketPicture.h"
#include "syndicate/WholeCharacterValidator.h"
#include "syndicate/logic/LineWrites.h"
#include "widgets/KeyboardBoard.h"
#include "widgets/LayoutFont.h"
#include "widgets/ListBox.h"
#include "widgets/PageControls.h"
#include "widgets/TabOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {} // namespace

SyndicatePage::SyndicatePage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    Image2 = addControl<TicketPicture>(this, QStringLiteral("Image2"), {360, 480, 2775, 5295});
    const QFont ticketFont = timesFont(9.75);
    for (int i = 0; i < 49; ++i) {
        lblTicket[i] = addControl<TicketNumber>(this, QStringLiteral("lblTicket_%1").arg(i),
                                                ticketLabelTwips(i + 1));
        lblTicket[i]->setFont(ticketFont);
        connect(lblTicket[i], &ClickableLabel::clicked, this, [this, i] { lblTicket_Click(i); });
    }
    // Boxes are numbered from 1 and labels from 0, so a click in box 49 goes to lblTicket[48] and
    // on through the same handler as a click on the label.
    connect(Image2, &TicketPicture::boxClicked, this,
            [this](int number) { lblTicket[number - 1]->click(); });
    // The mark lies just inside each number's box.
    ticketKeys = addControl<KeyboardBoard>(
        this, QStringLiteral("ticketKeys"), twipsRect(Image2).toRect(),
        QList<ClickableLabel*>(lblTicket.begin(), lblTicket.end()), QMargins(60, 15, 60, 15));
    // This also gives the labels their numbers as text; the loop above sets only their place and
    // font, so the labels must exist by now.
    resetTicket();
    addLabel(this, QStringLiteral("Name:"), {4560, 480, 1575, 255});
    txtName = addControl<QLineEdit>(this, QStringLiteral("txtName"), {4560, 720, 4455, 330});
    txtName->setMaxLength(30);
    txtName->setValidator(new WholeCharacterValidator(txtName));
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    addLabel(this, QStringLiteral("Lines Already Entered:"), {4560, 1200, 2175, 255});
    auto* lines = addControl<ListBox>(this, QStringLiteral("lstLines"), {4560, 1560, 4455, 3000});
    lines->setUniformItemSizes(true);
    rows_ = new TableRows(lines, tableName::Lines, lineListFields(), lineRowOf);
    connect(lines, &ListBox::rowChosen, this, &SyndicatePage::lstLines_DblClick);
    lstLines = lines;
    const QFont buttonFace = timesFont(9.75);
    cmdRandom = addButton(this, QStringLiteral("cmdRandom"), QStringLiteral("&Random"),
                          {3240, 2880, 1095, 375}, buttonFace);
    cmdAddLine = addButton(this, QStringLiteral("cmdAddLine"), QStringLiteral("&Add Line"),
                           {4560, 5280, 1335, 375}, buttonFace);
    // Has the same place as Add Line on purpose: showAddingMode() and showModifyingMode() show one
    // of the two and hide the other.
    cmdCancelLine = addButton(this, QStringLiteral("cmdCancelLine"), QStringLiteral("&Cancel"),
                              {4560, 5280, 1335, 375}, buttonFace);
    cmdModifyLine = addButton(this, QStringLiteral("cmdModifyLine"), QStringLiteral("&Modify Line"),
                              {6120, 5280, 1335, 375}, buttonFace);
    cmdDeleteLine = addButton(this, QStringLiteral("cmdDeleteLine"), QStringLiteral("De&lete Line"),
                              {7680, 5280, 1335, 375}, buttonFace);
    // The ticket and its Random first, then the name, the list and the buttons under it.
    chainTabOrder({ticketKeys, cmdRandom, txtName, lstLines, cmdAddLine, cmdCancelLine,
                   cmdModifyLine, cmdDeleteLine});
    connect(cmdRandom, &QPushButton::clicked, this, &SyndicatePage::cmdRandom_Click);
    connect(cmdAddLine, &QPushButton::clicked, this, &SyndicatePage::cmdAddLine_Click);
    // Cancelling needs no handler of its own, since entering the page again drops the edit without
    // writing anything.
    connect(cmdCancelLine, &QPushButton::clicked, this, &TabPage::reenterRequested);
    connect(cmdModifyLine, &QPushButton::clicked, this, &SyndicatePage::cmdModifyLine_Click);
    connect(cmdDeleteLine, &QPushButton::clicked, this, &SyndicatePage::cmdDeleteLine_Click);
    showAddingMode();
}

QList<HintRow> SyndicatePage::hintRows() const {
    return {{cmdRandom, QStringLiteral("Select 6 random numbers."), 700, 2000},
            {cmdAddLine, QStringLiteral("Adds line to database."), 0, 2500},
            {cmdModifyLine, QStringLiteral("Save the modifications made to the line."), 650, 2500},
            {cmdDeleteLine, QStringLiteral("Delete the Syndicate line."), 650, 2500},
            {cmdCancelLine, QStringLiteral("Cancel the changes made to the line."), 650, 2500},
            {lstLines, QStringLiteral("Double click on line to modify."), 3000, 6600}};
}

QList<QWidget*> SyndicatePage::hintHidingSurfaces() const {
    return {Image2};
}

QPushButton* SyndicatePage::mainButton() const {
    // isHidden() tells whether the button itself was hidden, so the answer is right even while the
    // whole page is out of view, when isVisible() would be false for both buttons.
    return cmdAddLine->isHidden() ? cmdModifyLine : cmdAddLine;
}

QPushButton* SyndicatePage::cancelButton() const {
    return cmdCancelLine;
}

void SyndicatePage::enter() {
    showAddingMode();
    resetTicket();
    txtName->clear();
    // Read from the database again, so that a line just added, changed or deleted shows as it now
    // stands.
    rows_->list(context_.AppDatabase);
}

void SyndicatePage::lblTicket_Click(int index) {
    guarded(context_.services, [&] {
        // Labels count from 0 and ball numbers from 1, so index 48 toggles 49. With six chosen, a
        // click on a seventh number does nothing until one of the six is clicked off.
        chosen_.toggle(index + 1);
        drawTicket();
    });
}

void SyndicatePage::cmdRandom_Click() {
    guarded(context_.services, [this] {
        RandomSource& random = context_.services.random;
        random.seedFromClock();
        // Without this a ticket that already holds six numbers would keep them, as the loop below
        // would not run at all.
        resetTicket();
        // Drawn as picked, so that a failure leaves the grid as far as it had come.
        while (ChosenCount < 6) {
            // Maps [0, 1) to the whole numbers 1 to 49: 0.5 gives floor(25.5), which is 25, and
            // 0.999 gives floor(49.951), which is 49.
            const double drawn = std::floor(49 * random.next() + 1);
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too and never reaches the conversion to int.
            if (!(drawn >= 1 && drawn <= 49))
                throw failures::internal(
                    QStringLiteral("the random source gave a value outside [0, 1)."));
            // A number drawn a second time leaves the count as it is, so the loop goes on until
            // six different numbers are chosen.
            chosen_.choose(int(drawn));
            drawTicket();
        }
        showAddingMode();
    });
}

void SyndicatePage::lstLines_DblClick() {
    const std::optional<QString> row = lstLines->selectedRow();
    if (!row)
        return;
    guarded(context_.services, [&] {
        // Read before the ticket is cleared, so that a failure here leaves the grid and the name
        // as they were.
        const LineRowFields fields = readLineRow(*row);
        chosen_.clear();
        drawTicket();
        txtName->setText(fields.name);
        // A stored line with a repeated number loads as fewer than six, and Modify Line then
        // refuses it instead of storing it short.
        for (const QString& ball : fields.balls) {
            const qint64 number = wholeValue(ball);
            // Tested here so that a bad ball is reported as a type mismatch naming the value;
            // choose() would throw an internal failure for the same number.
            if (number < 1 || number > 49)
                throw failures::typeMismatch(ball, QStringLiteral("a ball number"));
            chosen_.choose(int(number));
            drawTicket();
        }
        // Reached only when all the balls have loaded; a failure on the way leaves the buttons in
        // the mode they were in.
        showModifyingMode();
    });
}

void SyndicatePage::cmdAddLine_Click() {
    guardedWrite(context_, [this] {
        if (!lineIsComplete())
            return;
        // ascending() throws unless exactly six numbers are chosen, which lineIsComplete() has
        // just made sure of.
        addLine(context_.AppDatabase, txtName->text(), chosen_.ascending());
        context_.services.dialogs.notice(QStringLiteral("Line Saved..."));
        Q_EMIT reenterRequested();
        // The new line is the list's last row, which may lie below the rows in view: it is
        // brought into view, so that it is seen to be saved.
        lstLines->scrollToBottom();
        // Ready for the next line.
        ticketKeys->setFocus();
    });
}

void SyndicatePage::cmdModifyLine_Click() {
    guardedWrite(context_, [this] {
        const std::optional<QString> row = lstLines->selectedRow();
        // Refused before the question, and the edit is kept so that it can be put right.
        if (!lineIsComplete())
            return;
        // A refusal, a missing selection or a line no longer found writes nothing and shows no
        // notice, but the page is entered again all the same, so the edit does not outlive the
        // question.
        if (context_.services.dialogs.confirm(QStringLiteral("Modify Line- Are You Sure?")) &&
            row && modifyLine(context_.AppDatabase, *row, txtName->text(), chosen_.ascending()))
            context_.services.dialogs.notice(QStringLiteral("Line Updated..."));
        Q_EMIT reenterRequested();
    });
}

void SyndicatePage::cmdDeleteLine_Click() {
    guardedWrite(context_, [this] {
        const std::optional<QString> row = lstLines->selectedRow();
        // The tests run from left to right and stop at the first that fails: the row is used only
        // after a yes and only when there is one, and the notice appears only if deleteLine()
        // found the line.
        if (context_.services.dialogs.confirm(QStringLiteral("Delete Line- Are You Sure?")) &&
            row && deleteLine(context_.AppDatabase, *row))
            context_.services.dialogs.notice(QStringLiteral("Line Deleted..."));
        Q_EMIT reenterRequested();
    });
}

// hasUnsavedWork() takes the mode from whether Modify Line is enabled, and mainButton() from
// whether Add Line is hidden, so these settings must change together.
void SyndicatePage::showAddingMode() {
    cmdModifyLine->setEnabled(false);
    cmdDeleteLine->setEnabled(false);
    cmdCancelLine->hide();
    cmdAddLine->show();
    cmdRandom->setEnabled(true);
}

void SyndicatePage::showModifyingMode() {
    cmdModifyLine->setEnabled(true);
    cmdDeleteLine->setEnabled(true);
    cmdAddLine->hide();
    cmdCancelLine->show();
    // Random is off while a stored line is edited, because it would replace the loaded numbers and
    // switch the page back to adding.
    cmdRandom->setEnabled(false);
}

void SyndicatePage::resetTicket() {
    for (int i = 0; i < 49; ++i)
        lblTicket[i]->setText(ballText(i + 1));
    chosen_.clear();
    drawTicket();
}

void SyndicatePage::drawTicket() {
    // All 49 labels are set each time, which costs little: setChosen() returns at once for a label
    // that is already in the right state.
    for (int i = 0; i < 49; ++i)
        lblTicket[i]->setChosen(chosen_.contains(i + 1));
}

// The name is tested first, so when both parts are missing only the name is asked for. The focus
// moves to the part that has to be put right.
bool SyndicatePage::lineIsComplete() {
    if (txtName->text().isEmpty()) {
        context_.services.dialogs.notice(QStringLiteral("Please Enter A Name For This Line"));
        txtName->setFocus();
        return false;
    }
    if (ChosenCount != 6) {
        context_.services.dialogs.notice(QStringLiteral("Please Enter All Of The Chosen Numbers"));
        ticketKeys->setFocus();
        return false;
    }
    return true;
}
bool SyndicatePage::hasUnsavedWork() const {
    // While adding there is no stored line to compare with, so a single chosen number or any text
    // in the name counts as unsaved work.
    if (!cmdModifyLine->isEnabled())
        return ChosenCount > 0 || !txtName->text().isEmpty();
    // A line loaded from the list, changed on the ticket or in its name.
    const std::optional<QString> loaded = lstLines->selectedRow();
    // Without a selected row there is nothing to compare the edit with, so it counts as unsaved.
    if (!loaded)
        return true;
    const LineRowFields fields = readLineRow(*loaded);
    if (txtName->text() != fields.name)
        return true;
    QStringList chosen;
    for (const TicketNumber* label : lblTicket) {
        if (label->isChosen())
            chosen << label->text();
    }
    // Compared as text and in order: the labels are walked from 1 to 49, so the chosen numbers
    // come out smallest first, the order in which ascending() gives them to be stored.
    return chosen != QStringList(fields.balls.begin(), fields.balls.end());
}
