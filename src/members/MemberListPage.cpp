/*
 * Lets the user add and change members, mark them as left and tick the lines each one plays.
 * refresh reads members_ and lines_ and fills the table, where row r stands for members_[r];
 * chosen() turns the selected row back into a member, and showChosen and showLines fill the boxes
 * and the tick list from it. The handlers that write do so through membersWrite, then call refresh
 * and emit changed. A pointer from chosen() points into members_, so it must not be used after the
 * next refresh.
 */
#include "members/MemberListPage.h"

#include "common/Dates.h"
#include "common/ListRows.h"
#include "members/MembersWrite.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MemberEdits.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The box has no parent yet: the page becomes it once the form is nested in the page's own layout.
QLineEdit* box(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// An unset date shows as an empty cell or box.
QString shownDate(QDate date) {
    return date.isValid() ? listDateText(date) : QString();
}

} // namespace

MemberListPage::MemberListPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    tblMembers = new QTableWidget(0, 5, this);
    tblMembers->setObjectName(QStringLiteral("tblMembers"));
    tblMembers->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Shares"),
                                           QStringLiteral("Joined On"), QStringLiteral("Left On"),
                                           QStringLiteral("Note")});
    tblMembers->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    tblMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMembers->setTabKeyNavigation(false);
    tblMembers->verticalHeader()->hide();
    tblMembers->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{0, 170}, {1, 55}, {2, 85}, {3, 85}})
        tblMembers->setColumnWidth(column, width);

    txtMemberName = box("txtMemberName", MemberNameLength);
    // Two characters, so no number above 99 can be typed.
    txtShares = box("txtShares", 2);
    txtJoinedOn = box("txtJoinedOn", 11);
    txtLeftOn = box("txtLeftOn", 11);
    txtMemberNote = box("txtMemberNote", 100);
    auto* form = new QFormLayout;
    const auto row = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Name:"), txtMemberName);
    row(QStringLiteral("&Shares:"), txtShares);
    row(QStringLiteral("&Joined On:"), txtJoinedOn);
    row(QStringLiteral("&Left On:"), txtLeftOn);
    row(QStringLiteral("N&ote:"), txtMemberNote);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdAddMember = button("cmdAddMember", QStringLiteral("&Add"));
    cmdChangeMember = button("cmdChangeMember", QStringLiteral("C&hange"));
    cmdMemberLeft = button("cmdMemberLeft", QStringLiteral("Mar&k As Left"));
    connect(cmdAddMember, &QPushButton::clicked, this, &MemberListPage::cmdAddMember_Click);
    connect(cmdChangeMember, &QPushButton::clicked, this, &MemberListPage::cmdChangeMember_Click);
    connect(cmdMemberLeft, &QPushButton::clicked, this, &MemberListPage::cmdMemberLeft_Click);
    // Return in a box adds the member typed, or changes the one chosen.
    for (QLineEdit* edit : {txtMemberName, txtShares, txtJoinedOn, txtLeftOn, txtMemberNote})
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (chosen())
                cmdChangeMember_Click();
            else
                cmdAddMember_Click();
        });

    lstMemberLines = new QListWidget(this);
    lstMemberLines->setObjectName(QStringLiteral("lstMemberLines"));
    lstMemberLines->setUniformItemSizes(true);
    auto* linesLabel = new QLabel(QStringLiteral("Lines &played:"));
    linesLabel->setBuddy(lstMemberLines);
    connect(lstMemberLines, &QListWidget::itemChanged, this, &MemberListPage::lineTicked);
    // Each change of selection refills the boxes, so text typed but not yet saved is replaced.
    connect(tblMembers, &QTableWidget::itemSelectionChanged, this, &MemberListPage::showChosen);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddMember);
    buttons->addWidget(cmdChangeMember);
    buttons->addWidget(cmdMemberLeft);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(tblMembers, 1);
    left->addLayout(form);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(linesLabel);
    right->addWidget(lstMemberLines, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    setTabOrder(tblMembers, txtMemberName);
    setTabOrder(txtMemberName, txtShares);
    setTabOrder(txtShares, txtJoinedOn);
    setTabOrder(txtJoinedOn, txtLeftOn);
    setTabOrder(txtLeftOn, txtMemberNote);
    setTabOrder(txtMemberNote, cmdAddMember);
    setTabOrder(cmdAddMember, cmdChangeMember);
    setTabOrder(cmdChangeMember, cmdMemberLeft);
    setTabOrder(cmdMemberLeft, lstMemberLines);
}

void MemberListPage::refresh() {
    // The id is kept rather than the row, since the member may stand in another row after the
    // reading; 0 when nobody is chosen.
    const qint64 before = chosen() ? chosen()->id : 0;
    guarded(context_.services, [this] {
        members_ = readMembers(context_.AppDatabase);
        lines_ = syndicateLines(context_.AppDatabase);
    });
    // Otherwise itemSelectionChanged could run showChosen while the rows are half rebuilt and out
    // of step with members_. The blocker silences selectRow below as well, which is why showChosen
    // is called by hand at the end.
    const QSignalBlocker blocker(tblMembers);
    tblMembers->setRowCount(int(members_.size()));
    int chosenRow = -1;
    for (int r = 0; r < int(members_.size()); ++r) {
        const Member& m = members_[std::size_t(r)];
        const QStringList cells{m.name, QString::number(m.shares), shownDate(m.joinedOn),
                                shownDate(m.leftOn), m.note};
        for (int c = 0; c < cells.size(); ++c)
            tblMembers->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        if (m.id == before)
            chosenRow = r;
    }
    // Rows that survive setRowCount stay selected, so the old selection must go before the
    // member's present row is chosen. If the member is no longer among those read, nobody is
    // chosen.
    tblMembers->clearSelection();
    if (chosenRow >= 0)
        tblMembers->selectRow(chosenRow);
    showChosen();
}

