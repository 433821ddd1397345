/*
 * Shows the roster of one draw date and takes changes to it in two ways. While a roster is open, a
 * tick or cover choice is written at once and the roster is read back. Once it is sealed, changes
 * are gathered in the table while amending_ is set, and written together with a reason by Keep
 * Amendment. showRoster is the common way back: it ends amending, reads roster_ again and rebuilds
 * the table, then showMode and showCover set the controls to match. Table row r stands for
 * roster_.rows[r] throughout, so the table must not be sorted or filtered.
 */
#include "members/RosterPage.h"

#include "common/Dates.h"
#include "common/ListRows.h"
#include "members/MembersWrite.h"
#include "members/RosterDateChoices.h"
#include "members/RosterSheet.h"
#include "members/logic/Fingerprint.h"
#include "members/logic/History.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/Rosters.h"
#include "members/logic/Stake.h"
#include "pagebase/AppContext.h"
#include "pagebase/DocumentsFolder.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "platform/Printer.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// The order is that of the header labels, and the table is created with six columns to match. A
// new column needs a change in all three places.
enum Column { MemberColumn, InColumn, PaidColumn, CoverColumn, LinesColumn, StakeColumn };

// The tick box is drawn whenever a check state is set. Without ItemIsUserCheckable it still shows
// its state but can't be clicked, which is how a sealed roster is displayed.
QTableWidgetItem* tick(bool on, bool editable) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                   (editable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Setting the flags outright leaves out the editable and checkable ones that a new item has by
// default.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Builds the controls and wires them, but reads nothing: the page stays empty until refresh.
RosterPage::RosterPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    cboRosterDate = new QComboBox(this);
    cboRosterDate->setObjectName(QStringLiteral("cboRosterDate"));
    auto* dateLabel = new QLabel(QStringLiteral("Dra&w:"));
    dateLabel->setBuddy(cboRosterDate);
    lblRosterSeal = new QLabel(this);
    lblRosterSeal->setObjectName(QStringLiteral("lblRosterSeal"));
    QFont bold = lblRosterSeal->font();
    bold.setBold(true);
    lblRosterSeal->setFont(bold);

    tblRoster = new QTableWidget(0, 6, this);
    tblRoster->setObjectName(QStringLiteral("tblRoster"));
    tblRoster->setHorizontalHeaderLabels({QStringLiteral("Member"), QStringLiteral("In"),
                                          QStringLiteral("Paid"), QStringLiteral("Covered By"),
                                          QStringLiteral("Lines"), QStringLiteral("Stake Due")});
    tblRoster->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRoster->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRoster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRoster->setTabKeyNavigation(false);
    tblRoster->setWordWrap(false);
    tblRoster->verticalHeader()->hide();
    tblRoster->setColumnWidth(MemberColumn, 180);
    tblRoster->setColumnWidth(InColumn, 40);
    tblRoster->setColumnWidth(PaidColumn, 40);
    tblRoster->setColumnWidth(CoverColumn, 140);
    tblRoster->setColumnWidth(LinesColumn, 300);
    tblRoster->horizontalHeader()->setStretchLastSection(true);

    cboCoveredBy = new QComboBox(this);
    cboCoveredBy->setObjectName(QStringLiteral("cboCoveredBy"));
    auto* coverLabel = new QLabel(QStringLiteral("C&overed By:"));
    coverLabel->setBuddy(cboCoveredBy);

    // Captions carry the Alt letters W, O, S, M, P, D, V, E, T and N, each used once on this page.
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdSealRoster = button("cmdSealRoster", QStringLiteral("&Seal"));
    cmdAmendRoster = button("cmdAmendRoster", QStringLiteral("A&mend..."));
    cmdPrintRoster = button("cmdPrintRoster", QStringLiteral("&Print..."));
    cmdRosterPdf = button("cmdRosterPdf", QStringLiteral("Save As P&DF..."));
    cmdVerifyRosters = button("cmdVerifyRosters", QStringLiteral("&Verify"));
    txtAmendReason = new QLineEdit(this);
    txtAmendReason->setObjectName(QStringLiteral("txtAmendReason"));
    txtAmendReason->setMaxLength(200);
    auto* reasonLabel = new QLabel(QStringLiteral("R&eason:"));
    reasonLabel->setBuddy(txtAmendReason);
    // showMode finds this label by its name, as no member points to it.
    reasonLabel->setObjectName(QStringLiteral("lblAmendReason"));
    cmdKeepAmendment = button("cmdKeepAmendment", QStringLiteral("Keep Amendmen&t"));
    cmdCancelAmendment = button("cmdCancelAmendment", QStringLiteral("Ca&ncel"));

    connect(cboRosterDate, &QComboBox::currentIndexChanged, this, &RosterPage::showRoster);
    // itemChanged also fires when code changes an item, so code that fills or alters the table
    // must block its signals, or each change would be taken for a user's tick and written.
    connect(tblRoster, &QTableWidget::itemChanged, this, &RosterPage::tickChanged);
    connect(tblRoster, &QTableWidget::itemSelectionChanged, this, &RosterPage::showCover);
    // activated answers the user's choice only, unlike currentIndexChanged, so refilling the
    // chooser for another row writes nothing.
    connect(cboCoveredBy, &QComboBox::activated, this, &RosterPage::coverChosen);
    connect(cmdSealRoster, &QPushButton::clicked, this, &RosterPage::cmdSealRoster_Click);
    connect(cmdAmendRoster, &QPushButton::clicked, this, &RosterPage::cmdAmendRoster_Click);
    connect(cmdKeepAmendment, &QPushButton::clicked, this, &RosterPage::cmdKeepAmendment_Click);
    connect(cmdCancelAmendment, &QPushButton::clicked, this, &RosterPage::cancelAmendment);
    connect(txtAmendReason, &QLineEdit::returnPressed, this, &RosterPage::cmdKeepAmendment_Click);
    connect(cmdVerifyRosters, &QPushButton::clicked, this, &RosterPage::cmdVerifyRosters_Click);
    // produceSheet reads the database without a guard of its own, so both buttons call it inside
    // guarded.
    connect(cmdPrintRoster, &QPushButton::clicked, this, [this] {
        guarded(context_.services,
                [this] { produceSheet([](Printer& printer) { printer.endDocument(); }); });
    });
    connect(cmdRosterPdf, &QPushButton::clicked, this, [this] {
        guarded(context_.services, [this] {
            // The suggested name carries the draw's date, not today's: a draw on 9 March 2024
            // gives "Roster 2024-03-09.pdf".
            const QString path = context_.services.files.saveFileName(
                QStringLiteral("Save Roster As PDF"),
                documentsPath(QStringLiteral("Roster %1.pdf")
                                  .arg(chosenDate().toString(QStringLiteral("yyyy-MM-dd")))),
                QStringLiteral("PDF files (*.pdf)"));
            if (!path.isEmpty())
                produceSheet([&path](Printer& printer) { printer.saveDocumentAsPdf(path); });
        });
    });

    auto* top = new QHBoxLayout;
    top->addWidget(dateLabel);
    top->addWidget(cboRosterDate);
    top->addSpacing(16);
    top->addWidget(lblRosterSeal, 1);
    auto* cover = new QHBoxLayout;
    cover->addWidget(coverLabel);
    cover->addWidget(cboCoveredBy, 1);
    cover->addStretch(1);
    auto* amend = new QHBoxLayout;
    amend->addWidget(reasonLabel);
    amend->addWidget(txtAmendReason, 1);
    amend->addWidget(cmdKeepAmendment);
    amend->addWidget(cmdCancelAmendment);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {cmdSealRoster, cmdAmendRoster, cmdPrintRoster, cmdRosterPdf, cmdVerifyRosters})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tblRoster, 1);
    layout->addLayout(cover);
    layout->addLayout(amend);
    layout->addLayout(buttons);
    // Follows the layout from top to bottom. The default would be the order of creation, which
    // puts the reason box after the main buttons.
    setTabOrder(cboRosterDate, tblRoster);
    setTabOrder(tblRoster, cboCoveredBy);
    setTabOrder(cboCoveredBy, txtAmendReason);
    setTabOrder(txtAmendReason, cmdKeepAmendment);
    setTabOrder(cmdKeepAmendment, cmdCancelAmendment);
    setTabOrder(cmdCancelAmendment, cmdSealRoster);
    setTabOrder(cmdSealRoster, cmdAmendRoster);
    setTabOrder(cmdAmendRoster, cmdPrintRoster);
    setTabOrder(cmdPrintRoster, cmdRosterPdf);
    setTabOrder(cmdRosterPdf, cmdVerifyRosters);
    // The amending controls start hidden; showMode shows them while amending_ is set.
    for (QWidget* w : std::initializer_list<QWidget*>{reasonLabel, txtAmendReason, cmdKeepAmendment,
                                                      cmdCancelAmendment})
        w->setVisible(false);
}

