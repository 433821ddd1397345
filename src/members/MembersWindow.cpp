/*
 * Holds four pages in tabs and keeps them in step: the changed signal of a page makes others read
 * the data file again, and refresh reads all four. membersRecordReady stands apart from the window
 * and works on the file alone, sorting it into whole, partial or none and adding the record only
 * in the last case.
 */
#include "members/MembersWindow.h"

#include "common/Failures.h"
#include "members/HistoryPage.h"
#include "members/MemberListPage.h"
#include "members/PaymentsPage.h"
#include "members/RosterPage.h"
#include "members/logic/MembersUpgrade.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/MembersSchema.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

MembersWindow::MembersWindow(AppContext& context, std::function<void()> showHelp, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("Members"));
    setWindowTitle(QStringLiteral("Members"));
    // The window is deleted once closed, so a pointer kept to it elsewhere must not outlive the
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);

    tabMembers = new QTabWidget(this);
    tabMembers->setObjectName(QStringLiteral("tabMembers"));
    membersPage = new MemberListPage(context_);
    rostersPage = new RosterPage(context_);
    paymentsPage = new PaymentsPage(context_);
    historyPage = new HistoryPage(context_);
    tabMembers->addTab(membersPage, QStringLiteral("Mem&bers"));
    tabMembers->addTab(rostersPage, QStringLiteral("&Rosters"));
    tabMembers->addTab(paymentsPage, QStringLiteral("Pa&yments"));
    tabMembers->addTab(historyPage, QStringLiteral("&History"));
    // What one page writes, the others show.
    connect(membersPage, &MemberListPage::changed, this, [this] {
        rostersPage->refresh();
        paymentsPage->refresh();
        historyPage->refresh();
    });
    connect(rostersPage, &RosterPage::changed, this, [this] {
        paymentsPage->refresh();
        historyPage->refresh();
    });
    connect(paymentsPage, &PaymentsPage::changed, this, [this] {
        rostersPage->refresh();
        historyPage->refresh();
    });
    // Written by the main window's pages too: read afresh whenever it is shown.
    connect(tabMembers, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabMembers->widget(index) == historyPage)
            historyPage->refresh();
    });

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabMembers, 1);
    layout->addLayout(buttons);
    resize(1000, 600);
    // A shortcut works whichever control in the window has the focus, while a key press may be
    // used up by that control.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { showHelp_(); });

    // The member list and the history read nothing when built, so this first reading fills them.
    refresh();
    membersPage->setFocus();
}

void MembersWindow::refresh() {
    context_.services.pointer.busy();
    membersPage->refresh();
    rostersPage->refresh();
    paymentsPage->refresh();
    historyPage->refresh();
    context_.services.pointer.normal();
}

// Gets the keys that the focused control left unhandled, since Qt passes an ignored key press on
// to the parent. Escape with a modifier held goes to QWidget like any other key.
void MembersWindow::keyPressEvent(QKeyEvent* event) {
    // Escape drops an amendment in hand, else closes the window, as it closes a box.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        if (rostersPage->amending())
            rostersPage->cancelAmendment();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool membersRecordReady(AppContext& context) {
    // Turns true only for a whole record or after addMembersRecord has returned; a No, or a throw
    // on the way, leaves it false.
    bool ready = false;
    guarded(context.services, [&] {
        Database& db = context.AppDatabase;
        switch (membersRecordIn(db)) {
        case MembersRecord::Whole:
            ready = true;
            return;
        case MembersRecord::Partial:
            // Thrown ahead of the question, so a partial record is never added to here.
            throw failures::dataFileDamaged(
                db.path(), QStringLiteral("it holds only part of the members record. Repair And "
                                          "Compact tells which tables are missing."));
        case MembersRecord::None:
            break;
        }
        // Worked out before asking because the question names the backup file; addMembersRecord
        // then gets the same path.
        const QString backup = membersBackupPath(db.path());
        if (!context.services.dialogs.confirm(membersUpgradeQuestion(QFileInfo(backup).fileName())))
            return;
        context.services.pointer.busy();
        addMembersRecord(db, backup);
        context.services.pointer.normal();
        ready = true;
    });
    return ready;
}
