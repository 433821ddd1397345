#include "app/BackupCommands.h"

#include "app/AutomaticBackups.h"
#include "app/BackupChooser.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "store/BackupCopies.h"
#include "store/Database.h"

#include <QDir>
#include <QFileInfo>

void BackUpDataFile(AppContext& context) {
    Services& services = context.services;
    const QString suggested = QDir::home().filePath(
        QStringLiteral("DRAWKEEP-%1.DAT")
            .arg(services.clock.now().toString(QStringLiteral("yyyy-MM-dd-HHmm"))));
    const QString path = services.files.saveFileName(
        QStringLiteral("Back Up"), suggested, QStringLiteral("Data files (*.DAT);;All files (*)"));
    if (path.isEmpty())
        return;
    guarded(services, [&] {
        services.pointer.busy();
        backUpTo(context.AppDatabase, path);
        services.pointer.normal();
        services.dialogs.notice(QStringLiteral("The Data File Has Been Backed Up To %1...")
                                    .arg(QDir::toNativeSeparators(path)));
    });
}

namespace {

// The copy at path written in as the data file: checked first, the file as it was kept as a
// before-command copy, the file closed and opened again.
void restoreFrom(AppContext& context, const QString& path) {
    checkDataFileCopy(path);
    backUpBeforeCommand(context);
    context.services.pointer.busy();
    context.AppDatabase.close();
    try {
        restoreDataFile(path, context.files.DataPath);
    } catch (...) {
        // The file as it was, opened again; one that will not open says so at the next use.
        try {
            if (QFileInfo::exists(context.files.DataPath))
                context.AppDatabase.open(context.files.DataPath, context.files.Vfs);
        } catch (const Failure&) {
        }
        throw;
    }
    context.AppDatabase.openDataFile(context.files.DataPath, context.files.Vfs);
    // Told in the restored file's own history, when it keeps one, once the file is in.
    context.AppDatabase.noteChange({changeKind::DataFile,
                                    QStringLiteral("Data file restored"),
                                    {},
                                    {{QStringLiteral("from"), path}}});
    context.services.pointer.normal();
}

} // namespace

bool RestoreDataFile(AppContext& context, QWidget* parent) {
    BackupChooser chooser(context, parent);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    bool restored = false;
    guarded(context.services, [&] {
        restoreFrom(context, chooser.chosenPath());
        restored = true;
        context.services.dialogs.notice(QStringLiteral("The Data File Has Been Restored From %1...")
                                            .arg(QDir::toNativeSeparators(chooser.chosenPath())));
    });
    return restored;
}