// With nothing chosen the data is empty and the date invalid, which showRoster and showMode test
// for.
QDate RosterPage::chosenDate() const {
    return cboRosterDate->currentData().toDate();
}

// Ends an amendment in progress without keeping it, because showRoster does. A caller that wants
// to spare the user's changes should look at amending() first.
void RosterPage::refresh() {
    const QDate before = chosenDate();
    QList<QDate> dates;
    guarded(context_.services, [&] {
        dates = rosterDateChoices(context_.AppDatabase, context_.services.clock.today());
    });
    {
        // Clearing and filling would change the index and run showRoster for passing choices. With
        // signals blocked it runs once, after the block, for the final one.
        const QSignalBlocker blocker(cboRosterDate);
        cboRosterDate->clear();
        int chosen = -1;
        const QDate today = context_.services.clock.today();
        for (const QDate date : dates) {
            cboRosterDate->addItem(chooserDateText(date), date);
            // The draw that comes next is the one a roster is made for.
            if (before.isValid() ? date == before : chosen < 0 && date >= today)
                chosen = cboRosterDate->count() - 1;
        }
        // With today 10 May and dates 6, 8, 11 and 13 May, the first visit picks index 2, the
        // 11th; the 13th is passed over as chosen is no longer negative. With only the 6th and
        // 8th, the last is taken, and so it is when the earlier choice has gone from the list. An
        // empty list gives -1, no selection.
        cboRosterDate->setCurrentIndex(chosen >= 0 ? chosen : cboRosterDate->count() - 1);
    }
    showRoster();
}

