/*
 * Orders a statistics table by the values its cells give under Qt::UserRole, but answers for the
 * pinned row before values are compared.
 */
#include "statistics/StatisticsSort.h"

#include "statistics/StatisticsTable.h"

StatisticsSort::StatisticsSort(StatisticsTable* table, QObject* parent)
    : QSortFilterProxyModel(parent), table_(table) {
    setSourceModel(table);
    setSortRole(Qt::UserRole);
    setSortLocaleAware(true);
}

bool StatisticsSort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // A descending sort asks with the two rows swapped.
    const int pinned = table_->pinnedRow();
    // Ascending, the pinned row is never the lesser one. Descending, it always is, and the swapped
    // question then places the other row before it.
    if (left.row() == pinned)
        return sortOrder() == Qt::DescendingOrder;
    if (right.row() == pinned)
        return sortOrder() == Qt::AscendingOrder;
    return QSortFilterProxyModel::lessThan(left, right);
}
