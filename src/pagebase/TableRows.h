#pragma once

#include "store/Database.h"
#include "store/HeldRows.h"
#include "widgets/ListBox.h"

#include <QString>
#include <functional>
#include <optional>

// The rows of a table as a list shows them: held as values, each made into its text only when
// the list shows it.
class TableRows : public ListBoxRows {
public:
    using RowText = std::function<QString(const HeldRows&, qsizetype row)>;

    // The list shows the fields of table through rowText, and takes these rows as its own.
    // rowText shows each text field whole and once, as the lists' rows do.
    TableRows(ListBox* list, const QString& table, const QStringList& fields, RowText rowText);

    // Lists the table: the row count (held in 32 bits, beyond which is the overflow failure),
    // then every row from the first, in table order, each passed to held once read. A
    // failure part-way leaves the rows read so far listed, and is told with the row it stopped
    // at. Rows listed whole from a file that has not changed since are kept as laid out, with
    // their measured width, and no row selected, as a listing leaves them: false then, and held
    // is not called.
    bool list(Database& db, const std::function<void(const HeldRows&, qsizetype row)>& held = {});
    const HeldRows& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qreal widestRow(const TextWidth& width) const override;

private:
    ListBox* list_;
    QString table_;
    QStringList fields_;
    RowText rowText_;
    HeldRows rows_;
    std::optional<DataStamp> listedAt_;
};