void RosterPage::showRoster() {
    // The rebuilt table holds stored values and no pending changes, so the page can't stay in
    // amending mode. cancelAmendment and cmdKeepAmendment_Click rely on this.
    amending_ = false;
    guarded(context_.services, [this] {
        roster_ =
            chosenDate().isValid() ? readRoster(context_.AppDatabase, chosenDate()) : Roster{};
        stakePerLine_ = stakePerLine(context_.AppDatabase);
    });
    // A sealed roster is priced at the stake kept in its seal, so a later change of the stake
    // leaves its amounts alone. An open one uses the present stake.
    const Money stake = roster_.seal ? roster_.seal->stakePerLine : stakePerLine_;
    const bool open = !roster_.seal;
    // Held to the end of the method, it keeps the filling from reaching tickChanged. It silences
    // the selection signal too.
    const QSignalBlocker blocker(tblRoster);
    const int current = tblRoster->currentRow();
    tblRoster->setRowCount(int(roster_.rows.size()));
    for (int r = 0; r < int(roster_.rows.size()); ++r) {
        const RosterRow& row = roster_.rows[std::size_t(r)];
        tblRoster->setItem(r, MemberColumn, cell(row.memberName));
        tblRoster->setItem(r, InColumn, tick(row.in, open));
        tblRoster->setItem(r, PaidColumn, tick(row.paid, open));
        // The fresh item has no UserRole data, which tells rowsShown to take the cover from
        // roster_.
        tblRoster->setItem(r, CoverColumn, cell(row.coveredByName));
        tblRoster->setItem(r, LinesColumn, cell(row.linesPlayed.join(QStringLiteral("; "))));
        // Blank for a member who is not in, instead of an amount.
        tblRoster->setItem(r, StakeColumn,
                           cell(row.in ? formatCurrency(stakeDue(row, stake)) : QString()));
    }
    // The selection is kept by position, not by member, and dropped if the new roster is too
    // short.
    if (current >= 0 && current < tblRoster->rowCount())
        tblRoster->selectRow(current);
    if (!roster_.seal) {
        lblRosterSeal->setText(QStringLiteral("NOT SEALED"));
    } else {
        QString text = QStringLiteral("Sealed %1 at %2, fingerprint %3")
                           .arg(listDateText(roster_.seal->sealedAt.date()),
                                roster_.seal->sealedAt.time().toString(QStringLiteral("hh:mm")),
                                shortFingerprint(roster_.seal->fingerprint));
        if (!roster_.seal->reason.isEmpty())
            text += QStringLiteral(" (%1)").arg(roster_.seal->reason);
        lblRosterSeal->setText(text);
    }
    // Needs the new roster_ and amending_, so it follows the read.
    showMode();
    // Called directly because the selection signal that normally leads here is still blocked.
    showCover();
}

