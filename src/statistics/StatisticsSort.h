#pragma once

#include <QSortFilterProxyModel>

class StatisticsTable;

// A statistics table in the order the user chose by a click on a column's header: by the cells'
// sort keys, equal keys keeping the table's own order, and the total row last either way.
class StatisticsSort : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit StatisticsSort(StatisticsTable* table, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    StatisticsTable* table_;
};
