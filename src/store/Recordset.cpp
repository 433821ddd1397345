/*
 * Walks and edits one table or view by a position in a list fixed at opening. A table gives only
 * its row keys then, and the rows are read later through a cache that loadCurrent fills; a view
 * gives all its rows at once and refuses writes. Reads go from the field's definition through
 * storedValue, which picks the edit buffer, the view's rows or the cache, and then to conversion.
 * Writes gather in the buffer until update sends them as one statement, and a move throws the
 * buffer away.
 */
#include "store/Recordset.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/StoredValue.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace {

// One call into the statement per value; texts come in the engine's own encoding.
QVariant columnValue(sqlite3_stmt* s, int column) {
    // Inside the class the member storedValue hides this free function of the same name, so the
    // constructor and loadCurrent read their columns through here.
    return storedValue(sqlite3_column_value(s, column));
}

QString columnList(const TableDef& table) {
    QStringList names;
    for (const FieldDef& f : table.fields)
        names << quoted(f.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

// Leaves position 0 current, or the set at its end when there are no rows. Keys come in ascending
// order, which the search in findFirst and the merge in loadCurrent both rely on.
Recordset::Recordset(Database* db, const TableDef* table)
    : db_(db), generation_(db->generation()), table_(table) {
    const QString sql =
        table->isView()
            ? QStringLiteral("SELECT %1 FROM %2").arg(columnList(*table), quoted(table->name))
            : QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(OrderKey, quoted(table->name));
    sqlite3_stmt* s = db->statement(sql);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (table->isView()) {
            QVariantList row;
            for (int i = 0; i < int(table->fields.size()); ++i)
                row << columnValue(s, i);
            viewRows_ << row;
        } else {
            keys_ << sqlite3_column_int64(s, 0);
        }
    }
    db->finish(s, rc);
}

void Recordset::close() {
    db_ = nullptr;
}

const TableDef& Recordset::table() const {
    checkOpen();
    return *table_;
}

Database& Recordset::database() const {
    checkOpen();
    return *db_;
}

// Reads table_ unchecked, and that is null in a default-made set, so callers run checkOpen first.
// Rows other record sets add or delete do not change this count.
qsizetype Recordset::rowCount() const {
    return table_->isView() ? viewRows_.size() : keys_.size();
}

bool Recordset::eof() const {
    checkOpen();
    // After a delete the set still stands on the deleted row, so it is not at its end even when no
    // row follows.
    return !onDeleted_ && position_ >= rowCount();
}

void Recordset::moveFirst() {
    checkOpen();
    if (rowCount() == 0)
        throw failures::noCurrentRow();
    moveTo(0);
}

void Recordset::moveNext() {
    if (eof())
        throw failures::noCurrentRow();
    // deleteRow has already closed the gap in keys_. With keys 10, 20, 30 and 20 deleted at
    // position 1, position 1 is now 30, and adding one would skip it.
    moveTo(onDeleted_ ? position_ : position_ + 1);
}

void Recordset::moveLast() {
    checkOpen();
    if (rowCount() == 0)
        throw failures::noCurrentRow();
    moveTo(rowCount() - 1);
}

void Recordset::moveTo(qsizetype position) {
    discardEdit();
    position_ = position;
    onDeleted_ = false;
}

int Recordset::recordCount() const {
    checkOpen();
    return int(rowCount());
}

void Recordset::addNew() {
    checkWritable();
    discardEdit();
    mode_ = EditMode::Adding;
}

// The checks come before discardEdit, so a refused edit leaves a pending one as it was.
void Recordset::edit() {
    checkWritable();
    checkCurrent();
    discardEdit();
    mode_ = EditMode::Editing;
}

void Recordset::update() {
    checkWritable();
    if (mode_ == EditMode::None)
        throw failures::updateWithoutEdit();
    QStringList names;
    QVariantList values;
    // Names and values are taken in the same pass, so each ? meets its own value whatever order
    // the map gives.
    for (const auto& [name, value] : buffer_) {
        names << quoted(name);
        values << value;
    }
    if (mode_ == EditMode::Adding) {
        const QString sql =
            names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_->name))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(table_->name), names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(u','));
        db_->execute(sql, values);
        // A set at its end stays there after an insert. With 3 keys and position 3 the new key
        // lands at 3, so position moves on to 4; otherwise the new row would silently become
        // current. After a delete the position is kept, so that moveNext reaches the new row.
        const bool wasAtEnd = position_ >= keys_.size();
        keys_ << sqlite3_last_insert_rowid(db_->handle());
        if (wasAtEnd && !onDeleted_)
            position_ = keys_.size();
    } else if (!names.isEmpty()) {
        checkCurrent();
        values << keys_.at(position_);
        // The join puts " = ?, " between the names and the template adds the last " = ?", so A and
        // B give A = ?, B = ?. The key was appended last to fill the ? of the WHERE.
        db_->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(quoted(table_->name), names.join(QStringLiteral(" = ?, ")), OrderKey),
                     values);
        // Another program may have deleted the row since it was read: changing nothing is no
        // success to report.
        if (sqlite3_changes(db_->handle()) == 0)
            throw failures::rowDeleted();
    }
    // A throw above skips this, leaving the mode and the buffer in place. An edit with nothing set
    // ends here without a write.
    discardEdit();
}

