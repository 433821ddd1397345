/*
 * Lets the user pick the file to restore, from the listed backup copies or through a file dialog.
 * The constructor fills the list and connects the buttons; both ways of choosing store a path in
 * chosen_ and then accept the dialog. Nothing is restored here: the caller runs the dialog and
 * uses the path only if it was accepted.
 */
#include "app/BackupChooser.h"

#include "common/Program.h"
#include "pagebase/AppContext.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "store/BackupCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

BackupChooser::BackupChooser(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("RestoreChooser"));
    setWindowTitle(ProgramTitle);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Choose the copy to restore (the newest first):"));
    layout->addWidget(caption);
    lstBackupCopies = new QListWidget;
    lstBackupCopies->setObjectName(QStringLiteral("lstBackupCopies"));
    for (const QString& path : backupCopies(context_.files.DataPath)) {
        // The item shows the bare file name and carries the full path in UserRole, which
        // chooseListed() reads back. Giving the list as parent also adds the item to it.
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), lstBackupCopies);
        item->setData(Qt::UserRole, path);
    }
    // Selects the newest copy, so Restore works without a click in the list. In an empty list
    // there is no row to select, and the button is disabled below.
    lstBackupCopies->setCurrentRow(0);
    caption->setBuddy(lstBackupCopies);
    layout->addWidget(lstBackupCopies);
    auto* buttons = new QHBoxLayout;
    cmdRestoreCopy = new QPushButton(QStringLiteral("&Restore"));
    cmdRestoreCopy->setObjectName(QStringLiteral("cmdRestoreCopy"));
    cmdRestoreCopy->setDefault(true);
    cmdRestoreCopy->setEnabled(lstBackupCopies->count() > 0);
    cmdOtherFile = new QPushButton(QStringLiteral("&Other File..."));
    cmdOtherFile->setObjectName(QStringLiteral("cmdOtherFile"));
    cmdCancelRestore = new QPushButton(QStringLiteral("Cancel"));
    cmdCancelRestore->setObjectName(QStringLiteral("cmdCancelRestore"));
    for (QPushButton* button : {cmdRestoreCopy, cmdOtherFile, cmdCancelRestore})
        buttons->addWidget(button);
    // The buttons get the dialog as their parent here, when their row joins the main layout; until
    // then they have none.
    layout->addLayout(buttons);
    connect(cmdRestoreCopy, &QPushButton::clicked, this, &BackupChooser::chooseListed);
    connect(lstBackupCopies, &QListWidget::itemDoubleClicked, this, &BackupChooser::chooseListed);
    connect(cmdOtherFile, &QPushButton::clicked, this, &BackupChooser::chooseOtherFile);
    connect(cmdCancelRestore, &QPushButton::clicked, this, &QDialog::reject);
    // At least 420 by 280, and larger where the contents ask for more.
    resize(sizeHint().expandedTo(QSize(420, 280)));
}

void BackupChooser::chooseListed() {
    // currentItem() is null when no row is current; the dialog then stays open with chosen_
    // unchanged.
    if (const QListWidgetItem* item = lstBackupCopies->currentItem()) {
        // Set before accept(), which ends exec() and lets the caller read the path.
        chosen_ = item->data(Qt::UserRole).toString();
        accept();
    }
}

void BackupChooser::chooseOtherFile() {
    const QString path = context_.services.files.openFileName(
        QStringLiteral("Restore From"), backupFolderFor(context_.files.DataPath),
        QStringLiteral("Data files (*.DAT *.dat);;All files (*)"));
    // An empty path means the file dialog was cancelled. This one stays open, so a listed copy can
    // still be chosen.
    if (path.isEmpty())
        return;
    chosen_ = path;
    accept();
}
