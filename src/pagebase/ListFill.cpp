#include "pagebase/ListFill.h"

#include "common/Int16.h"
#include "store/Recordset.h"

#include <QListWidget>
#include <QStringList>

void listTable(QListWidget* list, Recordset& records,
               const std::function<QString(const Recordset&)>& rowText) {
    list->clear();
    if (records.eof())
        return;
    records.moveLast();
    const qint16 count = toInt16(records.recordCount());
    records.moveFirst();
    QStringList rows;
    rows.reserve(count);
    try {
        for (qint16 i = 0; i < count; ++i) {
            rows << rowText(records);
            records.moveNext();
        }
    } catch (...) {
        list->addItems(rows);
        throw;
    }
    list->addItems(rows);
}