// Sets the controls for three states: open, sealed, and sealed while amending. Seal needs an open
// roster and Amend a sealed one. Amending locks the date chooser, so the changes can't end up
// under another draw, and locks printing, so a sheet doesn't go out while the table differs from
// the stored roster.
void RosterPage::showMode() {
    const bool open = !roster_.seal;
    const bool any = chosenDate().isValid();
    cboRosterDate->setEnabled(!amending_);
    cmdSealRoster->setEnabled(any && open && !amending_);
    cmdAmendRoster->setEnabled(any && !open && !amending_);
    cmdPrintRoster->setEnabled(any && !amending_);
    cmdRosterPdf->setEnabled(any && !amending_);
    cmdVerifyRosters->setEnabled(!amending_);
    cboCoveredBy->setEnabled(any && (open || amending_));
    // findChild gives null if the name here and the one set in the constructor differ, and the
    // pointer is used at once, so change both together.
    for (QWidget* w :
         {static_cast<QWidget*>(txtAmendReason), static_cast<QWidget*>(cmdKeepAmendment),
          static_cast<QWidget*>(cmdCancelAmendment),
          findChild<QWidget*>(QStringLiteral("lblAmendReason"))})
        w->setVisible(amending_);
}

// Offers the other members of the roster as cover for the current row. Id 0 stands for nobody and
// stays selected when no other member matches.
void RosterPage::showCover() {
    const int row = tblRoster->currentRow();
    const QSignalBlocker blocker(cboCoveredBy);
    cboCoveredBy->clear();
    cboCoveredBy->addItem(QStringLiteral("(nobody)"), qint64(0));
    if (row < 0 || row >= int(roster_.rows.size()))
        return;
    const RosterRow& shown = roster_.rows[std::size_t(row)];
    // Taken from rowsShown, not roster_, so that a cover chosen during an amendment shows again
    // when the user returns to the row.
    const qint64 coveredBy = rowsShown()[std::size_t(row)].coveredBy;
    for (const RosterRow& other : roster_.rows) {
        // Members can't cover themselves. With ids 4, 7 and 9, and 7 selected and covered by 9,
        // the entries are nobody, 4 and 9, and index 2 is set.
        if (other.memberId == shown.memberId)
            continue;
        cboCoveredBy->addItem(other.memberName, other.memberId);
        if (other.memberId == coveredBy)
            cboCoveredBy->setCurrentIndex(cboCoveredBy->count() - 1);
    }
}

// Returns a copy of the stored rows with the table's ticks and pending covers laid over them;
// roster_ itself is unchanged.
std::vector<RosterRow> RosterPage::rowsShown() const {
    std::vector<RosterRow> rows = roster_.rows;
    for (int r = 0; r < int(rows.size()) && r < tblRoster->rowCount(); ++r) {
        RosterRow& row = rows[std::size_t(r)];
        row.in = tblRoster->item(r, InColumn)->checkState() == Qt::Checked;
        row.paid = tblRoster->item(r, PaidColumn)->checkState() == Qt::Checked;
        // The role is filled only while amending. Validity is tested, not the number, because 0 is
        // a real choice: if the roster says 9 and the user picks nobody, the result is 0 and not
        // 9.
        row.coveredBy = tblRoster->item(r, CoverColumn)->data(Qt::UserRole).isValid()
                            ? tblRoster->item(r, CoverColumn)->data(Qt::UserRole).toLongLong()
                            : row.coveredBy;
    }
    return rows;
}

// Writes a tick on an open roster at once. While amending, the tick just stays in the table until
// cmdKeepAmendment_Click collects it.
void RosterPage::tickChanged(QTableWidgetItem* item) {
    if (amending_ || item->column() == CoverColumn)
        return;
    const int r = item->row();
    if (r >= int(roster_.rows.size()))
        return;
    const RosterRow row = rowsShown()[std::size_t(r)];
    membersWrite(context_, [&] {
        setRosterTicks(context_.AppDatabase, chosenDate(), row.memberId,
                       {row.in, row.paid, row.coveredBy});
    });
    // Reads back what is stored, so a refused tick returns to its old state. This replaces the
    // table's items, so item must not be used afterwards; the row number still can be.
    showRoster();
    tblRoster->selectRow(r);
}

void RosterPage::coverChosen() {
    const int r = tblRoster->currentRow();
    if (r < 0 || r >= int(roster_.rows.size()))
        return;
    const qint64 coveredBy = cboCoveredBy->currentData().toLongLong();
    // An amendment is held in the table: the id goes in the role rowsShown reads, the name in the
    // text, and nothing is written yet.
    if (amending_) {
        QTableWidgetItem* cover = tblRoster->item(r, CoverColumn);
        const QSignalBlocker blocker(tblRoster);
        cover->setData(Qt::UserRole, coveredBy);
        cover->setText(coveredBy != 0 ? cboCoveredBy->currentText() : QString());
        return;
    }
    RosterRow row = rowsShown()[std::size_t(r)];
    membersWrite(context_, [&] {
        // The ticks and the cover are passed together, so the row's present ticks go along with
        // the new cover.
        setRosterTicks(context_.AppDatabase, chosenDate(), row.memberId,
                       {row.in, row.paid, coveredBy});
    });
    showRoster();
    tblRoster->selectRow(r);
}

