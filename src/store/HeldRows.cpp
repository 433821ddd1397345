#include "store/HeldRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/FieldsQuery.h"
#include "store/StoredValue.h"

#include <sqlite3.h>

namespace {

// The statement is cached by the database: a read that fails part-way leaves it ready again.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* s) : s_(s) {}
    ~StatementReset() { sqlite3_reset(s_); }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* s_;
};

QByteArrayView textOf(sqlite3_value* stored) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    return {text, sqlite3_value_bytes(stored)};
}

} // namespace

void HeldRows::clear() {
    fields_.clear();
    rows_ = 0;
    values_.clear();
    values_.shrink_to_fit();
    texts_.clear();
    texts_.squeeze();
    textStarts_ = {0};
}

void HeldRows::read(Database& db, const QString& table, const QStringList& fields, qsizetype limit,
                    const std::function<void(qsizetype row)>& held) {
    clear();
    FieldsQuery query = fieldsQuery(table, fields, false);
    if (query.table->isView())
        throw failures::unknownTable(table);
    fields_ = std::move(query.fields);
    sqlite3_stmt* s = db.statement(query.sql);
    const StatementReset reset(s);
    values_.reserve(std::size_t(limit) * fields_.size());
    int rc = SQLITE_OK;
    while (rows_ < limit && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::size_t rowStart = values_.size();
        const std::size_t textCount = textStarts_.size();
        const qsizetype rowsBefore = rows_;
        try {
            for (int i = 0; i < int(fields_.size()); ++i)
                values_.push_back(hold(*fields_[std::size_t(i)], sqlite3_column_value(s, i)));
            ++rows_;
            if (held)
                held(rows_ - 1);
        } catch (...) {
            rows_ = rowsBefore;
            values_.resize(rowStart);
            texts_.truncate(textStarts_[textCount - 1]);
            textStarts_.resize(textCount);
            throw;
        }
    }
    if (rc != SQLITE_ROW)
        db.finish(s, rc);
}

qint64 HeldRows::hold(const FieldDef& field, sqlite3_value* stored) {
    const int type = sqlite3_value_type(stored);
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::Currency:
        if (type == SQLITE_INTEGER)
            return sqlite3_value_int64(stored);
        break;
    case FieldKind::Date:
        if (type == SQLITE_TEXT) {
            const QDate date = storedIsoDate(textOf(stored));
            if (date.isValid())
                return date.toJulianDay();
        }
        break;
    case FieldKind::Text:
        if (type == SQLITE_TEXT)
            return holdText(textOf(stored));
        break;
    case FieldKind::YesNo:
        break;
    }
    // Any other stored form converts as a record set converts it, or fails as it fails there.
    const QVariant value = fromStorage(field, storedValue(stored));
    if (value.isNull())
        throw failures::invalidNull(field.name);
    switch (field.kind) {
    case FieldKind::Integer:
        return value.toLongLong();
    case FieldKind::Currency:
        return value.value<Money>().units();
    case FieldKind::Date:
        return value.toDate().toJulianDay();
    case FieldKind::Text:
        return holdText(value.toString().toUtf8());
    case FieldKind::YesNo:
        return value.toBool() ? -1 : 0;
    }
    return 0;
}

qint64 HeldRows::holdText(QByteArrayView text) {
    texts_.append(text);
    textStarts_.push_back(texts_.size());
    return qint64(textStarts_.size() - 2);
}

QByteArrayView HeldRows::utf8(qsizetype row, int field) const {
    const auto at = std::size_t(value(row, field));
    return QByteArrayView(texts_).sliced(textStarts_[at], textStarts_[at + 1] - textStarts_[at]);
}
