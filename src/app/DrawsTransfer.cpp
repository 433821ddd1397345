#include "app/DrawsTransfer.h"

#include "analysis/logic/DrawHistory.h"
#include "app/AutomaticBackups.h"
#include "app/ImportPreview.h"
#include "common/Program.h"
#include "common/RedrawPace.h"
#include "draws/logic/DrawsExport.h"
#include "draws/logic/DrawsImport.h"
#include "draws/logic/ImportRefusal.h"
#include "draws/logic/ImportSurvey.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <memory>

namespace {

const QString csvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");
// A few hundred draws' rows; a smaller file is read and saved under the busy pointer alone.
constexpr qint64 progressShownFrom = 12 * 1024;

// Lists with more rows than this are shown in the preview window rather than in a box.
constexpr qsizetype boxRowsAtMost = 12;

std::unique_ptr<QProgressDialog> importProgress(QWidget* parent, int from) {
    auto progress = std::make_unique<QProgressDialog>(QStringLiteral("Importing Draws..."),
                                                      QStringLiteral("Cancel"), 0, 1000, parent);
    progress->setObjectName(QStringLiteral("ImportProgress"));
    progress->setWindowTitle(ProgramTitle);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoReset(false);
    progress->setValue(from);
    return progress;
}

// What the file holds, shown before anything is written: true to import the new draws.
bool previewAccepted(Services& services, const QString& fileName, const ImportSurvey& survey,
                     QWidget* parent) {
    const ImportPreviewRows rows = importPreviewRows(survey);
    if (rows.rowCount() <= boxRowsAtMost) {
        const QString text = importSummaryText(fileName, rows);
        if (rows.taken.isEmpty()) {
            services.dialogs.notice(text);
            return false;
        }
        return services.dialogs.confirm(text);
    }
    ImportPreview preview(fileName, rows, parent);
    return preview.exec() == QDialog::Accepted && !rows.taken.isEmpty();
}

QString outcomeText(const ImportOutcome& outcome, const ImportSurvey& survey) {
    QStringList text{QStringLiteral("%1 Draws Imported...").arg(outcome.imported)};
    if (!survey.same.empty())
        text << QStringLiteral("%1 Already Recorded, Skipped.").arg(survey.same.size());
    if (!survey.conflicts.empty())
        text << QStringLiteral("%1 Recorded With Other Numbers, Not Imported.")
                    .arg(survey.conflicts.size());
    if (!survey.future.empty())
        text << QStringLiteral("%1 After Today, Refused.").arg(survey.future.size());
    return text.join(u'\n');
}

} // namespace

bool ImportDraws(AppContext& context, QWidget* parent, DrawDays drawDays) {
    Services& services = context.services;
    const QString path =
        services.files.openFileName(QStringLiteral("Import Draws"), QDir::homePath(), csvFilter);
    if (path.isEmpty())
        return false;
    backUpBeforeCommand(context);
    bool stored = false;
    guardedWrite(context, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            services.dialogs.notice(QStringLiteral("The File %1 Could Not Be Opened...")
                                        .arg(QDir::toNativeSeparators(path)));
            return;
        }
        const bool large = file.size() >= progressShownFrom;
        std::unique_ptr<QProgressDialog> progress;
        RedrawPace pace;
        const ImportProgress goOn = [&](int permille) {
            if (!progress)
                return true;
            if (permille != progress->value() && pace.due())
                progress->setValue(permille);
            return !progress->wasCanceled();
        };
        services.pointer.busy();
        QString refusal;
        try {
            if (large)
                progress = importProgress(parent, 0);
            const std::vector<ImportedDraw> draws = readDrawsCsv(file, file.size(), goOn);
            const ImportSurvey survey = surveyImport(draws, readDrawHistory(context.AppDatabase),
                                                     services.clock.today(), drawDays);
            progress.reset();
            services.pointer.normal();
            if (!previewAccepted(services, QFileInfo(path).fileName(), survey, parent))
                return;
            services.pointer.busy();
            if (large) {
                progress = importProgress(parent, 500);
                // The saving's first step is shown at once, whatever the reading showed last.
                pace = RedrawPace();
            }
            const ImportOutcome outcome = importDraws(context.AppDatabase, survey.taken(), goOn);
            progress.reset();
            services.pointer.normal();
            services.dialogs.notice(outcomeText(outcome, survey));
            // The notice committed them.
            stored = outcome.imported > 0;
            return;
        } catch (const ImportRefusal& refused) {
            refusal = refused.text();
        } catch (const ImportCancelled&) {
            refusal = QStringLiteral("The Import Was Cancelled.");
        } catch (...) {
            progress.reset();
            throw;
        }
        progress.reset();
        services.pointer.normal();
        services.dialogs.notice(QStringLiteral("No Draws Were Imported...\n%1").arg(refusal));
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
