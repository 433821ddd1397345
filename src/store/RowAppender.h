#pragma once

#include "common/Money.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <vector>

class Database;
struct FieldDef;
struct sqlite3_stmt;

// Adds rows at the end of one table's order through one prepared statement, for a handler that
// writes many rows and reads none of them back: unlike a record set it reads nothing of the
// table when it opens.
class RowAppender {
public:
    RowAppender(Database& db, const QString& table, const QStringList& fields);
    ~RowAppender();
    RowAppender(const RowAppender&) = delete;
    RowAppender& operator=(const RowAppender&) = delete;

    // The value of a field, by its place among the fields named, for the rows stored from now
    // on, converted to the field's kind as a record set's setValue converts it.
    void set(int field, const QVariant& value);
    // The same for a whole number or a text, kept out of QVariant where the field is of its kind.
    void setInteger(int field, qint64 value);
    void setText(int field, const QString& value);
    void setMoney(int field, Money value);

    // Stores a row of the values set. Fails, storing nothing, while a field has no value or lost
    // it to a set that failed.
    void store();

private:
    void checkOpen() const;

    Database& db_;
    quint64 generation_;
    std::vector<const FieldDef*> fields_;
    enum ValueSet : char { NotSet, Set, SetAsText };
    std::vector<ValueSet> valueSet_;
    // The last text set in each field by setText, and the bytes the statement reads it from:
    // a row of winnings often sets the same match text as the row before it.
    std::vector<QString> texts_;
    std::vector<QByteArray> utf8_;
    sqlite3_stmt* statement_ = nullptr;
};
