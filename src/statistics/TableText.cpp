/*
 * Turns a table model into rows of plain text, read cell by cell through the model. The first row
 * holds the titles, so a table without rows still gives one list.
 */
#include "statistics/TableText.h"

#include <QAbstractItemModel>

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
