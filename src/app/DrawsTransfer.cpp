/*
 * Moves draws between the data file and CSV files the user picks. The import reads and checks the
 * whole file first, then stores its draws, with one progress callback serving both steps and
 * carrying the user's cancel back to them. Refusal and cancelling end in a notice here, while
 * other failures go on to the guard around the work. The export is a single guarded call with a
 * notice of the count.
 */
#include "app/DrawsTransfer.h"

#include "app/AutomaticBackups.h"
#include "common/Program.h"
#include "common/RedrawPace.h"
#include "draws/logic/DrawsExport.h"
#include "draws/logic/DrawsImport.h"
#include "draws/logic/ImportRefusal.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <memory>

namespace {

const QString csvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");
// A few hundred draws' rows; a smaller file is read and saved under the busy pointer alone.
constexpr qint64 progressShownFrom = 12 * 1024;

} // namespace

bool ImportDraws(AppContext& context, QWidget* parent) {
    Services& services = context.services;
    const QString path =
        services.files.openFileName(QStringLiteral("Import Draws"), QDir::homePath(), csvFilter);
    if (path.isEmpty())
        return false;
    // Runs once a file is chosen but before it is opened, so it also runs for an import that is
    // then refused or cancelled.
    backUpBeforeCommand(context);
    // Stays false on every way out except a finished import that stored at least one draw.
    bool stored = false;
    guardedWrite(context, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            services.dialogs.notice(QStringLiteral("The File %1 Could Not Be Opened...")
                                        .arg(QDir::toNativeSeparators(path)));
            return;
        }
        std::unique_ptr<QProgressDialog> progress;
        // At 12 * 1024 = 12288 bytes the dialog appears; a file of 12287 bytes gets none, and so
        // cannot be cancelled.
        if (file.size() >= progressShownFrom) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Importing Draws..."),
                                                         QStringLiteral("Cancel"), 0, 1000, parent);
            progress->setObjectName(QStringLiteral("ImportProgress"));
            progress->setWindowTitle(ProgramTitle);
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            // Reading and storing report to the same dialog, so reaching 1000 must not reset and
            // hide it while work remains.
            progress->setAutoReset(false);
            progress->setValue(0);
        }
        RedrawPace pace;
        // Returns false to ask the running step to stop; without a dialog it lets the work go on.
        const ImportProgress goOn = [&](int permille) {
            if (!progress)
                return true;
            // For a modal dialog setValue also handles waiting events, which is how a click on
            // Cancel gets in. That costs time, so pace limits how often it happens.
            if (permille != progress->value() && pace.due())
                progress->setValue(permille);
            return !progress->wasCanceled();
        };
        services.pointer.busy();
        ImportOutcome outcome;
        QString refusal;
        try {
            // readDrawsCsv must return before importDraws starts, so a file refused while being
            // read has stored nothing.
            outcome = importDraws(context.AppDatabase, readDrawsCsv(file, file.size(), goOn), goOn);
        } catch (const ImportRefusal& refused) {
            refusal = refused.text();
        } catch (const ImportCancelled&) {
            refusal = QStringLiteral("The Import Was Cancelled.");
        } catch (...) {
            progress.reset();
            throw;
        }
        // The dialog is window modal, so it goes before a notice is put up.
        progress.reset();
        services.pointer.normal();
        if (!refusal.isEmpty()) {
            services.dialogs.notice(QStringLiteral("No Draws Were Imported...\n%1").arg(refusal));
            return;
        }
        services.dialogs.notice(QStringLiteral("%1 Draws Imported, %2 Skipped As Not Later Than "
                                               "The Last Recorded Draw...")
                                    .arg(outcome.imported)
                                    .arg(outcome.skipped));
        // The notice committed them.
        stored = outcome.imported > 0;
    });
    return stored;
}

void ExportDraws(AppContext& context) {
    Services& services = context.services;
    const QString path =
        services.files.saveFileName(QStringLiteral("Export Draws"),
                                    QDir::home().filePath(QStringLiteral("Draws.csv")), csvFilter);
    if (path.isEmpty())
        return;
    guarded(services, [&] {
        services.pointer.busy();
        const qsizetype count = exportDraws(context.AppDatabase, path);
        services.pointer.normal();
        services.dialogs.notice(QStringLiteral("%1 Draws Exported...").arg(count));
    });
}