void Recordset::deleteRow() {
    checkWritable();
    checkCurrent();
    db_->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table_->name), OrderKey),
                 {keys_.at(position_)});
    const bool deleted = sqlite3_changes(db_->handle()) > 0;
    // The key goes even when the row was already gone from the table; the caller hears of that
    // only after the set is in order.
    keys_.removeAt(position_);
    discardEdit();
    onDeleted_ = true;
    if (!deleted)
        throw failures::rowDeleted();
}

// Searches the whole table from its first row, not from the current one. Without a match the
// position and any pending edit stay as they are.
void Recordset::findFirst(const QString& condition, const QVariantList& values) {
    checkWritable();
    sqlite3_stmt* s = db_->statement(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) ORDER BY %1")
                                         .arg(OrderKey, quoted(table_->name), condition));
    for (int i = 0; i < values.size(); ++i)
        db_->bind(s, i + 1, values.at(i));
    int rc = SQLITE_OK;
    qsizetype found = -1;
    while (found < 0 && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(s, 0);
        const auto it = std::lower_bound(keys_.cbegin(), keys_.cend(), key);
        // A matching row added elsewhere since this set was opened has no key here, so it is
        // passed over and the search goes on.
        if (it != keys_.cend() && *it == key)
            found = it - keys_.cbegin();
    }
    db_->finish(s, rc);
    noMatch_ = found < 0;
    if (!noMatch_)
        moveTo(found);
}

QVariant Recordset::value(const QString& field) const {
    const FieldDef& def = fieldDef(field);
    return fromStorage(def, storedValue(def));
}

qint64 Recordset::integer(const QString& field) const {
    const FieldDef& def = fieldDef(field);
    return wholeNumberOf(def, storedValue(def));
}

QString Recordset::text(const QString& field) const {
    const FieldDef& def = fieldDef(field);
    return textOf(def, storedValue(def));
}

QDate Recordset::date(const QString& field) const {
    const QVariant v = nonNull(field);
    if (v.metaType() != QMetaType::fromType<QDate>())
        throw failures::typeMismatch(v.toString(), QStringLiteral("a date"));
    return v.toDate();
}

Money Recordset::money(const QString& field) const {
    const QVariant v = nonNull(field);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.metaType() == QMetaType::fromType<qlonglong>()) {
        if (const auto m = Money::fromWhole(v.toLongLong()))
            return *m;
        throw failures::overflow();
    }
    throw failures::typeMismatch(v.toString(), QStringLiteral("an amount of money"));
}

bool Recordset::yesNo(const QString& field) const {
    const QVariant v = nonNull(field);
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool();
    if (v.metaType() == QMetaType::fromType<qlonglong>())
        return v.toLongLong() != 0;
    throw failures::typeMismatch(v.toString(), QStringLiteral("yes or no"));
}