// Whole rows are selected, so the first selected cell is enough to give the row. Null when nothing
// is selected or when the row has no member behind it.
const Member* MemberListPage::chosen() const {
    const QList<QTableWidgetItem*> selected = tblMembers->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = selected.first()->row();
    return row < int(members_.size()) ? &members_[std::size_t(row)] : nullptr;
}

void MemberListPage::showChosen() {
    const Member* member = chosen();
    txtMemberName->setText(member ? member->name : QString());
    txtShares->setText(member ? QString::number(member->shares) : QString());
    txtJoinedOn->setText(member ? shownDate(member->joinedOn) : QString());
    txtLeftOn->setText(member ? shownDate(member->leftOn) : QString());
    txtMemberNote->setText(member ? member->note : QString());
    cmdChangeMember->setEnabled(member != nullptr);
    // Someone who has left can't be marked again, but can still be changed.
    cmdMemberLeft->setEnabled(member && !member->hasLeft());
    showLines();
}

void MemberListPage::showLines() {
    const Member* member = chosen();
    // Building the items and setting their ticks emits itemChanged, which lineTicked would take
    // for a click by the user and write to the file.
    const QSignalBlocker blocker(lstMemberLines);
    lstMemberLines->clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const SyndicateLine& line = lines_[i];
        QString text = lineRow(line.key.balls, line.key.name);
        // Names only another player: with member 3 chosen, a line owned by 5 gets the note, while
        // one owned by 3 or by nobody (0) does not. With nobody chosen, every owned line gets it.
        if (line.ownerId != 0 && (!member || line.ownerId != member->id))
            text += QStringLiteral("  (played by %1)").arg(line.ownerName);
        auto* item = new QListWidgetItem(text, lstMemberLines);
        // The index into lines_, by which lineTicked finds the line again.
        item->setData(Qt::UserRole, qulonglong(i));
        // Only a member who has not left gets tick boxes. In the other branch no check state is
        // set, so the item shows no box at all.
        if (member && !member->hasLeft()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(line.ownerId == member->id ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
}

// The boxes' text as typed, neither trimmed nor parsed here; addMember and changeMember get it
// together with today's date.
MemberEntry MemberListPage::entry() const {
    return {txtMemberName->text(), txtShares->text(), txtJoinedOn->text(), txtLeftOn->text(),
            txtMemberNote->text()};
}

void MemberListPage::lineTicked(QListWidgetItem* item) {
    const Member* member = chosen();
    const std::size_t index = std::size_t(item->data(Qt::UserRole).toULongLong());
    if (!member || index >= lines_.size())
        return;
    // Copied out of members_ and lines_, which refresh replaces, so the write holds nothing that
    // points into them.
    const qint64 id = member->id;
    const LineKey key = lines_[index].key;
    const bool plays = item->checkState() == Qt::Checked;
    membersWrite(context_, [&] { setLinePlayed(context_.AppDatabase, id, key, plays); });
    // Draws the ticks again from the owners just read, so the list shows what is stored rather
    // than what was clicked.
    refresh();
    Q_EMIT changed();
}

void MemberListPage::cmdAddMember_Click() {
    // Stays 0 unless addMember returns an id. On 0 the handler stops before refresh, so the boxes
    // keep what was typed for another try.
    qint64 added = 0;
    membersWrite(context_, [&] {
        added = addMember(context_.AppDatabase, entry(), context_.services.clock.today());
    });
    if (added == 0)
        return;
    // With the selection cleared, refresh finds nobody to keep and selects no row. Its signal
    // blocker has ended by the time selectRow runs below, so choosing the new member fills the
    // boxes and the ticks.
    tblMembers->clearSelection();
    refresh();
    for (int r = 0; r < int(members_.size()); ++r) {
        if (members_[std::size_t(r)].id == added)
            tblMembers->selectRow(r);
    }
    Q_EMIT changed();
}

void MemberListPage::cmdChangeMember_Click() {
    const Member* member = chosen();
    if (!member) {
        context_.services.dialogs.notice(QStringLiteral("Please choose the member to change."));
        return;
    }
    const qint64 id = member->id;
    membersWrite(context_, [&] {
        changeMember(context_.AppDatabase, id, entry(), context_.services.clock.today());
    });
    // Refills the boxes from the member as read again, so a date typed in another form now shows
    // as listDateText writes it.
    refresh();
    Q_EMIT changed();
}

void MemberListPage::cmdMemberLeft_Click() {
    const Member* member = chosen();
    if (!member) {
        context_.services.dialogs.notice(QStringLiteral("Please choose the member who left."));
        return;
    }
    const qint64 id = member->id;
    const QString typed = txtLeftOn->text().trimmed();
    const QDate today = context_.services.clock.today();
    // An empty box, or one with only spaces, means today. Anything else must parse as a date, or
    // the handler stops with a notice and writes nothing.
    const QDate leftOn = typed.isEmpty() ? today : parseDateText(typed, QLocale(), today.year());
    if (!leftOn.isValid()) {
        context_.services.dialogs.notice(
            QStringLiteral("The left on date \"%1\" is not a date: type it as dd-mm-yy.")
                .arg(typed));
        return;
    }
    // The question shows the parsed date, not the typed text, so the user sees how the typing was
    // read before it is stored.
    if (!context_.services.dialogs.confirm(QStringLiteral("Mark %1 As Left On %2- Are You Sure?")
                                               .arg(member->name, listDateText(leftOn))))
        return;
    membersWrite(context_, [&] { markMemberLeft(context_.AppDatabase, id, leftOn); });
    refresh();
    Q_EMIT changed();
}
