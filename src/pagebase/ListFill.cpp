/*
 * Feeds a list box from rows held in memory and picks sample texts for measuring its width.
 * TableRows::list reads the table into rows_ inside a model reset, and rowCount and data then
 * answer from rows_ without going back to the database. SameShape groups rows whose texts should
 * be equally long, so widthSamples needs one text per group.
 */
#include "pagebase/ListFill.h"

#include "common/Int16.h"
#include "store/IntegerScan.h"

#include <unordered_set>

namespace {

// Whole numbers of up to two digits show as two digits, and every date as "dd-mm-yy": two rows
// whose other fields read the same show texts of one length that differ only in their digits.
bool isTwoDigits(qint64 number) {
    return number >= 0 && number < 100;
}

class SameShape {
public:
    explicit SameShape(const HeldRows& rows) : rows_(rows) {}

    // Equal rows must hash alike, so fieldHash gives 0 wherever sameField ignores the value: for
    // dates and for whole numbers from 0 to 99.
    std::size_t operator()(qsizetype row) const {
        std::size_t hash = 0;
        for (int f = 0; f < rows_.fieldCount(); ++f)
            hash = hash * 31 + fieldHash(row, f);
        return hash;
    }

    bool operator()(qsizetype a, qsizetype b) const {
        for (int f = 0; f < rows_.fieldCount(); ++f) {
            if (!sameField(a, b, f))
                return false;
        }
        return true;
    }

private:
    std::size_t fieldHash(qsizetype row, int f) const {
        switch (rows_.kind(f)) {
        case FieldKind::Date:
            return 0;
        case FieldKind::Text:
            return qHash(rows_.utf8(row, f));
        case FieldKind::Integer: {
            const qint64 number = rows_.integer(row, f);
            return isTwoDigits(number) ? 0 : qHash(number);
        }
        case FieldKind::Currency:
        case FieldKind::YesNo:
            break;
        }
        return qHash(rows_.integer(row, f));
    }

    bool sameField(qsizetype a, qsizetype b, int f) const {
        switch (rows_.kind(f)) {
        case FieldKind::Date:
            return true;
        case FieldKind::Text:
            return rows_.utf8(a, f) == rows_.utf8(b, f);
        case FieldKind::Integer:
            // 7 and 42 count as the same, but 7 and 107 do not, and neither do 107 and 108, which
            // go on to the comparison by value.
            if (isTwoDigits(rows_.integer(a, f)) && isTwoDigits(rows_.integer(b, f)))
                return true;
            break;
        case FieldKind::Currency:
        case FieldKind::YesNo:
            break;
        }
        return rows_.integer(a, f) == rows_.integer(b, f);
    }

    const HeldRows& rows_;
};

} // namespace

TableRows::TableRows(ListBox* list, const QString& table, const QStringList& fields,
                     RowText rowText)
    : ListBoxRows(list), table_(table), fields_(fields), rowText_(std::move(rowText)) {
    list->setModel(this);
}

void TableRows::list(Database& db, const std::function<void(const HeldRows&, qsizetype)>& held) {
    // The list shows whatever is held when the listing ends, also when it fails.
    struct Reset {
        TableRows* rows;
        ~Reset() { rows->endResetModel(); }
    };
    beginResetModel();
    // Declared after beginResetModel, so the reset ends on each way out, including a throw from
    // the count, the read or held.
    const Reset reset{this};
    rows_.clear();
    // The count must fit 16 bits. It is taken after the clear, so a failure here leaves the list
    // empty.
    const qint16 count = toInt16(countRows(db, table_));
    rows_.read(db, table_, fields_, count, [&](qsizetype row) {
        if (held)
            held(rows_, row);
    });
}

int TableRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TableRows::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    return rowText_(rows_, index.row());
}

QStringList TableRows::widthSamples() const {
    const SameShape shape(rows_);
    // The set stores row numbers, while its hash and equality look through them into rows_. A
    // later row of a known shape is not inserted, so each shape keeps its first row. The samples
    // come out in no particular order.
    std::unordered_set<qsizetype, SameShape, SameShape> shapes(16, shape, shape);
    for (qsizetype row = 0; row < rows_.size(); ++row)
        shapes.insert(row);
    QStringList samples;
    samples.reserve(qsizetype(shapes.size()));
    for (const qsizetype row : shapes)
        samples << rowText_(rows_, row);
    return samples;
}
