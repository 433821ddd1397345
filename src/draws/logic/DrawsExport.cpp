/*
 * Copies the Draws rows one by one into a CSV file through QSaveFile, a header record first. The
 * target is replaced only by the commit at the end; a throw before it makes the QSaveFile discard
 * what was written.
 */
#include "draws/logic/DrawsExport.h"

#include "common/Failures.h"
#include "csv/CsvDate.h"
#include "csv/CsvWriter.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QSaveFile>

namespace {

void write(QSaveFile& file, const QByteArray& bytes) {
    // A short count is a failure as much as the -1 that reports an error.
    if (file.write(bytes) != bytes.size())
        throw failures::fileAccess(QStringLiteral("write"), file.fileName());
}

} // namespace

qsizetype exportDraws(Database& db, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failures::fileAccess(QStringLiteral("write"), path);
    // The import's roleOf must recognise these titles: "Ball 1" becomes "ball1" there.
    write(file,
          csvRecord({QStringLiteral("DrawDate"), QStringLiteral("Ball 1"), QStringLiteral("Ball 2"),
                     QStringLiteral("Ball 3"), QStringLiteral("Ball 4"), QStringLiteral("Ball 5"),
                     QStringLiteral("Ball 6"), QStringLiteral("Bonus Ball")}));
    Recordset draws = db.openRecordset(tableName::Draws);
    qsizetype count = 0;
    while (!draws.eof()) {
        QStringList fields{csvDateText(draws.date(QStringLiteral("DrawDate")))};
        for (int k = 1; k <= 6; ++k)
            fields << QString::number(draws.integer(QStringLiteral("Ball%1").arg(k)));
        fields << QString::number(draws.integer(QStringLiteral("Bonus")));
        write(file, csvRecord(fields));
        ++count;
        draws.moveNext();
    }
    draws.close();
    // commit() also fails when an earlier write did, so its result must be checked before the
    // count is returned.
    if (!file.commit())
        throw failures::fileAccess(QStringLiteral("write"), path);
    return count;
}
