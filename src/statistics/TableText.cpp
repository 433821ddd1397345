#include "statistics/TableText.h"

#include "common/Failures.h"
#include "csv/CsvWriter.h"

#include <QAbstractItemModel>
#include <QSaveFile>

QList<QStringList> tableText(const QAbstractItemModel& table, int role) {
    QList<QStringList> rows;
    QStringList titles;
    for (int column = 0; column < table.columnCount(); ++column)
        titles << table.headerData(column, Qt::Horizontal).toString();
    rows << titles;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column)
            texts << table.index(row, column).data(role).toString();
        rows << texts;
    }
    return rows;
}

void saveCsvFile(const QString& path, const QList<QStringList>& rows) {
    QSaveFile file(path);
    QByteArray text;
    for (const QStringList& row : rows)
        text += csvRecord(row);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw failures::fileAccess(QStringLiteral("write"), path);
}
