/*
 * Shows a vector of history entries as a table of five text columns. setEntries replaces the whole
 * list at once, and both the view's cells and the export's rows take their words from text(), so
 * the two read alike.
 */
#include "members/HistoryModel.h"

#include "members/logic/History.h"

namespace {

// The order must match the cases of text(); the size of this list is also the column count.
const QStringList Titles = {QStringLiteral("When"), QStringLiteral("Kind"),
                            QStringLiteral("Command"), QStringLiteral("Before"),
                            QStringLiteral("After")};

} // namespace

void HistoryModel::setEntries(std::vector<HistoryEntry> entries) {
    // The reset makes attached views drop their indexes into the old entries.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

QList<QStringList> HistoryModel::rowsText() const {
    QList<QStringList> rows{Titles};
    rows.reserve(qsizetype(entries_.size()) + 1);
    for (const HistoryEntry& entry : entries_) {
        QStringList texts;
        for (int column = 0; column < Titles.size(); ++column)
            texts << text(entry, column);
        rows << texts;
    }
    return rows;
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Titles.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return text(entries_[std::size_t(index.row())], index.column());
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= Titles.size())
        return {};
    return Titles.at(section);
}

QString HistoryModel::text(const HistoryEntry& entry, int column) const {
    switch (column) {
    case 0:
        return historyTimeText(entry.changedAt);
    case 1:
        return entry.kind;
    case 2:
        return entry.command;
    case 3:
        return entry.before;
    // Column 4, as Titles has five.
    default:
        return entry.after;
    }
}
