/*
 * Feeds rows into one table through a single prepared INSERT whose bound values carry over from
 * row to row. The constructor fixes the fields and their order; the setters then convert and bind
 * by that order, and store runs the statement once each field has a value. valueSet_ tracks what
 * each binding holds, so a field that failed to set blocks the store instead of repeating the last
 * row's value.
 */
#include "store/RowAppender.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/Schema.h"

#include <limits>
#include <sqlite3.h>

// At least one field must be named, since SQLite does not accept an empty column list. Columns not
// named take their defaults.
RowAppender::RowAppender(Database& db, const QString& table, const QStringList& fields)
    : db_(db), generation_(db.generation()) {
    sqlite3* handle = db_.handle();
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    QStringList names;
    for (const QString& field : fields) {
        const FieldDef* f = def->field(field);
        if (!f)
            throw failures::unknownField(field, def->name);
        fields_.push_back(f);
        names << quoted(f->name);
    }
    valueSet_.assign(fields_.size(), NotSet);
    texts_.resize(fields_.size());
    utf8_.resize(fields_.size());
    // A statement of its own: the values bound stay for the next row, which a statement shared
    // through the data file's cache would not keep.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(def->name), names.join(QStringLiteral(", ")),
                                    QStringList(names.size(), QStringLiteral("?")).join(u','))
                               .toUtf8();
    db_.check(sqlite3_prepare_v2(handle, sql.constData(), -1, &statement_, nullptr));
}

RowAppender::~RowAppender() {
    sqlite3_finalize(statement_);
}

void RowAppender::set(int field, const QVariant& value) {
    checkOpen();
    // Cleared before the conversion, which may throw while the statement still holds the previous
    // value. The checked at also stops a field number out of range before the unchecked uses
    // below.
    valueSet_.at(field) = NotSet;
    const QVariant stored = toStorage(*fields_[field], value);
    const int index = field + 1;
    if (stored.isNull()) {
        db_.check(sqlite3_bind_null(statement_, index));
    } else if (stored.metaType() == QMetaType::fromType<QString>()) {
        const QByteArray text = stored.toString().toUtf8();
        // The bytes die with this block, so the engine is told to take its own copy.
        db_.check(sqlite3_bind_text(statement_, index, text.constData(), int(text.size()),
                                    SQLITE_TRANSIENT));
    } else {
        db_.check(sqlite3_bind_int64(statement_, index, stored.toLongLong()));
    }
    valueSet_[field] = Set;
}

void RowAppender::setInteger(int field, qint64 value) {
    if (fields_.at(field)->kind != FieldKind::Integer) {
        set(field, value);
        return;
    }
    checkOpen();
    valueSet_[field] = NotSet;
    // Integer fields hold 32 bits: 2147483647 passes and 2147483648 overflows.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw failures::overflow();
    db_.check(sqlite3_bind_int64(statement_, field + 1, value));
    valueSet_[field] = Set;
}

void RowAppender::setText(int field, const QString& value) {
    const FieldDef& def = *fields_.at(field);
    if (def.kind != FieldKind::Text) {
        set(field, value);
        return;
    }
    checkOpen();
    // The same text is still bound, so nothing need be done. The state matters as well as the
    // text: after set has bound a null, texts_ still holds the older text, and comparing that
    // alone would leave the null in place.
    if (valueSet_[field] == SetAsText && value == texts_[field])
        return;
    valueSet_[field] = NotSet;
    // A maxLength of 0 sets no limit. The size counts UTF-16 units, so a character outside the
    // basic plane counts as two.
    if (def.maxLength > 0 && value.size() > def.maxLength)
        throw failures::fieldTooSmall(def.name, def.maxLength);
    // The statement reads the bytes where they lie until the field is bound again.
    utf8_[field] = value.toUtf8();
    db_.check(sqlite3_bind_text(statement_, field + 1, utf8_[field].constData(),
                                int(utf8_[field].size()), SQLITE_STATIC));
    texts_[field] = value;
    valueSet_[field] = SetAsText;
}

void RowAppender::setMoney(int field, Money value) {
    if (fields_.at(field)->kind != FieldKind::Currency) {
        set(field, QVariant::fromValue(value));
        return;
    }
    checkOpen();
    valueSet_[field] = NotSet;
    db_.check(sqlite3_bind_int64(statement_, field + 1, value.units()));
    valueSet_[field] = Set;
}

void RowAppender::store() {
    checkOpen();
    // Checked before the run, so a missing value leaves the table untouched.
    for (std::size_t i = 0; i < valueSet_.size(); ++i) {
        if (valueSet_[i] == NotSet)
            throw failures::invalidNull(fields_[i]->name);
    }
    db_.run(statement_);
}

void RowAppender::checkOpen() const {
    if (!db_.isOpen() || db_.generation() != generation_)
        throw failures::notOpen();
}
