#include "support/ShownRows.h"

QStringList listedRows(const ListBox* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->rowText(i);
    return rows;
}

QRect rowRect(const ListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0));
}
