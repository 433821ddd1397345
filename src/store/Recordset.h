#pragma once

#include "common/Money.h"
#include "store/Schema.h"

#include <QDate>
#include <QVariant>
#include <QVector>
#include <map>

class Database;

// A record set on one table or stored view, in the manner of the data-access objects the system
// was designed around: a current row, moves, an edit buffer between AddNew/Edit and Update.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return db_ != nullptr; }
    void close();
    // The table or view it was opened on, and its data file.
    const TableDef& table() const;
    Database& database() const;

    bool eof() const;
    void moveFirst();
    void moveNext();
    void moveLast();
    int recordCount() const;

    void addNew();
    void edit();
    void update();
    void deleteRow();

    // Makes the first row in table order that meets condition the current row. The condition is
    // fixed text of the caller's with one ? per value; the values are bound, never spliced.
    void findFirst(const QString& condition, const QVariantList& values);
    bool noMatch() const { return noMatch_; }

    // Field values, converted from their storage form to the field's kind.
    QVariant value(const QString& field) const;
    qint64 integer(const QString& field) const;
    QString text(const QString& field) const;
    QDate date(const QString& field) const;
    Money money(const QString& field) const;
    bool yesNo(const QString& field) const;

    // Between addNew/edit and update. A QString converts by the locale to the field's kind;
    // numbers, dates, Money and bool convert as values.
    void setValue(const QString& field, const QVariant& value);

private:
    friend class Database;
    Recordset(Database* db, const TableDef* table);

    qsizetype rowCount() const;
    void moveTo(qsizetype position);
    void checkOpen() const;
    void checkWritable() const;
    void checkCurrent() const;
    const FieldDef& fieldDef(const QString& field) const;
    QVariant nonNull(const QString& field) const;
    const QVariant& storedValue(const FieldDef& field) const;
    void loadCurrent() const;
    const QVariantList& currentRow() const;
    void discardEdit();

    enum class EditMode { None, Adding, Editing };

    Database* db_ = nullptr;
    quint64 generation_ = 0;
    const TableDef* table_ = nullptr;
    QVector<qint64> keys_;           // tables: the OrderKey of each row in order
    QVector<QVariantList> viewRows_; // views: every row, read at open
    qsizetype position_ = 0;
    bool onDeleted_ = false;
    bool noMatch_ = false;
    EditMode mode_ = EditMode::None;
    std::map<QString, QVariant> buffer_; // field name -> storage value
    mutable qsizetype cacheStart_ = 0;
    mutable QVector<QVariantList> cacheRows_; // rows from cacheStart_ on, as last read
    mutable quint64 cacheChanges_ = 0;
};