void Recordset::setValue(const QString& field, const QVariant& value) {
    checkWritable();
    const FieldDef& def = fieldDef(field);
    if (mode_ == EditMode::None)
        throw failures::updateWithoutEdit();
    // The value is converted before the buffer is touched, so a failed conversion leaves what was
    // set earlier.
    buffer_[def.name] = toStorage(def, value);
}

void Recordset::checkOpen() const {
    // A set from another generation counts as closed even while the same Database object is open.
    if (!db_ || !db_->isOpen() || db_->generation() != generation_)
        throw failures::notOpen();
}

void Recordset::checkWritable() const {
    checkOpen();
    if (table_->isView())
        throw failures::readOnly(table_->name);
}

void Recordset::checkCurrent() const {
    checkOpen();
    // This must be tested first: after a delete, position_ may be a valid index, but of the row
    // that followed.
    if (onDeleted_)
        throw failures::rowDeleted();
    if (position_ >= rowCount())
        throw failures::noCurrentRow();
}

const FieldDef& Recordset::fieldDef(const QString& field) const {
    checkOpen();
    const FieldDef* def = table_->field(field);
    if (!def)
        throw failures::unknownField(field, table_->name);
    return *def;
}

QVariant Recordset::nonNull(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull())
        throw failures::invalidNull(fieldDef(field).name);
    return v;
}

// The field must be an element of the table's own fields, as its column is worked out from its
// address. The reference may point into the buffer or the cache, so it lasts only until the next
// edit, move or load.
const QVariant& Recordset::storedValue(const FieldDef& field) const {
    checkCurrent();
    const int column = int(&field - table_->fields.data());
    if (mode_ == EditMode::Editing) {
        const auto it = buffer_.find(field.name);
        if (it != buffer_.end())
            return it->second;
    }
    if (table_->isView())
        return viewRows_.at(position_).at(column);
    return currentRow().at(column);
}

void Recordset::loadCurrent() const {
    // Rows are read a window at a time: listing a table then costs one scan, not one query a
    // row. Any write through the data file makes the window stale.
    constexpr int window = 256;
    sqlite3_stmt* s =
        db_->statement(QStringLiteral("SELECT %3, %1 FROM %2 WHERE %3 >= ? ORDER BY %3 LIMIT %4")
                           .arg(columnList(*table_), quoted(table_->name), OrderKey)
                           .arg(window));
    db_->bind(s, 1, keys_.at(position_));
    cacheStart_ = position_;
    cacheRows_.clear();
    cacheRows_.reserve(std::min<qsizetype>(window, keys_.size() - position_));
    qsizetype next = position_;
    int rc = SQLITE_OK;
    while (next < keys_.size() && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(s, 0);
        // Rows another record set deleted stay empty; rows it added are not ours.
        while (next < keys_.size() && keys_.at(next) < key) {
            // With keys 10, 20, 30 here and rows 10, 25, 30 in the table, row 25 first gives 20 an
            // empty entry, then is skipped as not ours, and 30 lands at index 2. Each entry thus
            // stays at its key's distance from cacheStart_.
            cacheRows_ << QVariantList();
            ++next;
        }
        if (next == keys_.size() || keys_.at(next) != key)
            continue;
        QVariantList row;
        row.reserve(qsizetype(table_->fields.size()));
        for (int i = 0; i < int(table_->fields.size()); ++i)
            row << columnValue(s, i + 1);
        cacheRows_ << std::move(row);
        ++next;
    }
    db_->finish(s, rc);
    cacheChanges_ = db_->changes();
}

const QVariantList& Recordset::currentRow() const {
    const bool cached = cacheChanges_ == db_->changes() && position_ >= cacheStart_ &&
                        position_ < cacheStart_ + cacheRows_.size();
    if (!cached)
        loadCurrent();
    const qsizetype at = position_ - cacheStart_;
    // A key past the last row of the table gets no entry at all, while one before a surviving row
    // gets an empty one; both mean the row is gone.
    if (at >= cacheRows_.size() || cacheRows_.at(at).isEmpty())
        throw failures::rowDeleted();
    return cacheRows_.at(at);
}

void Recordset::discardEdit() {
    mode_ = EditMode::None;
    buffer_.clear();
}
