#include "pagebase/TableRows.h"

#include "common/Failures.h"
#include "common/Int32.h"
#include "store/TableScan.h"

#include <QHash>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

// Whole numbers of up to two digits show as two digits, and every date as "dd-mm-yy": two rows
// whose other fields but their texts read the same show the same characters round their texts,
// but for their digits.
bool isTwoDigits(qint64 number) {
    return number >= 0 && number < 100;
}

class SameShape {
public:
    explicit SameShape(const HeldRows& rows) : rows_(rows) {}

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
        case FieldKind::Text:
            return 0;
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
        case FieldKind::Text:
            return true;
        case FieldKind::Integer:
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
    : ListBoxRows(list), list_(list), table_(table), fields_(fields), rowText_(std::move(rowText)) {
    list->setModel(this);
}

bool TableRows::list(Database& db, const std::function<void(const HeldRows&, qsizetype)>& held) {
    const DataStamp now = db.dataStamp();
    if (listedAt_ == now) {
        // Shown as listed again, with nothing selected, but neither read, measured nor laid out.
        list_->dropSelection();
        return false;
    }
    listedAt_.reset();
    {
        // The list shows whatever is held when the listing ends, also when it fails.
        struct Reset {
            TableRows* rows;
            ~Reset() { rows->endResetModel(); }
        };
        beginResetModel();
        const Reset reset{this};
        rows_.clear();
        qint32 count = 0;
        try {
            count = toInt32(countRows(db, table_));
        } catch (const Failure& failure) {
            if (failure.number() != failures::Overflow)
                throw;
            throw failures::inListRow(failure, table_,
                                      qint64(std::numeric_limits<qint32>::max()) + 1);
        }
        try {
            rows_.read(db, table_, fields_, count, [&](qsizetype row) {
                if (held)
                    held(rows_, row);
            });
        } catch (const Failure& failure) {
            throw failures::inListRow(failure, table_, rows_.size() + 1);
        }
    }
    listedAt_ = now;
    return true;
}

int TableRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TableRows::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    return rowText_(rows_, index.row());
}

// A row is as wide as the characters round its texts, the same for every row of its shape, and
// its texts. Each shape's row text is made once, each distinct text measured once; a row whose
// characters do not add up is made and measured whole.
qreal TableRows::widestRow(const TextWidth& width) const {
    std::vector<int> textFields;
    for (int f = 0; f < rows_.fieldCount(); ++f) {
        if (rows_.kind(f) == FieldKind::Text)
            textFields.push_back(f);
    }
    QHash<QByteArrayView, std::optional<qreal>> textWidths;
    const auto textWidth = [&](qsizetype row, int f) {
        const QByteArrayView bytes = rows_.utf8(row, f);
        auto it = textWidths.find(bytes);
        if (it == textWidths.end()) {
            const QString text = QString::fromUtf8(bytes);
            it = textWidths.insert(bytes, ListBox::addsUp(text) ? std::optional(width(text))
                                                                : std::nullopt);
        }
        return *it;
    };
    const SameShape shape(rows_);
    std::unordered_map<qsizetype, std::optional<qreal>, SameShape, SameShape> rounds(16, shape,
                                                                                     shape);
    qreal widest = 0;
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        const auto [it, isNew] = rounds.try_emplace(row);
        if (isNew) {
            const QString text = rowText_(rows_, row);
            if (ListBox::addsUp(text)) {
                qreal round = width(text);
                for (const int f : textFields)
                    round -= textWidth(row, f).value_or(0);
                it->second = round;
            }
        }
        std::optional<qreal> rowWidth = it->second;
        for (const int f : textFields) {
            const std::optional<qreal> part = textWidth(row, f);
            rowWidth = rowWidth && part ? std::optional(*rowWidth + *part) : std::nullopt;
        }
        widest = qMax(widest, rowWidth ? *rowWidth : width(rowText_(rows_, row)));
    }
    return widest;
}
