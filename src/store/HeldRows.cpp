/*
 * Steps rows out of the engine and turns each field into one 64-bit number, pushed onto that
 * field's column; for a text it is the number of its place in a shared block of distinct texts.
 * Reading back goes the other way, from column to number to value or bytes. The columns, the row
 * count and the text block must agree, so a row that fails is cut from all three.
 */
#include "store/HeldRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/FieldsQuery.h"
#include "store/StoredValue.h"

#include <cstdint>
#include <cstring>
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

// The text call comes first: it may convert the value to UTF-8, and the byte count is then that of
// the converted form. The view points into the engine's memory and ends when the statement moves
// on.
QByteArrayView textOf(sqlite3_value* stored) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    return {text, sqlite3_value_bytes(stored)};
}

} // namespace

// Finds the narrowest signed width that holds value and widens the column first if it is narrower:
// 127 fits one byte, while 200 turns a one-byte column into a two-byte one.
void HeldRows::Column::push(qint64 value) {
    std::size_t needed = 8;
    if (value >= INT8_MIN && value <= INT8_MAX)
        needed = 1;
    else if (value >= INT16_MIN && value <= INT16_MAX)
        needed = 2;
    else if (value >= INT32_MIN && value <= INT32_MAX)
        needed = 4;
    if (needed > width_)
        widen(needed);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + width_);
    unsigned char* place = bytes_.data() + at;
    switch (width_) {
    case 1:
        *place = static_cast<unsigned char>(qint8(value));
        break;
    case 2: {
        const qint16 narrow = qint16(value);
        std::memcpy(place, &narrow, sizeof narrow);
        break;
    }
    case 4: {
        const qint32 narrow = qint32(value);
        std::memcpy(place, &narrow, sizeof narrow);
        break;
    }
    default:
        std::memcpy(place, &value, sizeof value);
    }
}

// Reading through the signed type brings the sign back: -1 is held in one byte as 0xFF and returns
// as -1. The row must be one already held.
qint64 HeldRows::Column::at(qsizetype row) const {
    const unsigned char* place = bytes_.data() + std::size_t(row) * width_;
    switch (width_) {
    case 1:
        return qint8(*place);
    case 2: {
        qint16 narrow = 0;
        std::memcpy(&narrow, place, sizeof narrow);
        return narrow;
    }
    case 4: {
        qint32 narrow = 0;
        std::memcpy(&narrow, place, sizeof narrow);
        return narrow;
    }
    default: {
        qint64 wide = 0;
        std::memcpy(&wide, place, sizeof wide);
        return wide;
    }
    }
}

// Room is counted in rows, not bytes, so space reserved for 1000 rows still covers 1000 at the new
// width. The pushes here cannot widen again, since each old value fitted the smaller width.
void HeldRows::Column::widen(std::size_t width) {
    const auto rows = qsizetype(bytes_.size() / width_);
    const std::size_t room = bytes_.capacity() / width_;
    Column wider;
    wider.width_ = width;
    wider.bytes_.reserve(room * width);
    for (qsizetype row = 0; row < rows; ++row)
        wider.push(at(row));
    *this = std::move(wider);
}

std::size_t HeldRows::TextHash::operator()(qint64 text) const {
    return qHash(rows->textAt(text));
}

bool HeldRows::SameText::operator()(qint64 a, qint64 b) const {
    return rows->textAt(a) == rows->textAt(b);
}

void HeldRows::clear() {
    fields_.clear();
    rows_ = 0;
    columns_.clear();
    columns_.shrink_to_fit();
    texts_.clear();
    texts_.squeeze();
    // The single 0 must stay: holdText and textAt rely on there being one start more than there
    // are texts.
    textStarts_ = {0};
    textStarts_.shrink_to_fit();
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
    columns_.resize(fields_.size());
    for (Column& column : columns_)
        column.reserve(limit);
    // Only while reading: the texts met so far, each held once however many rows hold it.
    DistinctTexts distinct(16, TextHash{this}, SameText{this});
    int rc = SQLITE_OK;
    while (rows_ < limit && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::size_t textCount = textStarts_.size();
        const qsizetype rowsBefore = rows_;
        try {
            for (int i = 0; i < int(fields_.size()); ++i)
                columns_[std::size_t(i)].push(
                    hold(*fields_[std::size_t(i)], sqlite3_column_value(s, i), distinct));
            // Counted before held is called, so that held can read this row like the ones before
            // it.
            ++rows_;
            if (held)
                held(rows_ - 1);
        } catch (...) {
            // The row may be only partly pushed, so each column is cut back to the earlier rows by
            // its own current width. The texts go back to their old end: with "Ann" and "Bo" held
            // the starts are 0, 3, 5, and the block is cut to 5 bytes.
            rows_ = rowsBefore;
            for (Column& column : columns_)
                column.truncate(rows_);
            texts_.truncate(textStarts_[textCount - 1]);
            textStarts_.resize(textCount);
            throw;
        }
    }
    // When the limit ends the loop, rc is still SQLITE_ROW and the guard's reset is enough.
    if (rc != SQLITE_ROW)
        db.finish(s, rc);
}

qint64 HeldRows::hold(const FieldDef& field, sqlite3_value* stored, DistinctTexts& distinct) {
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
            // An invalid date does not fail here; it falls through to the general conversion
            // below.
            if (date.isValid())
                return date.toJulianDay();
        }
        break;
    case FieldKind::Text:
        if (type == SQLITE_TEXT)
            return holdText(textOf(stored), distinct);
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
        return holdText(value.toString().toUtf8(), distinct);
    case FieldKind::YesNo:
        return value.toBool() ? -1 : 0;
    }
    return 0;
}

// The set knows texts only by number, so a text must be in the block before it can be looked up. A
// second "Ann" makes the starts 0, 3, 6 and is tried as text 1; the set answers with text 0, and
// the starts go back to 0, 3.
qint64 HeldRows::holdText(QByteArrayView text, DistinctTexts& distinct) {
    // Held on trial as the next text; taken back when the same text is held already.
    texts_.append(text);
    textStarts_.push_back(texts_.size());
    const auto next = qint64(textStarts_.size() - 2);
    const auto [it, isNew] = distinct.insert(next);
    if (!isNew) {
        textStarts_.pop_back();
        texts_.truncate(textStarts_.back());
    }
    return *it;
}

// The view points into texts_, so the next read or clear ends it.
QByteArrayView HeldRows::textAt(qint64 text) const {
    const auto at = std::size_t(text);
    return QByteArrayView(texts_).sliced(textStarts_[at], textStarts_[at + 1] - textStarts_[at]);
}

QByteArrayView HeldRows::utf8(qsizetype row, int field) const {
    return textAt(value(row, field));
}
