/*
 * Builds the box that shows where the data file's backup copies are kept, lists them, and switches
 * the daily copy on or off. The list is read once in the constructor, so copies made while the box
 * is open do not appear in it. The check box is stored the moment it is toggled, then set again
 * from the data file, so closing the box has nothing left to save.
 */
#include "app/BackupsWindow.h"

#include "common/Program.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Dialogs.h"
#include "store/BackupCopies.h"
#include "store/BackupSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

BackupsWindow::BackupsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("Backups"));
    setWindowTitle(ProgramTitle);
    auto* layout = new QVBoxLayout(this);
    lblBackupFolder =
        new QLabel(QStringLiteral("Backup copies of the data file are kept in:\n%1")
                       .arg(QDir::toNativeSeparators(backupFolderFor(context_.files.DataPath))));
    lblBackupFolder->setObjectName(QStringLiteral("lblBackupFolder"));
    lblBackupFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblBackupFolder);
    lstBackupCopies = new QListWidget;
    lstBackupCopies->setObjectName(QStringLiteral("lstBackupCopies"));
    for (const QString& path : backupCopies(context_.files.DataPath))
        lstBackupCopies->addItem(QFileInfo(path).fileName());
    layout->addWidget(lstBackupCopies);
    chkDailyBackup = new QCheckBox(QStringLiteral("&Make a copy at each start (once a day)"));
    chkDailyBackup->setObjectName(QStringLiteral("chkDailyBackup"));
    bool on = true;
    // When the setting cannot be read, on keeps its starting value and the box opens with the
    // switch checked.
    guarded(context_.services, [&] { on = dailyBackupsOn(context_.AppDatabase); });
    chkDailyBackup->setChecked(on);
    layout->addWidget(chkDailyBackup);
    cmdCloseBackups = new QPushButton(QStringLiteral("Close"));
    cmdCloseBackups->setObjectName(QStringLiteral("cmdCloseBackups"));
    cmdCloseBackups->setDefault(true);
    layout->addWidget(cmdCloseBackups, 0, Qt::AlignRight);
    // Connected only after setChecked above, so that showing the stored setting does not write it
    // back.
    connect(chkDailyBackup, &QCheckBox::toggled, this, &BackupsWindow::switchDailyCopy);
    connect(cmdCloseBackups, &QPushButton::clicked, this, &QDialog::accept);
    resize(sizeHint().expandedTo(QSize(460, 300)));
}

void BackupsWindow::switchDailyCopy(bool on) {
    guardedWrite(context_, [&] { setDailyBackups(context_.AppDatabase, on); });
    // The switch shows what the data file holds, also after a write that failed.
    bool stored = !on;
    guarded(context_.services, [&] { stored = dailyBackupsOn(context_.AppDatabase); });
    // Without the blocker, setChecked would emit toggled whenever stored differs from on, and this
    // method would run again from inside itself.
    const QSignalBlocker quiet(chkDailyBackup);
    chkDailyBackup->setChecked(stored);
}
