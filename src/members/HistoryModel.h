#pragma once

#include "store/ChangeHistory.h"

#include <QAbstractTableModel>
#include <vector>

// The entries as the History page lists them: when, kind, command, before, after.
class HistoryModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setEntries(std::vector<HistoryEntry> entries);
    // The titles, then each entry's texts, as the export writes them.
    QList<QStringList> rowsText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const HistoryEntry& entry, int column) const;

    std::vector<HistoryEntry> entries_;
};
