/*
 * Reads a list in two ways: listedRows() asks it for the text of each row, while laidOutRows()
 * scrolls to each row and checks that the view can show it. The second moves the list as it works,
 * so it notes the scroll positions and current row first and restores them at the end.
 */
#include "support/ShownRows.h"

#include <QScrollBar>

QStringList listedRows(const ListBox* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->rowText(i);
    return rows;
}

QRect rowRect(const ListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0));
}

QStringList laidOutRows(ListBox* list) {
    QStringList rows;
    const int count = list->count();
    const QModelIndex current = list->currentIndex();
    const int top = list->verticalScrollBar()->value();
    const int left = list->horizontalScrollBar()->value();
    for (int i = 0; i < count; ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        const QRect place = list->visualRect(index);
        list->scrollTo(index);
        const QRect inView = list->visualRect(index);
        // The whole height must fit: in a viewport spanning 0 to 99, a row at 90 to 109 is not
        // reached. Width is not checked.
        const bool reached = inView.height() > 0 &&
                             list->viewport()->rect().top() <= inView.top() &&
                             inView.bottom() <= list->viewport()->rect().bottom();
        if (list->isRowHidden(i) || place.height() <= 0 || !reached)
            rows << QStringLiteral("(row %1 not shown)").arg(i + 1);
        else
            rows << index.data().toString();
    }
    // As the user left it.
    list->verticalScrollBar()->setValue(top);
    list->horizontalScrollBar()->setValue(left);
    // NoUpdate moves the current row back without changing the selection.
    if (current.isValid())
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    return rows;
}
