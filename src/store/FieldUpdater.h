#pragma once

#include <QByteArray>
#include <QVariant>

class Database;
struct FieldDef;
struct sqlite3_stmt;

// Writes one field of rows known by their OrderKey, with one bound statement each: for a
// handler that already holds the rows it changes and reads none of them back.
class FieldUpdater {
public:
    FieldUpdater(Database& db, const QString& table, const QString& field);

    // Stores value, converted to the field's kind as a record set's setValue converts it, in the
    // row of key, and gives it back in its storage form. No such row is the row-deleted failure.
    QVariant set(qint64 key, const QVariant& value);

private:
    Database& db_;
    const FieldDef* field_ = nullptr;
    QString sql_;
    // The data file's own statement for sql_, while the file is the one it was taken from.
    sqlite3_stmt* statement_ = nullptr;
    quint64 generation_ = 0;
};
