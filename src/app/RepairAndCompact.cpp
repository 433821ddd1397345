#include "app/RepairAndCompact.h"

#include "analysis/logic/GraphRecount.h"
#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/InterruptedRepair.h"
#include "store/Maintenance.h"
#include "store/Salvage.h"
#include "store/Schema.h"
#include "store/WorkScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// Opens the data file again after a failed step when it is there. The step's failure is the one
// to report; a file that will not open says so again at the next table operation.
void reopen(AppContext& context) {
    if (context.AppDatabase.isOpen() || !QFileInfo::exists(context.files.DataPath))
        return;
    try {
        context.AppDatabase.open(context.files.DataPath, context.files.Vfs);
    } catch (const Failure&) {
    }
}

// The repair's history entry, once the repaired file is in and open again. The copy written back
// is left exactly as compacted, so an interrupted repair still knows it for its own.
void noteRepair(AppContext& context, qint64 bytesBefore) {
    context.AppDatabase.noteChange(
        {changeKind::DataFile,
         QStringLiteral("Data file repaired and compacted"),
         {{QStringLiteral("bytes"), bytesBefore}},
         {{QStringLiteral("bytes"), QFileInfo(context.files.DataPath).size()}}});
}

// The count tables of the new file follow the rows saved. A table whose rows are all gone keeps
// the new file's rows: 49 zero counts for the draws' tables, none for the lines'.
void recountAfterSalvage(Database& db) {
    WorkScope work(db);
    for (const char* kind : {"Draws", "Bonus", "Syndicate"}) {
        const GraphTables tables = graphTablesOf(QString::fromLatin1(kind));
        if (sourceRowCount(db, tables) > 0)
            recountGraphTable(db, QString::fromLatin1(kind));
    }
    work.commit();
}

QString counted(qint64 saved, qint64 unreadable, const QString& one, const QString& many) {
    const QLocale locale;
    const qint64 all = saved + unreadable;
    const QString noun = all == 1 ? one : many;
    if (unreadable == 0)
        return QStringLiteral("%1 %2").arg(locale.toString(saved), noun);
    return QStringLiteral("%1 of %2 %3").arg(locale.toString(saved), locale.toString(all), noun);
}

} // namespace

QString salvageReport(const SalvageOutcome& outcome) {
    const QLocale locale;
    struct Kind {
        QString table;
        QString one;
        QString many;
    };
    const Kind kinds[] = {
        {tableName::Draws, QStringLiteral("draw"), QStringLiteral("draws")},
        {tableName::Lines, QStringLiteral("line"), QStringLiteral("lines")},
        {tableName::Winnings, QStringLiteral("winnings row"), QStringLiteral("winnings rows")}};
    QStringList kept;
    QStringList lost;
    for (const Kind& kind : kinds) {
        const SalvagedTable* table = outcome.table(kind.table);
        const qint64 saved = table ? table->saved : 0;
        const qint64 unreadable = table ? table->unreadable : 0;
        kept << counted(saved, unreadable, kind.one, kind.many);
        if (unreadable > 0)
            lost << QStringLiteral("%1 %2").arg(locale.toString(unreadable),
                                                unreadable == 1 ? kind.one : kind.many);
    }
    // The other tables' losses are told too, by name.
    for (const SalvagedTable& table : outcome.tables) {
        if (table.unreadable > 0 && table.name != tableName::Draws &&
            table.name != tableName::Lines && table.name != tableName::Winnings)
            lost << QStringLiteral("%1 rows of %2")
                        .arg(locale.toString(table.unreadable), table.name);
    }
    const auto joined = [](const QStringList& parts) {
        if (parts.size() < 2)
            return parts.join(QString());
        return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               parts.last();
    };
    QString report = QStringLiteral("Repaired: %1 were saved").arg(joined(kept));
    if (!lost.isEmpty())
        report += QStringLiteral("; %1 could not be read").arg(joined(lost));
    return report + QStringLiteral(". The damaged file was kept as %1.")
                        .arg(QDir::toNativeSeparators(outcome.damagedPath));
}

void RepairAndCompact(AppContext& context, const RepairStepHook& afterStep) {
    const AppFiles& files = context.files;
    const auto done = [&afterStep](RepairStep step) {
        if (afterStep)
            afterStep(step);
    };
    context.services.pointer.busy();
    // The copy is written beside the data file and then written back into it through the engine,
    // under its lock and journal, so a crash at any point leaves a whole data file under its own
    // name, and other programs that have it open see it change rather than vanish.
    bool copyWritten = false;
    const qint64 bytesBefore = QFileInfo(files.DataPath).size();
    try {
        context.AppDatabase.close();
        done(RepairStep::Closed);
        try {
            RepairDatabase(files.DataPath, files.Vfs);
        } catch (const Failure& failure) {
            if (failure.number() != failures::DataFileDamaged)
                throw;
            // The engine cannot mend it: what can still be read goes into a new file, which is
            // built compact.
            const SalvageOutcome saved =
                salvageDataFile(files.DataPath, context.services.clock.now());
            done(RepairStep::Salvaged);
            context.AppDatabase.openDataFile(files.DataPath, files.Vfs);
            context.copyLock.take(files.DataPath);
            recountAfterSalvage(context.AppDatabase);
            done(RepairStep::Reopened);
            context.services.pointer.normal();
            context.services.dialogs.notice(salvageReport(saved));
            return;
        }
        done(RepairStep::Repaired);
        // A copy left by an earlier run is removed only when it is one and the data file, just
        // checked, is whole; anything else may be the only copy.
        if (clearInterruptedRepair(files.TempPath, files.DataPath) == LeftTempFile::Kept)
            throw failures::staleTempFile(files.TempPath);
        // Another program that commits between the copy and its writing back makes the copy
        // stale; it is made again.
        constexpr int attempts = 3;
        for (int attempt = 1;; ++attempt) {
            try {
                const quint32 version = CompactDatabase(files.DataPath, files.TempPath, files.Vfs);
                copyWritten = true;
                done(RepairStep::Compacted);
                replaceDatabase(
                    files.TempPath, files.DataPath, version,
                    [&done] { done(RepairStep::CopyingBack); }, files.Vfs);
                copyWritten = false;
                break;
            } catch (const Failure& failure) {
                if (failure.number() != failures::DataFileInUse || attempt == attempts)
                    throw;
                QFile::remove(files.TempPath);
                copyWritten = false;
            }
        }
        done(RepairStep::Replaced);
        context.AppDatabase.open(files.DataPath, files.Vfs);
        done(RepairStep::Reopened);
        noteRepair(context, bytesBefore);
    } catch (...) {
        // This run's own copy; the data file it was made from is still in place.
        if (copyWritten)
            QFile::remove(files.TempPath);
        reopen(context);
        throw;
    }
    context.services.pointer.normal();
}