void RosterPage::cmdSealRoster_Click() {
    bool sealed = false;
    membersWrite(context_, [&] {
        sealRoster(context_.AppDatabase, chosenDate(), context_.services.clock.now());
        sealed = true;
    });
    // Runs after a refusal as well. It must come before the notice, which takes the fingerprint
    // from the seal read back here; until then roster_ is still the unsealed one.
    showRoster();
    if (sealed) {
        Q_EMIT changed();
        context_.services.dialogs.notice(QStringLiteral("Roster Sealed, Fingerprint %1...")
                                             .arg(shortFingerprint(roster_.seal->fingerprint)));
    }
}

// Unlocks the table in place and writes nothing. The stored roster and its seal stay as they are
// until the amendment is kept.
void RosterPage::cmdAmendRoster_Click() {
    if (!roster_.seal)
        return;
    amending_ = true;
    const QSignalBlocker blocker(tblRoster);
    for (int r = 0; r < tblRoster->rowCount(); ++r) {
        for (const int column : {int(InColumn), int(PaidColumn)})
            tblRoster->item(r, column)->setFlags(tblRoster->item(r, column)->flags() |
                                                 Qt::ItemIsUserCheckable);
        // Starts each pending cover at the stored one, so rows the user doesn't touch keep their
        // cover.
        tblRoster->item(r, CoverColumn)
            ->setData(Qt::UserRole, roster_.rows[std::size_t(r)].coveredBy);
    }
    txtAmendReason->clear();
    showMode();
    txtAmendReason->setFocus();
}

// Nothing was written, so reading the roster again is all the undoing needed. That also enables
// the Amend button, which could not take the focus while disabled.
void RosterPage::cancelAmendment() {
    showRoster();
    cmdAmendRoster->setFocus();
}

void RosterPage::cmdKeepAmendment_Click() {
    if (!amending_)
        return;
    bool amended = false;
    // Takes all the rows, changed or not, as amendRoster is given the whole roster.
    const std::vector<RosterRow> rows = rowsShown();
    membersWrite(context_, [&] {
        amendRoster(context_.AppDatabase, chosenDate(), rows, txtAmendReason->text(),
                    context_.services.clock.now());
        amended = true;
    });
    // After a refusal, such as one over the entry, the page stays in amending mode with the ticks,
    // covers and reason as the user left them.
    if (!amended)
        return;
    // Ends amending and loads the new seal, so those who hear changed find amending() false, and
    // the notice has the new fingerprint.
    showRoster();
    Q_EMIT changed();
    context_.services.dialogs.notice(QStringLiteral("Roster Amended, Fingerprint %1...")
                                         .arg(shortFingerprint(roster_.seal->fingerprint)));
}

void RosterPage::cmdVerifyRosters_Click() {
    context_.services.pointer.busy();
    // Set only when both checks have finished. If either throws, no half verdict is shown.
    std::optional<QString> verdict;
    // The seals and the change history, each chain walked once.
    guarded(context_.services, [&] {
        Database& db = context_.AppDatabase;
        verdict = verifyText(brokenSeals(db)) + QStringLiteral("\n\n") +
                  historyVerifyText(firstBrokenEntry(db));
    });
    // The pointer is put back before the notice opens, so the user doesn't face a dialog with a
    // busy pointer.
    context_.services.pointer.normal();
    if (verdict)
        context_.services.dialogs.notice(*verdict);
}

// Prints the roster as last read, along with the syndicate's lines as they are in the database
// now. The destination decides between printer and PDF.
void RosterPage::produceSheet(const DocumentDestination& destination) {
    QStringList current;
    for (const SyndicateLine& line : syndicateLines(context_.AppDatabase))
        current << playedLineText(line.key);
    // Copies, so the sheet is written from fixed values even if the page reads its roster again
    // meanwhile. The stake is the present one; the seal's own travels inside roster.
    const Roster roster = roster_;
    const Money stake = stakePerLine_;
    const QDate today = context_.services.clock.today();
    producePrintedDocument(
        context_,
        [&](Printer& printer) { writeRosterSheet(printer, roster, stake, current, today); },
        destination);
}
