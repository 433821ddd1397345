/*
 * Joins the records in memory and writes them through QSaveFile, which replaces the target at
 * commit.
 */
#include "csv/CsvFile.h"

#include "common/Failures.h"
#include "csv/CsvWriter.h"

#include <QSaveFile>

void saveCsvFile(const QString& path, const QList<QStringList>& rows) {
    QSaveFile file(path);
    QByteArray text;
    for (const QStringList& row : rows)
        text += csvRecord(row);
    // The order matters: a failed open or short write skips the commit, and the uncommitted data
    // is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw failures::fileAccess(QStringLiteral("write"), path);
}
